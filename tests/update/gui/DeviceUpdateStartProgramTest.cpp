/*
 * Tests how the device update dialog starts the updater program once an update is clicked. The
 * dialog waits for the program to end, but only up to a limit that can be set; after the limit it
 * takes control back and leaves the program running. A missing program is passed over without a
 * message, and the program starts in the current folder with no arguments. While it waits, the
 * dialog keeps painting but drops keyboard and mouse input. Each test builds a StubUpdaterFixture
 * and times the blocking update click through update().
 */
#include "DeviceUpdateDialogFixture.h"

#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>

namespace cfq::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
  public:
    // Reset by a test right before the moment it checks, so only paints after that point count.
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes every event on, so counting never changes what the dialog does.
        return false;
    }
};

// An update dialog whose device always answers and whose updater is a
// shell script in the program folder.
struct StubUpdaterFixture : DeviceUpdateDialogFixture
{
    // scriptedIcmp hands the same script to every echo client the dialog creates, so the device
    // always answers; the fixture relies on makeProcessRunner's runner to start the shell script
    // written by writeUpdater.
    explicit StubUpdaterFixture(std::shared_ptr<IcmpScript> script = answeringDevice())
        : DeviceUpdateDialogFixture(scriptedIcmp(script), makeProcessRunner())
    {
        // The program folder must exist before writeUpdater can put the script in it.
        std::filesystem::create_directories(folders.programDir);
        dialog->show();
        // The address typed here is the one missingUpdaterIsNotReported later finds in the saved
        // choices.
        typeAddress("127", "0", "0", "1");
    }

    static std::shared_ptr<IcmpScript> answeringDevice()
    {
        auto script = std::make_shared<IcmpScript>();
        // Any non-zero size is an answer, since 0 means none came; with a 1 ms reply time, each
        // ping sleeps one 10 ms slice and then replies.
        script->replyBytes = 37;
        script->replyAfter = milliseconds(1);
        return script;
    }

    void writeUpdater(const std::string& body)
    {
        const std::filesystem::path updater = folders.programDir / "Ethernet_Update";
        writeFile(updater, "#!/bin/sh\n" + body + "\n");
        // owner_all sets the execute bit, which the shell script needs before it can be started.
        std::filesystem::permissions(updater, std::filesystem::perms::owner_all);
    }

    // Runs an update; how long until the dialog got control back.
    milliseconds update()
    {
        const Clock::time_point start = Clock::now();
        // The click returns only after the runner gives up waiting, so the elapsed time covers the
        // updater's run.
        dialog->Btn_UpdateClick();
        return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    }
};

} // namespace

class DeviceUpdateStartProgramTest : public QObject
{
    Q_OBJECT

  private slots:
    void waitsForAnUpdaterThatEndsAfterOneSecond()
    {
        StubUpdaterFixture fixture;
        fixture.writeUpdater("sleep 1");
        const milliseconds took = fixture.update();
        // The updater's sleep sets the 1000 ms floor; the upper bound allows for shell start-up
        // and the ping.
        QVERIFY2(took >= milliseconds(1000) && took < milliseconds(2500),
                 qPrintable(QString::number(took.count())));
        QVERIFY(fixture.messages.shown().empty());
        QVERIFY(fixture.dialog->isVisible());
    }

    void stopsWaitingAtTheLimitAndLeavesTheUpdaterRunning()
    {
        StubUpdaterFixture fixture;
        const std::filesystem::path pidFile = fixture.folder / "updater.pid";
        // exec replaces the shell with sleep, so the pid in the file belongs to the process that
        // is still running.
        fixture.writeUpdater("echo $$ > '" + pidFile.string() + "'\nexec sleep 30");
        fixture.dialog->setUpdaterWaitLimit(milliseconds(1000));

        const milliseconds took = fixture.update();

        QVERIFY2(took >= milliseconds(1000) && took < milliseconds(2000),
                 qPrintable(QString::number(took.count())));
        const pid_t updater = std::stoi(readFile(pidFile));
        // Signal 0 only tests whether the process exists: it must still be alive after the dialog
        // returned.
        QCOMPARE(::kill(updater, 0), 0);
        // Killing and reaping the updater keeps it from outliving the test.
        QCOMPARE(::kill(updater, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(updater, &status, 0), updater);
    }

    void missingUpdaterIsNotReported()
    {
        StubUpdaterFixture fixture;
        const milliseconds took = fixture.update();
        // With no script the click returns almost at once, yet the job file and the chosen address
        // are still saved.
        QVERIFY(took < milliseconds(500));
        QVERIFY(fixture.messages.shown().empty());
        QVERIFY(std::filesystem::exists(fixture.jobFile()));
        QCOMPARE(fixture.choices.Device_IP_Address, std::string("127.0.0.1"));
    }

    void updaterStartsInTheCurrentFolderWithoutArguments()
    {
        StubUpdaterFixture fixture;
        const std::filesystem::path seen = fixture.folder / "seen.txt";
        fixture.writeUpdater("echo \"$# $(pwd)\" > '" + seen.string() + "'");
        fixture.update();
        // $# is the argument count and pwd the working folder, so "0 " followed by this process's
        // folder is expected.
        QCOMPARE(readFile(seen), "0 " + std::filesystem::current_path().string() + "\n");
    }

    void windowsArePaintedButTakeNoInputWhileTheUpdaterRuns()
    {
        StubUpdaterFixture fixture;
        DeviceUpdateDialog& dialog = *fixture.dialog;
        fixture.writeUpdater("sleep 1");
        PaintCounter painted;
        dialog.installEventFilter(&painted);
        bool timerRan = false;
        // Fires 300 ms into the one-second wait, so the lambda running at all shows that events
        // are handled during the wait; the key and the click sent here must be dropped.
        QTimer::singleShot(300, &dialog, [&] {
            timerRan = true;
            painted.paints = 0;
            dialog.update();
            QTest::keyClicks(dialog.E_IP1, QStringLiteral("9"));
            QTest::mouseClick(dialog.Btn_Cancel, Qt::LeftButton);
        });

        fixture.update();
        // Delivers anything still queued from the wait before the checks run.
        QCoreApplication::processEvents();

        QVERIFY(timerRan);
        QVERIFY(painted.paints > 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.E_IP1->text(), QStringLiteral("127"));
        // The same click that was ignored during the wait now closes the dialog.
        QTest::mouseClick(dialog.Btn_Cancel, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
};

} // namespace cfq::test

QTEST_MAIN(cfq::test::DeviceUpdateStartProgramTest)
#include "DeviceUpdateStartProgramTest.moc"
