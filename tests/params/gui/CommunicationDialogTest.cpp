/*
 * Drives the communication dialog through Qt's test harness against a real parameter file in a
 * temporary folder. It checks what the dialog loads, what it refuses while typing, when it asks
 * before closing, and what OK writes or keeps. Each test function gets a fresh folder, text table,
 * project and dialog from init. The dialog reports through m_messages, which records every shown
 * message and gives the queued answer to questions. Most tests write the stored text, call
 * openShown so focus and key events reach the widgets, then act through object names and compare
 * the file and the recorded messages.
 */
#include "params/gui/CommunicationDialog.h"

#include "i18n/TextTable.h"
#include "params/ParameterDocument.h"
#include "params/gui/CollapsiblePanel.h"
#include "projects/OpenProject.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace cfq {

using test::child;
using Shown = test::RecordingMessages::Shown;
using Kind = test::RecordingMessages::Kind;

// QtTest runs each private slot as a test and calls init before and cleanup after every one; a
// slot with the _data suffix supplies the rows for the slot of the same name.
class CommunicationDialogTest : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void opensWithTheStoredValuesAndCancelWritesNothing();
    void closingAfterAnEditAsksFirst_data();
    void closingAfterAnEditAsksFirst();
    void dotKeyMovesAlongTheChainAndIsSwallowedAtItsEnd();
    void digitsOnlyFieldsRefuseOtherCharacters();
    void tickingDhcpDisablesTheAddressFieldsAndTheGatewayAtOnce();
    void okOnNewProjectWritesTheDefaultsAndCloses();
    void storedNamesLongerThanTheTypingLimitStayWhole();
    void failedRuleKeepsTheDialogOpenWithTheEntries();
    void failedWriteShowsTheErrorAndKeepsTheDialogOpen();
    void brokenDocumentShowsTheErrorAndOpensWithDefaults();
    void wheelOverTheGroupScrollsItInsteadOfTheList();
    void everyOpeningStartsAtTheTop();
    void languageChangeKeepsThePanelCaptions();
    void widthStaysFixed();

  private:
    QLineEdit* edit(const char* name) { return child<QLineEdit>(m_dialog.get(), name); }
    void openShown();

    // Re-created by init, so every test starts with an empty folder that holds no parameter file.
    std::unique_ptr<test::TempDir> m_dir;
    // What the main window hands the dialog.
    TextTable m_textTable;
    OpenProject m_project;
    // Collects the messages the dialog shows. answerQuestion sets the reply the next question
    // gets, and takeShown returns the messages so far and empties the record.
    test::RecordingMessages m_messages;
    // Built last in init because it is handed the table, project and messages above.
    std::unique_ptr<CommunicationDialog> m_dialog;
};

void CommunicationDialogTest::init()
{
    m_dir = std::make_unique<test::TempDir>();
    // The test object lives across all test functions, so the table and project are reset here
    // rather than kept from the previous test.
    m_textTable = {};
    m_project = {};
    m_textTable.resetToEnglish();
    m_project.Project_Path = m_dir->path();
    m_project.files.parameters = *m_dir / "ParGen.xml";
    m_messages.takeShown();
    m_dialog =
        std::make_unique<CommunicationDialog>(m_textTable, m_project, Services{m_messages, {}}, nullptr);
}

void CommunicationDialogTest::cleanup()
{
    m_dialog.reset();
    m_dir.reset();
}

void CommunicationDialogTest::openShown()
{
    m_dialog->show();
    // Tests that set focus or type keys need the window active, since an inactive window does not
    // take keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
}

void CommunicationDialogTest::opensWithTheStoredValuesAndCancelWritesNothing()
{
    // The baud rate, parity, DHCP flag and slave name are stored here, yet IP4 still shows 5
    // although it is absent from this text.
    const std::string stored = "<Par_Gen><EtherCAT_Slave_Name>a&amp;b</EtherCAT_Slave_Name>"
                               "<SERIAL_BAUDRATE>3</SERIAL_BAUDRATE><SERIAL_PARITY>9</SERIAL_PARITY>"
                               "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable></Par_Gen>";
    test::writeFile(m_project.files.parameters, stored);
    openShown();

    // The escaped ampersand arrives decoded.
    QCOMPARE(edit("E_EtherCAT_Slave_Name")->text(), QStringLiteral("a&b"));
    QCOMPARE(child<QComboBox>(m_dialog.get(), "CB_Serial_Baudrate")->currentText(), QStringLiteral("9600"));
    QCOMPARE(child<QComboBox>(m_dialog.get(), "Cb_Serial_Parity")->currentText(), QStringLiteral("NONE"));
    QVERIFY(!edit("E_Ethernet_IP1")->isEnabled());
    QCOMPARE(edit("E_Ethernet_IP4")->text(), QStringLiteral("5"));

    // After an edit, Cancel asks first. The queued yes lets it close, and the stored text must
    // stay byte for byte the same.
    edit("E_EtherCAT_Slave_Name")->setText(QStringLiteral("changed"));
    m_messages.answerQuestion(true);
    QTest::mouseClick(child<QPushButton>(m_dialog.get(), "Btn_Cancel"), Qt::LeftButton);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(test::readFile(m_project.files.parameters), stored);
    QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Question, "Discard the changes?"}}));
}

// One row for each way of closing: the Escape key, the Cancel button and the window's close call.
void CommunicationDialogTest::closingAfterAnEditAsksFirst_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : {"Escape", "Cancel", "close box"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

void CommunicationDialogTest::closingAfterAnEditAsksFirst()
{
    QFETCH(QString, way);
    // Escape is sent to the name field and Cancel is clicked; the third way calls close() as the
    // title bar's close box would.
    const auto close = [this, way] {
        if (way == QLatin1String("Escape"))
            QTest::keyClick(edit("E_EtherCAT_Slave_Name"), Qt::Key_Escape);
        else if (way == QLatin1String("Cancel"))
            QTest::mouseClick(child<QPushButton>(m_dialog.get(), "Btn_Cancel"), Qt::LeftButton);
        else
            m_dialog->close();
    };
    openShown();
    // Without edits, and after an edit typed back to the stored value, it
    // closes at once.
    close();
    QVERIFY(!m_dialog->isVisible());
    openShown();
    QComboBox* stopBits = child<QComboBox>(m_dialog.get(), "CB_Serial_StopBits");
    // Index 1 and then 0 again ends at the loaded value.
    stopBits->setCurrentIndex(1);
    stopBits->setCurrentIndex(0);
    close();
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(m_messages.takeShown().empty());

    openShown();
    edit("E_EtherCAT_Slave_Name")->setFocus();
    edit("E_EtherCAT_Slave_Name")->setText(QStringLiteral("Scale 2"));
    stopBits->setCurrentIndex(1);
    // No keeps the dialog open with both edits still in place.
    m_messages.answerQuestion(false);
    close();
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(edit("E_EtherCAT_Slave_Name")->text(), QStringLiteral("Scale 2"));
    QCOMPARE(stopBits->currentIndex(), 1);
    QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Question, "Discard the changes?"}}));

    m_messages.answerQuestion(true);
    close();
    QVERIFY(!m_dialog->isVisible());
    // Yes closes it after one more question. No file existed before, so none is written.
    QCOMPARE(m_messages.takeShown().size(), std::size_t(1));
    QVERIFY(!std::filesystem::exists(m_project.files.parameters));
}

void CommunicationDialogTest::dotKeyMovesAlongTheChainAndIsSwallowedAtItsEnd()
{
    openShown();
    struct Step
    {
        const char* from;
        const char* to;
    };
    // Each step focuses from, types a dot and expects focus at to. The dot jumps from the address
    // into the mask, from the mask into the gateway, and from the primary DNS into the secondary.
    // At the last gateway field and the last secondary DNS field, focus stays put. The dot is
    // never inserted.
    for (const Step step :
         {Step{"E_Ethernet_IP4", "E_Ethernet_SM1"}, Step{"E_Ethernet_SM4", "E_Ethernet_GAT1"},
          Step{"E_Ethernet_GAT4", "E_Ethernet_GAT4"}, Step{"E_EthConn_Pri_DNS_IP4", "E_EthConn_Sec_DNS_IP1"},
          Step{"E_EthConn_Sec_DNS_IP4", "E_EthConn_Sec_DNS_IP4"}}) {
        QLineEdit* from = edit(step.from);
        const QString before = from->text();
        from->setFocus();
        QTest::keyClick(from, '.');
        QCOMPARE(QApplication::focusWidget(), edit(step.to));
        QCOMPARE(from->text(), before);
    }

    QLineEdit* ip1 = edit("E_Ethernet_IP1");
    ip1->clear();
    ip1->setFocus();
    // Typed into whichever field has the focus.
    QTest::keyClicks(nullptr, QStringLiteral("10.0"));
    // The dot splits the typed text: 10 stays in IP1 and the 0 after it lands in IP2.
    QCOMPARE(ip1->text(), QStringLiteral("10"));
    QCOMPARE(edit("E_Ethernet_IP2")->text(), QStringLiteral("0"));
}

void CommunicationDialogTest::digitsOnlyFieldsRefuseOtherCharacters()
{
    openShown();
    QLineEdit* node = edit("E_EtherCAT_Slave_Node_Address");
    node->clear();
    // Letters, the dot, the minus sign and the space are refused, so only 1 and 2 get in.
    QTest::keyClicks(node, QStringLiteral("1a.-2 "));
    QCOMPARE(node->text(), QStringLiteral("12"));
    // The revision number is free text with no validator at all.
    QCOMPARE(edit("E_EtherCAT_Slave_Revision_Number")->validator(), nullptr);
    QCOMPARE(edit("E_EthConn_Device_Name")->maxLength(), 31);
    QCOMPARE(edit("E_EtherCAT_Slave_Name")->maxLength(), 15);
    QCOMPARE(edit("E_Ethernet_GAT2")->width(), 55);
}

void CommunicationDialogTest::tickingDhcpDisablesTheAddressFieldsAndTheGatewayAtOnce()
{
    openShown();
    const char* addressFields[] = {"E_Ethernet_IP1",  "E_Ethernet_IP2",  "E_Ethernet_IP3",
                                   "E_Ethernet_IP4",  "E_Ethernet_SM1",  "E_Ethernet_SM2",
                                   "E_Ethernet_SM3",  "E_Ethernet_SM4",  "E_Ethernet_GAT1",
                                   "E_Ethernet_GAT2", "E_Ethernet_GAT3", "E_Ethernet_GAT4"};
    auto* dhcp = child<QCheckBox>(m_dialog.get(), "CB_EthConn_En_DHCP_Cable");
    auto* gateway = child<QCheckBox>(m_dialog.get(), "CB_Ethernet_En_GAT");
    QVERIFY(!child<QCheckBox>(m_dialog.get(), "CB_EthConn_En_DHCP_WiFi")->isEnabled());
    // The OK check refuses 300, as the error below shows, so the test can prove that disabled
    // fields are still checked.
    edit("E_Ethernet_IP1")->setText(QStringLiteral("300"));

    // The click lands near the left edge at mid height, where the box is drawn. One click is
    // enough: the fields follow at once, without OK.
    QTest::mouseClick(dhcp, Qt::LeftButton, {}, QPoint(8, dhcp->height() / 2));
    QVERIFY(dhcp->isChecked());
    for (const char* name : addressFields)
        QVERIFY2(!edit(name)->isEnabled(), name);
    QVERIFY(!gateway->isEnabled());
    // Disabling keeps the typed text.
    QCOMPARE(edit("E_Ethernet_IP1")->text(), QStringLiteral("300"));
    QVERIFY(edit("E_EthConn_Pri_DNS_IP1")->isEnabled());

    // The disabled address is still checked.
    m_dialog->Btn_OKClick();
    QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Error, m_textTable[720]}}));

    // setChecked emits no clicked signal. Re-enabling here therefore shows that the fields follow
    // the check state itself, not only mouse clicks.
    dhcp->setChecked(false);
    for (const char* name : addressFields)
        QVERIFY2(edit(name)->isEnabled(), name);
    QVERIFY(gateway->isEnabled());
}

void CommunicationDialogTest::okOnNewProjectWritesTheDefaultsAndCloses()
{
    // exec runs its own event loop and returns only when the dialog closes. The OK click is
    // therefore arranged beforehand, to happen once the dialog is shown as modal.
    test::whenModalShown(
        [](QWidget* modal) { QTest::mouseClick(child<QPushButton>(modal, "Btn_OK"), Qt::LeftButton); });
    QCOMPARE(m_dialog->exec(), int(QDialog::Accepted));

    QVERIFY(m_messages.takeShown().empty());
    const std::string written = test::readFile(m_project.files.parameters);
    // With no stored file the defaults are written: the empty device name comes first and a
    // version comment follows the root element.
    QVERIFY(written.starts_with("<Par_Gen><Eth_Conn_Device_Name/>"));
    QVERIFY(written.ends_with("</Par_Gen><!--SW_VERSION = 1.001-->"));
    // Reading the file back must give default parameters, so writing and reading agree on every
    // field.
    const auto reread = readParGen(m_project.files.parameters);
    QVERIFY(reread.ok());
    QVERIFY(reread.value() == CommunicationParameters{});
}

void CommunicationDialogTest::storedNamesLongerThanTheTypingLimitStayWhole()
{
    const std::string slaveName = "Weighing scale, line 4 west";            // 27 characters, 15 may be typed
    const std::string deviceName = "scale-line-4-west.plant-north.example"; // 37, 31 may be typed
    test::writeFile(m_project.files.parameters, "<Par_Gen><Eth_Conn_Device_Name>" + deviceName +
                                                    "</Eth_Conn_Device_Name><EtherCAT_Slave_Name>" +
                                                    slaveName +
                                                    "</EtherCAT_Slave_Name><EtherCAT_Slave_Node_Address>1"
                                                    "</EtherCAT_Slave_Node_Address></Par_Gen>");
    openShown();
    // Texts over maxLength are shown in full after loading, although they could not be typed.
    QCOMPARE(edit("E_EtherCAT_Slave_Name")->text().toStdString(), slaveName);
    QCOMPARE(edit("E_EthConn_Device_Name")->text().toStdString(), deviceName);

    // Typing adds nothing to a text over the limit; deleting shortens it
    // until the limit applies again.
    QLineEdit* name = edit("E_EtherCAT_Slave_Name");
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("xyz"));
    QCOMPARE(name->text().toStdString(), slaveName);
    // Backspace at 5 removes one character, leaving 26 with the cursor at 4. Twenty deletes then
    // leave 6, so only 9 of the 17 letters typed fit under the limit of 15.
    name->setCursorPosition(5);
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(name->cursorPosition(), 4);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, QStringLiteral("abcdefghijklmnopq"));
    QCOMPARE(name->text().size(), 15);

    // Shown again, then confirmed: both names are written back unchanged.
    m_dialog->FormShow();
    // The shortened text never reaches the file, because FormShow loaded the stored names again
    // before OK.
    QTest::mouseClick(child<QPushButton>(m_dialog.get(), "Btn_OK"), Qt::LeftButton);
    QVERIFY(m_messages.takeShown().empty());
    const auto reread = readParGen(m_project.files.parameters);
    QVERIFY(reread.ok());
    QCOMPARE(reread.value().EtherCAT_Slave_Name, slaveName);
    QCOMPARE(reread.value().Eth_Conn_Device_Name, deviceName);
}

void CommunicationDialogTest::failedRuleKeepsTheDialogOpenWithTheEntries()
{
    openShown();
    auto* ethernet = child<CollapsiblePanel>(m_dialog.get(), "CP_Ethernet");
    // The Ethernet panel is folded and focus is left on the name, to check that a failed rule
    // moves neither.
    ethernet->setExpanded(false);
    QLineEdit* name = edit("E_EtherCAT_Slave_Name");
    name->setFocus();
    edit("E_EtherCAT_Slave_Node_Address")->setText(QStringLiteral("193"));
    edit("E_Ethernet_IP2")->setText(QStringLiteral("abc"));

    m_dialog->Btn_OKClick();
    // Rules report one error per click. The node address 193 fails first, and only once it is 192
    // does the IP2 entry abc bring the next error.
    QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Error, m_textTable[989]}}));
    edit("E_EtherCAT_Slave_Node_Address")->setText(QStringLiteral("192"));
    m_dialog->Btn_OKClick();
    QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Error, m_textTable[721]}}));

    QVERIFY(m_dialog->isVisible());
    QCOMPARE(edit("E_Ethernet_IP2")->text(), QStringLiteral("abc"));
    QCOMPARE(QApplication::focusWidget(), name);
    QVERIFY(!ethernet->expanded());
    QVERIFY(!std::filesystem::exists(m_project.files.parameters));
}

void CommunicationDialogTest::failedWriteShowsTheErrorAndKeepsTheDialogOpen()
{
    // The path changes after the dialog is built, and the error must name this new path. The
    // missing folder makes the write fail.
    m_project.files.parameters = *m_dir / "missing" / "ParGen.xml";
    openShown();
    m_dialog->Btn_OKClick();
    const auto shown = m_messages.takeShown();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].kind, Kind::Error);
    QVERIFY(shown[0].text.find(m_project.files.parameters.string()) != std::string::npos);
    QVERIFY(m_dialog->isVisible());
}

void CommunicationDialogTest::brokenDocumentShowsTheErrorAndOpensWithDefaults()
{
    // The element is never closed, so the document cannot be read.
    test::writeFile(m_project.files.parameters, "<Par_Gen><EtherCAT_Slave_Name>kept?</Par_Gen>");
    openShown();
    const auto shown = m_messages.takeShown();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].kind, Kind::Error);
    QVERIFY(shown[0].text.find(m_project.files.parameters.string()) != std::string::npos);
    // The fields fall back to defaults, as the slave name shows.
    QCOMPARE(edit("E_EtherCAT_Slave_Name")->text(), QStringLiteral("devicename1"));

    // OK asks before it replaces the file it could not read; No writes nothing.
    const std::string question = "The stored communication settings could not be read. Replace the file with "
                                 "these settings? The unreadable file is kept beside it.";
    // No to the question leaves the dialog open and the unreadable file untouched.
    m_messages.answerQuestion(false);
    m_dialog->Btn_OKClick();
    QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Question, question}}));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(test::readFile(m_project.files.parameters),
             std::string("<Par_Gen><EtherCAT_Slave_Name>kept?</Par_Gen>"));

    m_messages.answerQuestion(true);
    m_dialog->Btn_OKClick();
    // Yes keeps the unreadable file under its name plus .unreadable, warns where it went, writes
    // the defaults and closes.
    const std::filesystem::path kept = m_project.files.parameters.string() + ".unreadable";
    QCOMPARE(m_messages.takeShown(),
             (std::vector<Shown>{{Kind::Question, question},
                                 {Kind::Warning, "The unreadable file was kept as " + kept.string()}}));
    QCOMPARE(test::readFile(kept), std::string("<Par_Gen><EtherCAT_Slave_Name>kept?</Par_Gen>"));
    const auto reread = readParGen(m_project.files.parameters);
    QVERIFY(reread.ok());
    QVERIFY(reread.value() == CommunicationParameters{});
    QVERIFY(!m_dialog->isVisible());
}

void CommunicationDialogTest::wheelOverTheGroupScrollsItInsteadOfTheList()
{
    m_dialog->resize(460, 400);
    openShown();
    auto* group = child<QScrollArea>(m_dialog.get(), "CPG");
    auto* baudRate = child<QComboBox>(m_dialog.get(), "CB_Serial_Baudrate");
    group->ensureWidgetVisible(baudRate);
    QScrollBar* bar = group->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(0);
    // Starting from the top, scrolls just far enough that the baud rate box is visible, with no
    // margin.
    group->ensureWidgetVisible(baudRate, 0, 0);
    const int before = bar->value();
    const int index = baudRate->currentIndex();

    const QPoint local(5, 5);
    // A delta of -120 is one wheel notch towards the user, which scrolls downwards.
    QWheelEvent towardsUser(QPointF(local), QPointF(baudRate->mapToGlobal(local)), QPoint(), QPoint(0, -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(baudRate, &towardsUser);
    QCOMPARE(baudRate->currentIndex(), index);
    // The box keeps its choice, and the group moves by the system's wheel lines times the bar's
    // single step, capped at the maximum. With 3 lines and a step of 20, a value of 100 becomes
    // 160 unless the maximum is lower.
    QCOMPARE(bar->value(),
             std::min(bar->maximum(), before + QApplication::wheelScrollLines() * bar->singleStep()));
}

void CommunicationDialogTest::everyOpeningStartsAtTheTop()
{
    m_dialog->resize(460, 400);
    openShown();
    QScrollBar* bar = child<QScrollArea>(m_dialog.get(), "CPG")->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    edit("E_Ethernet_GAT4")->setFocus();
    bar->setValue(bar->maximum());
    // Closed while scrolled to the bottom, with focus on the last gateway field.
    m_dialog->reject();

    openShown();
    // Opening again scrolls back to the top and puts focus on the device name.
    QCOMPARE(bar->value(), 0);
    QCOMPARE(QApplication::focusWidget(), edit("E_EthConn_Device_Name"));
}

void CommunicationDialogTest::languageChangeKeepsThePanelCaptions()
{
    // After Set_Lang the numbered panel captions keep their English texts, although table entries
    // changed.
    m_textTable.set(1544, "Verbindung");
    m_textTable.set(415, "Name");
    m_textTable.set(400, "");
    m_dialog->Set_Lang();
    QCOMPARE(child<QLabel>(m_dialog.get(), "L_EtherCAT_Slave_Name")->text(), QStringLiteral("Name"));
    QCOMPARE(m_dialog->windowTitle(), QString());
    QCOMPARE(child<CollapsiblePanel>(m_dialog.get(), "CP_Ethernet_Connection")->caption(),
             QStringLiteral("1. Ethernet Connection"));
    QCOMPARE(child<CollapsiblePanel>(m_dialog.get(), "CP_Ethernet")->caption(),
             QStringLiteral("4. Ethernet"));
}

void CommunicationDialogTest::widthStaysFixed()
{
    // The dialog starts at 460 by 700; a resize keeps the width and takes only the new height.
    QCOMPARE(m_dialog->size(), QSize(460, 700));
    m_dialog->resize(600, 500);
    QCOMPARE(m_dialog->size(), QSize(460, 500));
}

} // namespace cfq

// Creates the application and runs every private slot. The moc include supplies the meta-object
// code that the Q_OBJECT class in this .cpp needs.
QTEST_MAIN(cfq::CommunicationDialogTest)
#include "CommunicationDialogTest.moc"
