/*
 * Carries the Set Communication dialog's behaviour. Each non-spontaneous show reads the parameter
 * document into the fields and keeps a snapshot in m_shown. Cancel compares fieldValues with that
 * snapshot before it discards anything. OK runs checkParameters and, only if that passes, writes
 * the fields through writeParGen via saveEditorDocument. The dialog filters the events of its
 * child widgets. Wheel turns over the panel group go to FormMouseWheel. Key presses in line edits
 * go first to the address field chain and then to the digits-only filter.
 */
#include "params/gui/CommunicationDialog.h"

#include "base/MessageService.h"
#include "files/UnreadableDocument.h"
#include "params/ParameterCheck.h"
#include "params/ParameterDocument.h"
#include "params/gui/TypingLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>
#include <algorithm>

namespace cfq {
namespace {

std::string textOf(const QLineEdit* field)
{
    return field->text().toStdString();
}

OctetTexts octetsOf(const OctetFields& fields)
{
    OctetTexts octets;
    for (std::size_t i = 0; i < fields.size(); ++i)
        octets[i] = textOf(fields[i]);
    return octets;
}

void showText(QLineEdit* field, const std::string& text)
{
    showWhole(*field, QString::fromStdString(text));
}

void showOctets(const OctetFields& fields, const OctetTexts& octets)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        showText(fields[i], octets[i]);
}

// A printable character other than the digits 0-9.
bool holdsNonDigit(const QString& typed)
{
    // Non-printable key text, such as Backspace's, passes, and so does the empty text of arrow
    // keys, so editing keys still work in digits-only fields.
    return std::any_of(typed.begin(), typed.end(),
                       [](QChar c) { return c.isPrint() && (c < QLatin1Char('0') || c > QLatin1Char('9')); });
}

} // namespace

CommunicationDialog::CommunicationDialog(const TextTable& textTable, const OpenProject& project,
                                         Services services, QWidget* parent)
    : QDialog(parent), m_textTable(textTable), m_project(project), m_services(std::move(services)),
      m_texts(textTable)
{
    FormCreate();
}

void CommunicationDialog::Set_Lang()
{
    m_texts.apply();
}

std::vector<int> CommunicationDialog::textIndices() const
{
    std::vector<int> indices = m_texts.indices();
    // Panel captions are read by index in Order_TAB_Panels rather than bound in m_texts, so they
    // are added here separately.
    indices.insert(indices.end(), kPanelCaptionTexts.begin(), kPanelCaptionTexts.end());
    appendTextIndices(indices, parameterCheckTexts());
    appendTextIndices(
        indices, {TextId::ParametersUnreadable, TextId::ParametersKeptAs, TextId::DiscardChangesQuestion});
    return indices;
}

void CommunicationDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the system is no new opening.
    if (!event->spontaneous())
        FormShow();
}

void CommunicationDialog::FormShow()
{
    const Result<CommunicationParameters> stored = readParGen(m_project.files.parameters);
    // Passed to saveEditorDocument when OK is pressed.
    m_loadFailed = !stored.ok();
    if (stored.ok()) {
        showValues(stored.value());
    } else {
        // The fields show the defaults; OK asks before it replaces the file.
        m_services.messages.error(stored.error());
        showValues(CommunicationParameters{});
    }
    // As the fields hold them: a drop-down shows no index it does not have.
    m_shown = fieldValues();
    // Reruns the layout so that the DHCP flag just shown decides which Ethernet address fields are
    // enabled.
    Move_GroupBoxs();
    // Every opening starts at the top, section 1 in view, wherever the last
    // one was left.
    m_panelGroup->verticalScrollBar()->setValue(0);
    E_EthConn_Device_Name->setFocus();
}

bool CommunicationDialog::edited() const
{
    // Compares against the snapshot rather than tracking keystrokes. Typing a character and
    // deleting it again therefore counts as unedited.
    return fieldValues() != m_shown;
}

void CommunicationDialog::reject()
{
    // Without edits, Cancel closes with no question. With edits, answering no keeps the dialog
    // open.
    if (edited() && !m_services.messages.question(m_textTable[TextId::DiscardChangesQuestion]))
        return;
    QDialog::reject();
}

CommunicationParameters CommunicationDialog::fieldValues() const
{
    CommunicationParameters values;
    values.Eth_Conn_Device_Name = textOf(E_EthConn_Device_Name);
    values.Eth_Conn_DHCP_Cable = CB_EthConn_En_DHCP_Cable->isChecked();
    values.Eth_Conn_DHCP_WiFi = CB_EthConn_En_DHCP_WiFi->isChecked();
    values.Eth_Conn_Enable_DNS = CB_EthConn_Enable_DNS->isChecked();
    values.Eth_Conn_Primary_DNS = octetsOf(E_EthConn_Pri_DNS_IP);
    values.Eth_Conn_Secondary_DNS = octetsOf(E_EthConn_Sec_DNS_IP);
    values.EtherCAT_Slave_Revision_Number = textOf(E_EtherCAT_Slave_Revision_Number);
    values.EtherCAT_Slave_Name = textOf(E_EtherCAT_Slave_Name);
    values.EtherCAT_Slave_Node_Address = textOf(E_EtherCAT_Slave_Node_Address);
    values.EtherCAT_Slave_Clear_Data = CB_EtherCAT_Slave_Clear_Data->isChecked();
    values.SERIAL_SERIAL = CB_Serial_Serial->currentIndex();
    values.SERIAL_BAUDRATE = CB_Serial_Baudrate->currentIndex();
    values.SERIAL_PARITY = Cb_Serial_Parity->currentIndex();
    values.SERIAL_STOPBITS = CB_Serial_StopBits->currentIndex();
    values.Ethernet_IP = octetsOf(E_Ethernet_IP);
    values.Ethernet_SM = octetsOf(E_Ethernet_SM);
    values.Ethernet_GAT = octetsOf(E_Ethernet_GAT);
    values.Ethernet_EN_GAT = CB_Ethernet_En_GAT->isChecked();
    return values;
}

void CommunicationDialog::showValues(const CommunicationParameters& values)
{
    showText(E_EthConn_Device_Name, values.Eth_Conn_Device_Name);
    CB_EthConn_En_DHCP_Cable->setChecked(values.Eth_Conn_DHCP_Cable);
    CB_EthConn_En_DHCP_WiFi->setChecked(values.Eth_Conn_DHCP_WiFi);
    CB_EthConn_Enable_DNS->setChecked(values.Eth_Conn_Enable_DNS);
    showOctets(E_EthConn_Pri_DNS_IP, values.Eth_Conn_Primary_DNS);
    showOctets(E_EthConn_Sec_DNS_IP, values.Eth_Conn_Secondary_DNS);
    showText(E_EtherCAT_Slave_Revision_Number, values.EtherCAT_Slave_Revision_Number);
    showText(E_EtherCAT_Slave_Name, values.EtherCAT_Slave_Name);
    showText(E_EtherCAT_Slave_Node_Address, values.EtherCAT_Slave_Node_Address);
    CB_EtherCAT_Slave_Clear_Data->setChecked(values.EtherCAT_Slave_Clear_Data);
    CB_Serial_Serial->setCurrentIndex(values.SERIAL_SERIAL);
    CB_Serial_Baudrate->setCurrentIndex(values.SERIAL_BAUDRATE);
    Cb_Serial_Parity->setCurrentIndex(values.SERIAL_PARITY);
    CB_Serial_StopBits->setCurrentIndex(values.SERIAL_STOPBITS);
    showOctets(E_Ethernet_IP, values.Ethernet_IP);
    showOctets(E_Ethernet_SM, values.Ethernet_SM);
    showOctets(E_Ethernet_GAT, values.Ethernet_GAT);
    CB_Ethernet_En_GAT->setChecked(values.Ethernet_EN_GAT);
}

bool CommunicationDialog::Controllo_Dati()
{
    const CheckResult failure = cfq::checkParameters(fieldValues());
    if (failure)
        m_services.messages.error(failure->message(m_textTable));
    return !failure;
}

void CommunicationDialog::Btn_OKClick()
{
    if (!Controllo_Dati())
        return;
    const std::filesystem::path& file = m_project.files.parameters;
    // The lambda reads the fields only when it is called, so saveEditorDocument decides whether
    // and when the write happens.
    const auto save = [&] { return writeParGen(fieldValues(), file); };
    if (saveEditorDocument(
            file, m_loadFailed, save, m_services.messages,
            {m_textTable[TextId::ParametersUnreadable], m_textTable[TextId::ParametersKeptAs]}))
        accept();
}

void CommunicationDialog::On_Click()
{
    Move_GroupBoxs();
}

bool CommunicationDialog::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Only widgets in this dialog's own window are handled here. Events of any other widget go to
    // the default filter untouched.
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (FormMouseWheel(wheel->globalPosition().toPoint(), wheel->angleDelta().y()))
            return true;
    } else if (event->type() == QEvent::KeyPress) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // The address chain sees the key first. Only keys it does not consume reach the
        // digits-only test.
        if (field && KeyPress(field, typed))
            return true;
        const bool digitsOnly =
            std::find(m_digitsOnly.begin(), m_digitsOnly.end(), field) != m_digitsOnly.end();
        // Returning true drops the key, so the non-digit character never reaches the revision or
        // node address field.
        if (field && digitsOnly && holdsNonDigit(typed))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool CommunicationDialog::KeyPress(QLineEdit* field, const QString& typed)
{
    return m_addressFields.keyPress(field, typed);
}

bool CommunicationDialog::FormMouseWheel(const QPoint& globalPosition, int angleDelta)
{
    QWidget* area = m_panelGroup->viewport();
    // A wheel turn outside the scroll area's viewport returns false and keeps its normal handling.
    if (!area->rect().contains(area->mapFromGlobal(globalPosition)))
        return false;
    // Fine-grained wheels send parts of a step; they add up to whole steps.
    m_wheelRemainder += angleDelta;
    // Example: three deltas of 40 give steps 0, 0 and 1, with remainders 40, 80 and 0. A delta of
    // -40 truncates to 0 steps and keeps -40, so turns in both directions add up the same way.
    const int steps = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder %= QWheelEvent::DefaultDeltasPerStep;
    const int lines = QApplication::wheelScrollLines();
    // With the system set to zero lines per step, the event is still consumed and nothing scrolls.
    // The remainder has already been updated.
    if (lines < 1)
        return true;
    QScrollBar* bar = m_panelGroup->verticalScrollBar();
    // A positive delta moves the bar toward 0, the top. Each step moves lines × singleStep.
    bar->setValue(bar->value() - steps * lines * bar->singleStep());
    return true;
}

} // namespace cfq
