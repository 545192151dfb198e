// Creation and layout of the Set Communication dialog: the title, the four
// collapsible panels with their fields, the buttons and the text bindings.
#include "params/gui/CollapsiblePanel.h"
#include "params/gui/CommunicationDialog.h"
#include "params/gui/TypingLimit.h"
#include "widgets/DialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace cfq {
namespace {

// The dialog's width, fixed in FormCreate.
constexpr int kClientWidth = 460;
constexpr int kInitialHeight = 700;
constexpr int kMinimumHeight = 260;
constexpr int kButtonPanelHeight = 40;

constexpr int kLabelLeft = 14;
constexpr int kLabelWidth = 175;
constexpr int kInputLeft = 191;
constexpr int kInputWidth = 238;
// A check box spans from the label column to the input's right edge: 191 + 238 - 14 = 415 pixels.
constexpr int kCheckWidth = kInputLeft + kInputWidth - kLabelLeft;
constexpr int kOctetWidth = 55;
// Octet fields start 61 pixels apart. The 6-pixel gap after each 55-pixel field holds the dot, and
// four octets span 3 × 61 + 55 = 238, the same width as one input.
constexpr int kOctetPitch = 61;
constexpr int kFieldHeight = 22;
constexpr int kFirstRowTop = 8;
// Row r starts at 8 + 28 × r, which leaves 6 pixels between 22-pixel fields. Row 5, for example,
// starts at 148.
constexpr int kRowPitch = 28;
constexpr int kPanelBottomMargin = 12;
// The device name field takes at most 31 characters, and the EtherCAT slave name field at most 15.
// Both limits are applied by limitTyping.
constexpr int kNameMaxLength = 31;
constexpr int kSlaveNameMaxLength = 15;

int rowTop(int row)
{
    return kFirstRowTop + row * kRowPitch;
}

QLabel* rowLabel(QWidget* body, const char* name, int row)
{
    return makeLabel(body, name, QRect(kLabelLeft, rowTop(row), kLabelWidth, kFieldHeight));
}

QLineEdit* makeEdit(QWidget* body, const char* name, int row, int maxLength = 0)
{
    auto* edit = new QLineEdit(body);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(kInputLeft, rowTop(row), kInputWidth, kFieldHeight);
    // The default maxLength of 0 means no typing limit.
    if (maxLength > 0)
        limitTyping(*edit, maxLength);
    return edit;
}

QCheckBox* makeCheck(QWidget* body, const char* name, int row)
{
    auto* check = new QCheckBox(body);
    check->setObjectName(QString::fromLatin1(name));
    check->setGeometry(kLabelLeft, rowTop(row), kCheckWidth, kFieldHeight);
    return check;
}

QComboBox* makeList(QWidget* body, const char* name, int row, FixedList entries)
{
    auto* list = new QComboBox(body);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(kInputLeft, rowTop(row), kInputWidth, kFieldHeight);
    // Entries are added in list order, so a combo box index equals the index the document stores
    // and ElementReader bounds with the same list.
    for (const char* entry : entries)
        list->addItem(QString::fromLatin1(entry));
    return list;
}

// Four octet fields named stem + "1" ... stem + "4", with a "." between
// neighbours.
OctetFields makeOctets(QWidget* body, const QString& stem, int row)
{
    OctetFields fields{};
    for (int i = 0; i < 4; ++i) {
        auto* field = new QLineEdit(body);
        field->setObjectName(stem + QString::number(i + 1));
        field->setGeometry(kInputLeft + i * kOctetPitch, rowTop(row), kOctetWidth, kFieldHeight);
        fields[static_cast<std::size_t>(i)] = field;
        // The first field has no dot before it. Each later field gets a dot in the gap to its
        // left.
        if (i == 0)
            continue;
        auto* dot = new QLabel(body);
        dot->setTextFormat(Qt::PlainText);
        dot->setText(QStringLiteral("."));
        dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // For i = 1 the dot spans x 246 to 252, between field 1 ending at 246 and field 2 starting
        // at 252. It is 4 pixels shorter than a field and aligned to the bottom.
        dot->setGeometry(kInputLeft + i * kOctetPitch - (kOctetPitch - kOctetWidth), rowTop(row),
                         kOctetPitch - kOctetWidth, kFieldHeight - 4);
    }
    return fields;
}

void fitPanel(CollapsiblePanel* panel, const QWidget* lastInput)
{
    // The body ends 12 pixels below the given last widget. Example: the last DNS octet sits in row
    // 5 at 148, and 148 + 22 + 12 = 182.
    panel->setBodyHeight(lastInput->y() + lastInput->height() + kPanelBottomMargin);
}

} // namespace

void CommunicationDialog::FormCreate()
{
    setObjectName(QStringLiteral("TFParGen"));
    // An 8-point Verdana font for the whole dialog. The pixel positions above assume text of that
    // size.
    QFont dialogFont(QStringLiteral("Verdana"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    applyDialogBackground(this);
    P_Title = new TitlePanel(this);

    m_panelGroup = new QScrollArea(this);
    m_panelGroup->setObjectName(QStringLiteral("CPG"));
    m_panelGroup->setFrameShape(QFrame::NoFrame);
    m_panelGroup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A resizable widget lets the panel group follow the viewport width. The horizontal bar stays
    // off, so only vertical scrolling happens.
    m_panelGroup->setWidgetResizable(true);
    // The group has no parent until setWidget, which hands it to the scroll area.
    auto* group = new QWidget;
    group->setObjectName(QStringLiteral("CPG_Panels"));
    applyDialogBackground(group);
    // Each panel is filled before the next one is made, so the focus moves
    // through the fields panel by panel.
    CP_Ethernet_Connection = new CollapsiblePanel("CP_Ethernet_Connection", group);
    createEthernetConnectionPanel();
    CP_EtherCAT_Slave = new CollapsiblePanel("CP_EtherCAT_Slave", group);
    createEtherCATSlavePanel();
    CP_Serial = new CollapsiblePanel("CP_Serial", group);
    createSerialPanel();
    CP_Ethernet = new CollapsiblePanel("CP_Ethernet", group);
    createEthernetPanel();
    m_panelGroup->setWidget(group);

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setFixedHeight(kButtonPanelHeight);
    Btn_OK = makeButton(P_Button, "Btn_OK");
    Btn_Cancel = makeButton(P_Button, "Btn_Cancel");
    // Neither button is auto-default, so Enter in a field does not press OK or Cancel by itself.
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    connect(Btn_OK, &QPushButton::clicked, this, &CommunicationDialog::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &CommunicationDialog::reject);
    buttonRow({Btn_OK, Btn_Cancel}, P_Button);

    QVBoxLayout* layout = titledColumn(this, P_Title);
    layout->addWidget(m_panelGroup, 1);
    layout->addWidget(P_Button);

    // The width stays fixed; the user may change the height.
    setFixedWidth(kClientWidth);
    setMinimumHeight(kMinimumHeight);
    resize(kClientWidth, kInitialHeight);

    // Order_TAB_Panels needs m_panelGroup->widget(), set by setWidget above. watchInputs must run
    // after every child exists, because it installs the filter only on widgets present then.
    Order_TAB_Panels();
    Move_GroupBoxs();
    watchInputs();
    bindTexts();
    Set_Lang();
}

void CommunicationDialog::Order_TAB_Panels()
{
    // The stack becomes the layout of the group widget. Panels keep the body height that fitPanel
    // fixes and are laid out one below the other.
    auto* stack = new QVBoxLayout(m_panelGroup->widget());
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    const std::array<CollapsiblePanel*, 4> panels{CP_Ethernet_Connection, CP_EtherCAT_Slave, CP_Serial,
                                                  CP_Ethernet};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        stack->addWidget(panels[i]);
        // Composed once: a later language change keeps these captions.
        panels[i]->setCaption(QString::number(i + 1) + QStringLiteral(". ") +
                              m_texts.textOf(kPanelCaptionTexts[i]));
    }
    // The stretch keeps collapsed panels packed at the top instead of spreading them over the
    // group's height.
    stack->addStretch();
}

void CommunicationDialog::createEthernetConnectionPanel()
{
    QWidget* body = CP_Ethernet_Connection->body();
    L_EthConn_Device_Name = rowLabel(body, "L_EthConn_Device_Name", 0);
    E_EthConn_Device_Name = makeEdit(body, "E_EthConn_Device_Name", 0, kNameMaxLength);
    CB_EthConn_En_DHCP_Cable = makeCheck(body, "CB_EthConn_En_DHCP_Cable", 1);
    CB_EthConn_En_DHCP_WiFi = makeCheck(body, "CB_EthConn_En_DHCP_WiFi", 2);
    CB_EthConn_Enable_DNS = makeCheck(body, "CB_EthConn_Enable_DNS", 3);
    L_EthConn_Primary_DNS = rowLabel(body, "L_EthConn_Primary_DNS", 4);
    E_EthConn_Pri_DNS_IP = makeOctets(body, QStringLiteral("E_EthConn_Pri_DNS_IP"), 4);
    L_EthConn_Secondary_DNS = rowLabel(body, "L_EthConn_Secondary_DNS", 5);
    E_EthConn_Sec_DNS_IP = makeOctets(body, QStringLiteral("E_EthConn_Sec_DNS_IP"), 5);
    // Toggling cable DHCP reruns Move_GroupBoxs, which enables or disables the Ethernet address
    // fields.
    connect(CB_EthConn_En_DHCP_Cable, &QCheckBox::toggled, this, &CommunicationDialog::On_Click);
    connect(CB_EthConn_En_DHCP_WiFi, &QCheckBox::toggled, this, &CommunicationDialog::On_Click);
}

void CommunicationDialog::createEtherCATSlavePanel()
{
    QWidget* body = CP_EtherCAT_Slave->body();
    L_EtherCAT_Slave_Revision_Number = rowLabel(body, "L_EtherCAT_Slave_Revision_Number", 0);
    E_EtherCAT_Slave_Revision_Number = makeEdit(body, "E_EtherCAT_Slave_Revision_Number", 0);
    L_EtherCAT_Slave_Name = rowLabel(body, "L_EtherCAT_Slave_Name", 1);
    E_EtherCAT_Slave_Name = makeEdit(body, "E_EtherCAT_Slave_Name", 1, kSlaveNameMaxLength);
    L_EtherCAT_Slave_Node_Address = rowLabel(body, "L_EtherCAT_Slave_Node_Address", 2);
    E_EtherCAT_Slave_Node_Address = makeEdit(body, "E_EtherCAT_Slave_Node_Address", 2);
    CB_EtherCAT_Slave_Clear_Data = makeCheck(body, "CB_EtherCAT_Slave_Clear_Data", 3);
    // Only these two fields drop non-digit keys in eventFilter. The octet fields are not in this
    // list.
    m_digitsOnly = {E_EtherCAT_Slave_Revision_Number, E_EtherCAT_Slave_Node_Address};
}

void CommunicationDialog::createSerialPanel()
{
    QWidget* body = CP_Serial->body();
    L_Serial_Serial = rowLabel(body, "L_Serial_Serial", 0);
    CB_Serial_Serial = makeList(body, "CB_Serial_Serial", 0, serial::kInterfaces);
    L_Serial_Baudrate = rowLabel(body, "L_Serial_Baudrate", 1);
    CB_Serial_Baudrate = makeList(body, "CB_Serial_Baudrate", 1, serial::kBaudRates);
    L_Serial_Parity = rowLabel(body, "L_Serial_Parity", 2);
    Cb_Serial_Parity = makeList(body, "Cb_Serial_Parity", 2, serial::kParities);
    L_Serial_StopBits = rowLabel(body, "L_Serial_StopBits", 3);
    CB_Serial_StopBits = makeList(body, "CB_Serial_StopBits", 3, serial::kStopBits);
}

void CommunicationDialog::createEthernetPanel()
{
    QWidget* body = CP_Ethernet->body();
    L_Ethernet_IP = rowLabel(body, "L_Ethernet_IP", 0);
    E_Ethernet_IP = makeOctets(body, QStringLiteral("E_Ethernet_IP"), 0);
    L_Ethernet_SM = rowLabel(body, "L_Ethernet_SM", 1);
    E_Ethernet_SM = makeOctets(body, QStringLiteral("E_Ethernet_SM"), 1);
    CB_Ethernet_En_GAT = makeCheck(body, "CB_Ethernet_En_GAT", 2);
    // Narrowed to the label column, ending at 14 + 175 = 189, so it does not cover the gateway
    // octets that start at 191 on the same row.
    CB_Ethernet_En_GAT->setFixedWidth(kLabelWidth);
    E_Ethernet_GAT = makeOctets(body, QStringLiteral("E_Ethernet_GAT"), 2);
}

void CommunicationDialog::Move_GroupBoxs()
{
    RePosition_Object_Ethernet_Connection();
    RePosition_Object_EtherCAT_Slave();
    RePosition_Object_Serial();
    RePosition_Object_Ethernet();
}

void CommunicationDialog::RePosition_Object_Ethernet_Connection()
{
    // Fitted to the last secondary DNS octet, the lowest widget of this panel.
    fitPanel(CP_Ethernet_Connection, E_EthConn_Sec_DNS_IP[3]);
    // This model has no Wi-Fi.
    CB_EthConn_En_DHCP_WiFi->setEnabled(false);
}

void CommunicationDialog::RePosition_Object_EtherCAT_Slave()
{
    fitPanel(CP_EtherCAT_Slave, CB_EtherCAT_Slave_Clear_Data);
}

void CommunicationDialog::RePosition_Object_Serial()
{
    fitPanel(CP_Serial, CB_Serial_StopBits);
}

void CommunicationDialog::RePosition_Object_Ethernet()
{
    fitPanel(CP_Ethernet, E_Ethernet_GAT[3]);
    // With DHCP the address comes from the server; the fields keep their
    // contents for when DHCP is switched off again.
    const bool manualAddress = !CB_EthConn_En_DHCP_Cable->isChecked();
    // All three addresses follow only the cable DHCP box. The gateway octets stay enabled even
    // while CB_Ethernet_En_GAT is clear.
    for (const OctetFields* fields : {&E_Ethernet_IP, &E_Ethernet_SM, &E_Ethernet_GAT}) {
        for (QLineEdit* field : *fields)
            field->setEnabled(manualAddress);
    }
    CB_Ethernet_En_GAT->setEnabled(manualAddress);
}

void CommunicationDialog::watchInputs()
{
    const auto chain = [this](std::initializer_list<const OctetFields*> addresses) {
        std::vector<QLineEdit*> fields;
        for (const OctetFields* address : addresses)
            fields.insert(fields.end(), address->begin(), address->end());
        // Each call links one sequence of fields: eight for the two DNS addresses, twelve for IP
        // address, mask and gateway. The two sequences are linked separately.
        m_addressFields.link(fields);
    };
    chain({&E_EthConn_Pri_DNS_IP, &E_EthConn_Sec_DNS_IP});
    chain({&E_Ethernet_IP, &E_Ethernet_SM, &E_Ethernet_GAT});
    // Covers every child widget existing now: panels, fields and buttons. Widgets created later
    // would not be filtered, and eventFilter skips those of other windows.
    for (QWidget* widget : findChildren<QWidget*>())
        widget->installEventFilter(this);
}

void CommunicationDialog::bindTexts()
{
    // The numbers are TextTable indices recorded in m_texts. Set_Lang applies them, and
    // textIndices reports them through m_texts.indices.
    m_texts.windowTitle(this, 400);
    m_texts.text(P_Title->L_SW_Desc, 401);
    m_texts.text(Btn_OK, 402);
    m_texts.text(Btn_Cancel, 403);
    m_texts.hint(Btn_OK, 404);
    m_texts.hint(Btn_Cancel, 405);
    m_texts.text(L_EthConn_Device_Name, 1545);
    m_texts.hint(E_EthConn_Device_Name, 1546);
    m_texts.text(CB_EthConn_En_DHCP_Cable, 1547);
    m_texts.hint(CB_EthConn_En_DHCP_Cable, 1548);
    m_texts.text(CB_EthConn_En_DHCP_WiFi, 1549);
    m_texts.hint(CB_EthConn_En_DHCP_WiFi, 1550);
    m_texts.text(CB_EthConn_Enable_DNS, 1551);
    m_texts.hint(CB_EthConn_Enable_DNS, 1552);
    m_texts.text(L_EthConn_Primary_DNS, 1553);
    // Octet hints run consecutively: primary DNS bytes 1 to 4 use 1554 to 1557, so 1558 is free
    // for the next label.
    for (int i = 0; i < 4; ++i)
        m_texts.hint(E_EthConn_Pri_DNS_IP[static_cast<std::size_t>(i)], 1554 + i);
    m_texts.text(L_EthConn_Secondary_DNS, 1558);
    for (int i = 0; i < 4; ++i)
        m_texts.hint(E_EthConn_Sec_DNS_IP[static_cast<std::size_t>(i)], 1559 + i);
    m_texts.text(L_EtherCAT_Slave_Revision_Number, 413);
    m_texts.hint(E_EtherCAT_Slave_Revision_Number, 414);
    m_texts.text(L_EtherCAT_Slave_Name, 415);
    m_texts.hint(E_EtherCAT_Slave_Name, 416);
    m_texts.text(L_EtherCAT_Slave_Node_Address, 987);
    m_texts.hint(E_EtherCAT_Slave_Node_Address, 988);
    m_texts.text(CB_EtherCAT_Slave_Clear_Data, 1684);
    m_texts.hint(CB_EtherCAT_Slave_Clear_Data, 1685);
    m_texts.text(L_Serial_Serial, 450);
    m_texts.hint(CB_Serial_Serial, 451);
    m_texts.text(L_Serial_Baudrate, 452);
    m_texts.hint(CB_Serial_Baudrate, 453);
    m_texts.text(L_Serial_Parity, 454);
    m_texts.hint(Cb_Serial_Parity, 455);
    m_texts.text(L_Serial_StopBits, 456);
    m_texts.hint(CB_Serial_StopBits, 457);
    m_texts.text(L_Ethernet_IP, 694);
    for (int i = 0; i < 4; ++i)
        m_texts.hint(E_Ethernet_IP[static_cast<std::size_t>(i)], 695 + i);
    m_texts.text(L_Ethernet_SM, 699);
    for (int i = 0; i < 4; ++i)
        m_texts.hint(E_Ethernet_SM[static_cast<std::size_t>(i)], 700 + i);
    m_texts.text(CB_Ethernet_En_GAT, 704);
    m_texts.hint(CB_Ethernet_En_GAT, 705);
    // Gateway hints 706 to 709 follow the check box's 704 and 705. As with every octet run, byte i
    // uses base + i.
    for (int i = 0; i < 4; ++i)
        m_texts.hint(E_Ethernet_GAT[static_cast<std::size_t>(i)], 706 + i);
}

} // namespace cfq
