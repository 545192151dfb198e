/*
 * A dialog where the user types the device's IPv4 address into four fields, picks what to update
 * and whether to read back, then starts the updater. Pressing update first checks that every file
 * the job names can be read. It then pings the device while letting window events through, writes
 * the job file and runs the updater, waiting until it ends. PingReply records replies in ping_res,
 * which echoCheck polls. Closing the dialog during a check cancels it through m_checking and
 * m_checkCancelled.
 */
#include "update/gui/DeviceUpdateDialog.h"

#include "base/Ipv4Text.h"
#include "base/MessageService.h"
#include "platform/PathText.h"
#include "update/UpdaterJob.h"
#include "widgets/DialogParts.h"
#include "widgets/UserInputBlocker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <thread>

namespace cfq {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClientWidth = 449;
constexpr int kFieldWidth = 41;
constexpr int kFieldsLeft = 230;
// The whole reachability check gives up after five seconds. kEventPause is the sleep between
// event-processing passes while waiting for a reply.
constexpr std::chrono::milliseconds kCheckDuration{5000};
constexpr std::chrono::milliseconds kEventPause{10};
constexpr const char* kUpdaterName = "Ethernet_Update";

QFrame* panel(QWidget* parent, const char* name, int height)
{
    auto* created = new QFrame(parent);
    created->setObjectName(QString::fromLatin1(name));
    created->setFixedHeight(height);
    return created;
}

// Handed to the ping client and the process runner, so window events are processed during their
// waits.
void letEventsThrough()
{
    QCoreApplication::processEvents();
}

} // namespace

// The ping client is built with PingReply as its reply callback and letEventsThrough as its
// waiting step. Texts are bound once and applied at the end of construction.
DeviceUpdateDialog::DeviceUpdateDialog(const TextTable& textTable, UpdateChoices& choices,
                                       const ProgramFolders& folders, const OpenProject& project,
                                       Services services, const IcmpEchoClientFactory& pingFactory,
                                       std::unique_ptr<ProcessRunner> processes, QWidget* parent)
    : QDialog(parent), m_textTable(textTable), m_update(choices), m_folders(folders), m_project(project),
      m_services(std::move(services)), m_texts(textTable),
      Ping(pingFactory([this](int bytesReceived) { PingReply(bytesReceived); }, letEventsThrough)),
      m_processes(std::move(processes))
{
    setObjectName(QStringLiteral("TFBoot"));
    applyDialogBackground(this);
    layOutPanels();
    fitToPanels();
    offerCloseBoxOnly(*this);
    bindTexts();
    Set_Lang();
}

DeviceUpdateDialog::~DeviceUpdateDialog() = default;

void DeviceUpdateDialog::layOutPanels()
{
    P_Title = new TitlePanel(this);

    P_IP_Address = panel(this, "P_IP_Address", 49);
    // Two lines when a translation needs them, left of the fields.
    L_IP_Address = makeLabel(P_IP_Address, "L_IP_Address", QRect(12, 5, 212, 39));
    L_IP_Address->setWordWrap(true);
    // Each field sits 51 units after the previous one at x = 230 + i·51, so the fourth spans 383
    // to 424. Each dot label sits 7 units left of its field.
    QLineEdit** fields[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    for (int i = 0; i < 4; ++i) {
        auto* field = new QLineEdit(QStringLiteral("0"), P_IP_Address);
        field->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
        field->setGeometry(kFieldsLeft + i * (kFieldWidth + 10), 13, kFieldWidth, 23);
        field->installEventFilter(this);
        *fields[i] = field;
        if (i > 0)
            makeLabel(P_IP_Address, QStringLiteral("L_Dot%1").arg(i).toLatin1().constData(),
                      QRect(kFieldsLeft + i * (kFieldWidth + 10) - 7, 13, 4, 23))
                ->setText(QStringLiteral("."));
    }
    // The linked fields are the ones m_addressFields.keyPress answers for in eventFilter.
    m_addressFields.link({E_IP1, E_IP2, E_IP3, E_IP4});

    P_Options = panel(this, "P_Options", 72);
    L_Update_Option = makeLabel(P_Options, "L_Update_Option", QRect(12, 12, 212, 20));
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName(QStringLiteral("CB_Update_Options"));
    CB_Update_Options->setEditable(false);
    // The combo and check box are 4·41+30 = 194 wide, so they end at 424 like the last address
    // field.
    CB_Update_Options->setGeometry(kFieldsLeft, 10, 4 * kFieldWidth + 30, 24);
    for (int i = 0; i < 3; ++i)
        CB_Update_Options->addItem(QString());
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    CB_Update_Option_Read_Back->setGeometry(kFieldsLeft, 42, 4 * kFieldWidth + 30, 20);
    CB_Update_Option_Read_Back->setChecked(true);

    P_Button = panel(this, "P_Button", 40);
    Btn_Update = makeButton(P_Button, "Btn_Update", 228);
    Btn_Cancel = makeButton(P_Button, "Btn_Cancel", 110);
    // The buttons are right-aligned: Cancel at 449−8−110 = 331, and Update 6 units to its left at
    // 97.
    Btn_Update->move(kClientWidth - 8 - 110 - 6 - 228, 6);
    Btn_Cancel->move(kClientWidth - 8 - 110, 6);
    Btn_Update->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    connect(Btn_Update, &QPushButton::clicked, this, &DeviceUpdateDialog::Btn_UpdateClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, Escape and the close box all end the dialog; during a check
    // they end the check too, and nothing is started.
    connect(this, &QDialog::finished, this, [this] { m_checkCancelled = m_checking; });

    QVBoxLayout* layout = titledColumn(this, P_Title);
    for (QWidget* part : {P_IP_Address, P_Options, P_Button})
        layout->addWidget(part);

    QWidget* const tabOrder[] = {
        E_IP1, E_IP2, E_IP3, E_IP4, CB_Update_Options, CB_Update_Option_Read_Back, Btn_Update, Btn_Cancel};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void DeviceUpdateDialog::fitToPanels()
{
    setFixedSize(kClientWidth,
                 P_Title->height() + P_IP_Address->height() + P_Options->height() + P_Button->height());
}

void DeviceUpdateDialog::bindTexts()
{
    m_texts.windowTitle(this, 1202);
    m_texts.text(P_Title->L_SW_Desc, 1203);
    m_texts.text(L_IP_Address, 1206);
    m_texts.hint(E_IP1, 1221);
    m_texts.hint(E_IP2, 1222);
    m_texts.hint(E_IP3, 1223);
    m_texts.hint(E_IP4, 1224);
    m_texts.text(L_Update_Option, 1214);
    // Combo items 0 to 2 take texts 1215 to 1217 in order, matching Update_Option 0, 1 and 2.
    for (int item = 0; item < 3; ++item)
        m_texts.custom(1215 + item,
                       [this, item](const QString& text) { CB_Update_Options->setItemText(item, text); });
    m_texts.hint(CB_Update_Options, 1232);
    m_texts.text(CB_Update_Option_Read_Back, 1218);
    m_texts.hint(CB_Update_Option_Read_Back, 1233);
    m_texts.text(Btn_Cancel, 1219);
    m_texts.hint(Btn_Cancel, 1234);
    m_texts.text(Btn_Update, 1220);
    m_texts.hint(Btn_Update, 1235);
}

std::vector<int> DeviceUpdateDialog::textIndices() const
{
    std::vector<int> indices = m_texts.indices();
    // The outcomes of the reachability check.
    appendTextIndices(indices,
                      {TextId::DeviceNotFound, TextId::CheckIpAddress, TextId::UpdateFileUnreadable});
    return indices;
}

void DeviceUpdateDialog::Set_Lang()
{
    m_texts.apply();
    // Applying texts resets the combo to its first item; FormShow then restores the saved option.
    CB_Update_Options->setCurrentIndex(0);
}

void DeviceUpdateDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void DeviceUpdateDialog::FormShow()
{
    Set_Lang();
    fitToPanels();

    std::string a, b, c, d;
    // The saved address fills the fields only when it splits into four parts. Otherwise the fields
    // keep their earlier text, which is "0" when the dialog is first shown.
    if (!m_update.Device_IP_Address.empty() && splitIpv4Address(m_update.Device_IP_Address, a, b, c, d)) {
        E_IP1->setText(QString::fromStdString(a));
        E_IP2->setText(QString::fromStdString(b));
        E_IP3->setText(QString::fromStdString(c));
        E_IP4->setText(QString::fromStdString(d));
    }
    CB_Update_Options->setCurrentIndex(m_update.Update_Option);
    CB_Update_Option_Read_Back->setChecked(m_update.Read_Back);

    if (E_IP1->isEnabled()) {
        E_IP1->setFocus();
        E_IP1->selectAll();
    }
}

bool DeviceUpdateDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the address fields are filtered. A true result from keyPress swallows
    // the key before the field sees it.
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit* field : {E_IP1, E_IP2, E_IP3, E_IP4}) {
            if (watched == field)
                return KeyPress(field, static_cast<const QKeyEvent*>(event));
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool DeviceUpdateDialog::KeyPress(QLineEdit* field, const QKeyEvent* key)
{
    return m_addressFields.keyPress(field, key->text());
}

std::string DeviceUpdateDialog::typedAddress() const
{
    return QStringList{E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()}
        .join(QLatin1Char('.'))
        .toStdString();
}

DeviceUpdateDialog::UpdateChoice DeviceUpdateDialog::currentChoice() const
{
    return {typedAddress(), CB_Update_Options->currentIndex(), CB_Update_Option_Read_Back->isChecked()};
}

void DeviceUpdateDialog::Btn_UpdateClick()
{
    // The job is the one checked, whatever is typed while the check runs.
    const UpdateChoice choice = currentChoice();
    // An updater started without one of its files fails out of sight: say
    // which one before anything else happens.
    if (const auto missing = unreadableJobFile(jobOf(choice))) {
        // The unreadable path is shown with the platform's separators, after the message text.
        m_services.messages.error(m_textTable[TextId::UpdateFileUnreadable] +
                                  utf8FromPath(std::filesystem::path(*missing).make_preferred()));
        return;
    }
    // One check or update at a time: the check lets window events through,
    // and a second press must not start another check inside it.
    Btn_Update->setEnabled(false);
    const bool reachable = checkReachable(choice.address);
    Btn_Update->setEnabled(true);
    // Closing the dialog during the check sets m_checkCancelled through the finished handler. The
    // press then ends with no message and no update.
    if (m_checkCancelled)
        return;
    // When the device is unreachable, ping_res says why. A value of 2 means a reply arrived with
    // no bytes and gives a warning. A value of 0, meaning no reply in time or a failed host or
    // send, gives an error.
    if (reachable)
        startUpdate(choice);
    else if (ping_res == 2)
        m_services.messages.warning(m_textTable[TextId::DeviceNotFound]);
    else
        m_services.messages.error(m_textTable[TextId::CheckIpAddress]);
}

void DeviceUpdateDialog::startUpdate(const UpdateChoice& choice)
{
    // The choices shared with the caller change only once the device has answered, and before the
    // job is written.
    m_update.Device_IP_Address = choice.address;
    m_update.Update_Option = choice.option;
    m_update.Read_Back = choice.readBack;
    if (const Status written = writeJob(choice); !written) {
        m_services.messages.error(written.error());
        return;
    }
    // The updater runs from the program folder with no arguments and is not hidden; the dialog
    // waits for it.
    Start_Program(m_folders.programDir / (std::string(kUpdaterName) + kExecutableSuffix), std::string(),
                  false);
}

bool DeviceUpdateDialog::Send_Ping()
{
    return checkReachable(typedAddress());
}

bool DeviceUpdateDialog::checkReachable(const std::string& address)
{
    // m_checking marks the span in which closing the dialog cancels. m_checkCancelled is cleared
    // so an earlier close does not cancel this check.
    m_checking = true;
    m_checkCancelled = false;
    const bool answered = echoCheck(address);
    m_checking = false;
    return answered && !m_checkCancelled;
}

bool DeviceUpdateDialog::echoCheck(const std::string& address)
{
    // ping_res starts at 0, meaning pending. PingReply sets it to 1 for a reply with bytes and 2
    // for an empty one.
    ping_res = 0;
    const Clock::time_point start = Clock::now();
    if (!Ping->setHost(address))
        return false;

    int successes = 0;
    // Echo requests repeat until two attempts find ping_res at 1, the check is cancelled, or five
    // seconds have passed since the start. Each attempt waits up to the client's receive timeout,
    // sleeping 10 ms between event-loop passes that deliver the reply.
    do {
        const Clock::time_point attempt = Clock::now();
        if (!Ping->ping(address, 0))
            return false;
        while (ping_res == 0 && !m_checkCancelled &&
               Clock::now() - attempt <= IcmpEchoClient::kReceiveTimeout) {
            std::this_thread::sleep_for(kEventPause);
            letEventsThrough();
        }
        if (ping_res == 1)
            ++successes;
    } while (successes < 2 && !m_checkCancelled && Clock::now() - start <= kCheckDuration);
    // Only the state left by the last reply decides the result.
    return ping_res == 1;
}

void DeviceUpdateDialog::PingReply(int bytesReceived)
{
    ping_res = bytesReceived > 0 ? 1 : 2;
}

// Writes the job from what is typed now, without a reachability check.
Status DeviceUpdateDialog::Compile_XML_Parameter_New_Boot()
{
    return writeJob(currentChoice());
}

UpdaterJob DeviceUpdateDialog::jobOf(const UpdateChoice& choice) const
{
    return {choice.address, choice.option, choice.readBack, m_folders.Master_Dir, m_project.Project_Path};
}

Status DeviceUpdateDialog::writeJob(const UpdateChoice& choice)
{
    return cfq::writeUpdaterJob(jobOf(choice), m_folders.Exe_Dir);
}

void DeviceUpdateDialog::Start_Program(const std::filesystem::path& program, const std::string& commandLine,
                                       bool hidden)
{
    // The blocker lives until startAndWait returns, and letEventsThrough runs while it waits.
    const UserInputBlocker noInput;
    m_processes->startAndWait(program, commandLine, hidden, m_updaterWaitLimit, letEventsThrough);
}

} // namespace cfq
