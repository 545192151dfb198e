/*
 * Drives the device update dialog's check-then-start flow end to end through its test fixture.
 * Each test scripts the echo client's replies, types an address, presses Update and then inspects
 * three outputs: the choices the dialog stored, the job XML written next to the fixture folder,
 * and the starts recorded by the fixture's runner. The tests cover an answering device, a silent
 * one and unusable addresses. They also cover re-entrant clicks, closing mid-check, edits made
 * during the wait, missing transfer files and an unwritable job file. One test uses the real
 * client over loopback and skips when the system offers no ICMP socket.
 */
#include "DeviceUpdateDialogFixture.h"
#include "files/Xml.h"
#include "platform/ProcessRunner.h"

#include <QTest>
#include <functional>

#ifndef _WIN32
#include "platform/IcmpSocketPosix.h"

#include <unistd.h>
#endif

namespace cfq::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Kind = RecordingMessages::Kind;

// The real client, counting the requests it sends.
class CountingIcmp : public IcmpEchoClient
{
  public:
    // Takes ownership of the wrapped client and binds to the caller's counter, which must outlive
    // this object because only a reference is kept.
    CountingIcmp(std::unique_ptr<IcmpEchoClient> real, int& requests)
        : m_real(std::move(real)), m_requests(requests)
    {
    }
    Status setHost(const std::string& address) override { return m_real->setHost(address); }
    // Counts before forwarding, so a ping the wrapped client rejects or that gets no reply still
    // adds one to the count.
    Status ping(const std::string& data, std::uint16_t sequence) override
    {
        ++m_requests;
        return m_real->ping(data, sequence);
    }

  private:
    std::unique_ptr<IcmpEchoClient> m_real;
    int& m_requests;
};

} // namespace

// Each private slot builds its own fixture, so no state carries from one test to the next.
class DeviceUpdateCheckTest : public QObject
{
    Q_OBJECT

  private slots:
    // A reply of 37 bytes after 5 ms counts as an answer: the dialog sends two echoes whose
    // payload is the address text, both with sequence 0, then stores the choices and starts the
    // updater.
    void answeringDeviceStoresTheChoicesWritesTheJobAndStartsTheUpdater()
    {
        auto script = std::make_shared<IcmpScript>();
        script->replyBytes = 37;
        script->replyAfter = milliseconds(5);
        DeviceUpdateDialogFixture fixture(scriptedIcmp(script));
        DeviceUpdateDialog& dialog = *fixture.dialog;
        dialog.show();
        fixture.typeAddress("127", "0", "0", "1");
        // Index 2 is the combo's third entry, which the dialog test shows as "Configuration".
        dialog.CB_Update_Options->setCurrentIndex(2);
        dialog.CB_Update_Option_Read_Back->setChecked(false);

        dialog.Btn_UpdateClick();

        QCOMPARE(script->hosts, std::vector<std::string>{"127.0.0.1"});
        QCOMPARE(script->data, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
        QCOMPARE(script->sequences, (std::vector<std::uint16_t>{0, 0}));
        QCOMPARE(dialog.ping_res, 1);
        QCOMPARE(fixture.choices.Device_IP_Address, std::string("127.0.0.1"));
        QCOMPARE(fixture.choices.Update_Option, 2);
        QCOMPARE(fixture.choices.Read_Back, false);

        auto job = xml::load(fixture.jobFile());
        QVERIFY(job.ok());
        const pugi::xml_node root = job.value()->child("Ethernet_Update");
        QCOMPARE(xml::childText(root, "IP_Address_Dev").value_or(""), std::string("127.0.0.1"));
        const pugi::xml_node operations = root.child("Operations");
        // The job holds two operations. The first carries the read-back flag as "0", matching the
        // unchecked box.
        QCOMPARE(std::distance(operations.begin(), operations.end()), 2);
        QCOMPARE(xml::childText(operations.first_child(), "Ope_Read_Back").value_or(""), std::string("0"));

        QCOMPARE(fixture.runs->starts.size(), std::size_t(1));
        const RunnerLog::Start& start = fixture.runs->starts.front();
        QCOMPARE(start.program,
                 fixture.folders.programDir / (std::string("Ethernet_Update") + kExecutableSuffix));
        QCOMPARE(start.parameter, std::string());
        QCOMPARE(start.hidden, false);
        // 150000 ms is the 150-second run limit the dialog hands the runner.
        QCOMPARE(start.limit, milliseconds(150000));
        QVERIFY(fixture.messages.shown().empty());
        // The dialog stays open and Update is enabled again once the updater has been started.
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.Btn_Update->isEnabled());
    }

    // With no reply scripted, the dialog keeps sending echoes until about five seconds pass, then
    // warns and stores nothing.
    void silentDeviceWarnsAfterAboutFiveSecondsAndStoresNothing()
    {
        auto script = std::make_shared<IcmpScript>();
        DeviceUpdateDialogFixture fixture(scriptedIcmp(script));
        fixture.dialog->show();
        fixture.typeAddress("127", "0", "0", "9");

        const Clock::time_point start = Clock::now();
        fixture.dialog->Btn_UpdateClick();
        const auto took = Clock::now() - start;

        QVERIFY2(took >= milliseconds(5000) && took < milliseconds(6000),
                 qPrintable(QString::number(std::chrono::duration_cast<milliseconds>(took).count())));
        // Between 12 and 14 echoes go out over the wait. The range gives slack for timer jitter at
        // the ends of the window.
        QVERIFY(script->data.size() >= 12 && script->data.size() <= 14);
        // ping_res ends as 2 after a silent device, against 1 for an answer and 0 for a refused
        // address.
        QCOMPARE(fixture.dialog->ping_res, 2);
        QCOMPARE(fixture.messages.takeShown(),
                 (std::vector<RecordingMessages::Shown>{{Kind::Warning, "Device Not Found!"}}));
        // The stored address is still the fixture's default, so a failed check writes nothing
        // back.
        QCOMPARE(fixture.choices.Device_IP_Address, std::string("192.168.2.205"));
        QVERIFY(!std::filesystem::exists(fixture.jobFile()));
        QVERIFY(fixture.runs->starts.empty());
    }

    // The first address has an octet above 255, the second an empty field and the third letters.
    // Each gives the same error, leaves ping_res at 0 and stores neither the address nor the
    // option 1 that was picked.
    void unusableAddressIsAnErrorAndStoresNothing()
    {
        // The real client: it refuses these addresses before it sends anything.
        const char* addresses[][4] = {{"999", "1", "1", "1"}, {"192", "", "2", "205"}, {"a", "b", "c", "d"}};
        for (const auto& address : addresses) {
            // A fresh fixture per address keeps the messages, the job file and the runner log
            // separate between the three cases.
            DeviceUpdateDialogFixture fixture(makeIcmpEchoClient);
            fixture.dialog->show();
            fixture.typeAddress(address[0], address[1], address[2], address[3]);
            fixture.dialog->CB_Update_Options->setCurrentIndex(1);

            fixture.dialog->Btn_UpdateClick();

            QCOMPARE(fixture.dialog->ping_res, 0);
            QCOMPARE(fixture.messages.takeShown(),
                     (std::vector<RecordingMessages::Shown>{{Kind::Error, "Error!!! Check the Ip Address"}}));
            QCOMPARE(fixture.choices.Device_IP_Address, std::string("192.168.2.205"));
            QCOMPARE(fixture.choices.Update_Option, 0);
            QVERIFY(!std::filesystem::exists(fixture.jobFile()));
            QVERIFY(fixture.runs->starts.empty());
        }
    }

    void loopbackAnswersTwiceWellUnderASecond()
    {
#ifndef _WIN32
        // A POSIX system may allow no ICMP socket to a user; Windows' ICMP
        // helper needs none of the program's own.
        if (Result<IcmpSocket> opened = openIcmpSocket(); !opened)
            QSKIP(qPrintable(QStringLiteral("no ICMP socket on this system: ") +
                             QString::fromStdString(opened.error())));
        else
            ::close(opened.value().descriptor);
#endif
        // The lambda captures this by reference and CountingIcmp keeps a reference to it, so it
        // must live for the whole test.
        int requests = 0;
        DeviceUpdateDialogFixture fixture(
            [&requests](IcmpEchoClient::ReplyHandler onReply, IcmpEchoClient::WaitHook hook) {
                return std::make_unique<CountingIcmp>(makeIcmpEchoClient(std::move(onReply), std::move(hook)),
                                                      requests);
            });
        fixture.dialog->show();
        fixture.typeAddress("127", "0", "0", "1");

        const Clock::time_point start = Clock::now();
        // Send_Ping is called directly here: only the check runs, with no job and no runner start.
        QVERIFY(fixture.dialog->Send_Ping());
        QVERIFY(Clock::now() - start < milliseconds(500));
        // Two requests, the same count the scripted test sees, both answered within 500 ms.
        QCOMPARE(requests, 2);
        QCOMPARE(fixture.dialog->ping_res, 1);
    }

    // The script clicks Update again during the first wait. Afterwards there are still only two
    // echoes and one start, and the button's state was recorded as disabled at that moment, so the
    // nested click started no second check.
    void updateButtonIsDisabledWhileACheckRuns()
    {
        auto script = std::make_shared<IcmpScript>();
        script->replyBytes = 37;
        script->replyAfter = milliseconds(60);
        DeviceUpdateDialogFixture fixture(scriptedIcmp(script));
        DeviceUpdateDialog& dialog = *fixture.dialog;
        dialog.show();
        fixture.typeAddress("127", "0", "0", "1");
        bool enabledDuringCheck = true;
        // duringFirstWait fires inside the dialog's first wait for a reply, which lets the test
        // act while the check is still in progress.
        script->duringFirstWait = [&] {
            enabledDuringCheck = dialog.Btn_Update->isEnabled();
            QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);
        };

        QTest::mouseClick(dialog.Btn_Update, Qt::LeftButton);

        QVERIFY(!enabledDuringCheck);
        QCOMPARE(script->data.size(), std::size_t(2));
        QCOMPARE(fixture.runs->starts.size(), std::size_t(1));
        // The button is enabled again after the check finishes.
        QVERIFY(dialog.Btn_Update->isEnabled());
    }

    // Closing by each of three routes during the first wait ends the check after a single echo. No
    // message is shown, no job is written, the updater is not started and the address is not
    // stored.
    void closingTheDialogDuringTheCheckEndsItAndStartsNothing()
    {
        struct Case
        {
            const char* how;
            std::function<void(DeviceUpdateDialog&)> close;
        };
        const Case cases[] = {
            {"Cancel",
             [](DeviceUpdateDialog& dialog) { QTest::mouseClick(dialog.Btn_Cancel, Qt::LeftButton); }},
            {"Escape", [](DeviceUpdateDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
            {"close box", [](DeviceUpdateDialog& dialog) { dialog.close(); }},
        };
        for (const Case& test : cases) {
            auto script = std::make_shared<IcmpScript>();
            script->replyBytes = 37;
            script->replyAfter = milliseconds(60);
            DeviceUpdateDialogFixture fixture(scriptedIcmp(script));
            DeviceUpdateDialog& dialog = *fixture.dialog;
            dialog.show();
            fixture.typeAddress("127", "0", "0", "1");
            // Captures the case and the dialog by reference. The script lives only for this loop
            // pass, so the capture never outlives them.
            script->duringFirstWait = [&] { test.close(dialog); };

            dialog.Btn_UpdateClick();

            QVERIFY2(!dialog.isVisible(), test.how);
            QVERIFY2(script->data.size() == 1, test.how);
            QVERIFY2(fixture.messages.shown().empty(), test.how);
            QVERIFY2(!std::filesystem::exists(fixture.jobFile()), test.how);
            QVERIFY2(fixture.runs->starts.empty(), test.how);
            QCOMPARE(fixture.choices.Device_IP_Address, std::string("192.168.2.205"));
            // The next opening checks again.
            dialog.show();
            // After reopening, Send_Ping succeeds, so closing mid-check leaves no state that
            // blocks the next check.
            QVERIFY2(dialog.Send_Ping(), test.how);
        }
    }

    // The fields are edited while the check waits. The echoes, the stored choices and the job
    // still use the address, option and read-back values read when Update was pressed.
    void theJobUsesTheAddressAndOptionsThatWereChecked()
    {
        auto script = std::make_shared<IcmpScript>();
        script->replyBytes = 37;
        script->replyAfter = milliseconds(20);
        DeviceUpdateDialogFixture fixture(scriptedIcmp(script));
        DeviceUpdateDialog& dialog = *fixture.dialog;
        dialog.show();
        fixture.typeAddress("127", "0", "0", "1");
        dialog.CB_Update_Options->setCurrentIndex(2);
        script->duringFirstWait = [&] {
            fixture.typeAddress("127", "0", "0", "9");
            dialog.CB_Update_Options->setCurrentIndex(1);
            dialog.CB_Update_Option_Read_Back->setChecked(false);
        };

        dialog.Btn_UpdateClick();

        QCOMPARE(script->data, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
        QCOMPARE(fixture.choices.Device_IP_Address, std::string("127.0.0.1"));
        QCOMPARE(fixture.choices.Update_Option, 2);
        // The read-back box was unchecked during the wait, yet the stored flag stays true and the
        // job writes "1".
        QCOMPARE(fixture.choices.Read_Back, true);
        auto job = xml::load(fixture.jobFile());
        QVERIFY(job.ok());
        const pugi::xml_node root = job.value()->child("Ethernet_Update");
        QCOMPARE(xml::childText(root, "IP_Address_Dev").value_or(""), std::string("127.0.0.1"));
        QCOMPARE(std::distance(root.child("Operations").begin(), root.child("Operations").end()), 2);
        QCOMPARE(xml::childText(root.child("Operations").first_child(), "Ope_Read_Back").value_or(""),
                 std::string("1"));
        QCOMPARE(fixture.runs->starts.size(), std::size_t(1));
    }

    // Each case removes one transferred file, or replaces it with a folder, under an option.
    // Options 1 and 0 need the firmware image, so a missing or folder image refuses them. Option 2
    // (configuration only) needs bank1.bin but not the image. Option 1 (firmware only) needs
    // neither bank1.bin nor bank2.bin, while option 0 needs bank2.bin.
    void fileTheJobNamesThatCannotBeReadIsNamedAndNothingStarts()
    {
        struct Case
        {
            const char* name;
            int option;
            std::size_t missing; // of the firmware image, bank1.bin and bank2.bin
            bool folderInstead;
            bool refused;
        };
        const Case cases[] = {
            {"no firmware image, firmware and configuration", 0, 0, false, true},
            {"no firmware image, firmware only", 1, 0, false, true},
            {"no firmware image, configuration only", 2, 0, false, false},
            {"a folder for the firmware image", 1, 0, true, true},
            {"no bank1.bin, configuration only", 2, 1, false, true},
            {"no bank2.bin, firmware and configuration", 0, 2, false, true},
            {"no bank2.bin, firmware only", 1, 2, false, false},
        };
        for (const Case& test : cases) {
            auto script = std::make_shared<IcmpScript>();
            script->replyBytes = 37;
            DeviceUpdateDialogFixture fixture(scriptedIcmp(script));
            // test.missing indexes the fixture's list: 0 is the firmware image, 1 is bank1.bin and
            // 2 is bank2.bin.
            const std::filesystem::path missing = fixture.transferredFiles()[test.missing];
            std::filesystem::remove(missing);
            if (test.folderInstead)
                std::filesystem::create_directories(missing);
            fixture.dialog->show();
            fixture.typeAddress("127", "0", "0", "1");
            fixture.dialog->CB_Update_Options->setCurrentIndex(test.option);

            fixture.dialog->Btn_UpdateClick();

            const auto shown = fixture.messages.takeShown();
            // For a file the chosen option does not need, the update goes ahead normally.
            if (!test.refused) {
                QVERIFY2(shown.empty(), test.name);
                QVERIFY2(fixture.runs->starts.size() == 1, test.name);
                continue;
            }
            // The message names the path in the platform's preferred separator form, so the
            // expected text is built the same way.
            const std::string expected =
                "The update was not started. This file is missing or cannot be read: " +
                std::filesystem::path(missing).make_preferred().string();
            QVERIFY2(shown == (std::vector<RecordingMessages::Shown>{{Kind::Error, expected}}), test.name);
            // Refused before the device is asked, and nothing stored.
            QVERIFY2(script->hosts.empty(), test.name);
            QVERIFY2(fixture.runs->starts.empty(), test.name);
            QVERIFY2(!std::filesystem::exists(fixture.jobFile()), test.name);
            QVERIFY2(fixture.choices.Device_IP_Address == "192.168.2.205", test.name);
            // Update is enabled again after the refusal, so the user can retry once the file is
            // back.
            QVERIFY2(fixture.dialog->Btn_Update->isEnabled(), test.name);
        }
    }

    // Points Exe_Dir at a folder that does not exist so the job file cannot be written. The error
    // names Ethernet_Update.xml and the updater is not started.
    void jobFileThatCannotBeWrittenIsShownAndTheUpdaterNotStarted()
    {
        auto script = std::make_shared<IcmpScript>();
        script->replyBytes = 37;
        script->replyAfter = milliseconds(5);
        DeviceUpdateDialogFixture fixture(scriptedIcmp(script));
        fixture.folders.Exe_Dir = fixture.folder / "no such folder";
        fixture.dialog->show();
        fixture.typeAddress("127", "0", "0", "1");

        fixture.dialog->Btn_UpdateClick();

        const auto shown = fixture.messages.takeShown();
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown.front().kind, Kind::Error);
        QVERIFY2(shown.front().text.find("Ethernet_Update.xml") != std::string::npos,
                 shown.front().text.c_str());
        QVERIFY(fixture.runs->starts.empty());
        // The address was still stored, because choices are saved before the job file is written.
        QCOMPARE(fixture.choices.Device_IP_Address, std::string("127.0.0.1"));
    }
};

} // namespace cfq::test

QTEST_MAIN(cfq::test::DeviceUpdateCheckTest)
#include "DeviceUpdateCheckTest.moc"
