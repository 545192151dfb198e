/*
 * Drives the main window's periodic version check through one shared window. The slots run in
 * declaration order, and each relies on the state the one before it left. Settings with Internet
 * and updates switched on are written before the window is built, so the timer runs from the start
 * at 60 s. A tick asks the local server, shows or hides the link according to the version in the
 * reply, and restarts the timer at two hours. Confirming the options keeps the countdown running,
 * and switching updates off during a request leaves the timer stopped.
 */
#include "app/AppSettings.h"
#include "app/AppState.h"
#include "app/MainWindow.h"
#include "support/GuiTestSupport.h"
#include "support/LocalHttpServer.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace cfq {

using test::child;

// The periodic version check of the main window.
class UpdateTimerTest : public QObject
{
    Q_OBJECT

  private:
    test::TempDir m_dir;
    // Replies with a version that shows the link, until aTickWithoutANewerVersionHidesTheLink
    // replaces the reply.
    test::LocalHttpServer m_server{test::LocalHttpServer::okReply("VER. 1.002")};
    test::RecordingMessages m_messages;
    // Every URL the window asks to open is recorded here instead of being opened.
    std::vector<std::string> m_opened;
    AppState m_state;
    std::unique_ptr<MainWindow> m_main;

    QLabel* link() const { return child<QLabel>(m_main.get(), "LL_Update"); }

  private slots:
    void initTestCase()
    {
        // This separate AppState exists only to write the settings into m_dir; m_state is filled
        // by the window from that file.
        AppState stored;
        stored.folders.Exe_Dir = m_dir.path();
        stored.options.Enable_Internet = stored.options.Enable_Update = true;
        QVERIFY(writeSettings(stored));
        Services services{m_messages, [this](const std::string& url) { m_opened.push_back(url); },
                          m_server.url().toStdString()};
        m_main = std::make_unique<MainWindow>(m_state, services, m_dir.path());
    }

    void cleanupTestCase() { m_main.reset(); }

    void runsFromTheStartWhenBothOptionsAreStored()
    {
        QVERIFY(m_main->Timer_Update->isActive());
        // 60000 ms, so the first check comes one minute after the start.
        QCOMPARE(m_main->Timer_Update->interval(), 60000);
        QVERIFY(link()->isHidden());
    }

    void aTickReportingANewerVersionShowsTheLink()
    {
        m_main->Timer_UpdateTimer();
        // The timer is stopped while a request is pending and runs again once the reply is
        // handled, hence the waits.
        QVERIFY(!m_main->Timer_Update->isActive());
        QTRY_VERIFY(!link()->isHidden());
        QVERIFY(
            link()->text().contains(QStringLiteral("New Version Available. Click Here for more Details")));
        QVERIFY(link()->text().contains(
            QStringLiteral("href=\"http://www.varnicco.example/Home/download/download.asp#DVQ4410\"")));
        QVERIFY(m_main->Timer_Update->isActive());
        // After a reply the interval becomes 7200000 ms, which is two hours.
        QCOMPARE(m_main->Timer_Update->interval(), 7200000);
        // Exactly one request has reached the server so far.
        QCOMPARE(m_server.connections(), 1);

        // Activating the link goes through the opener passed in Services, which records the URL in
        // m_opened.
        emit link()->linkActivated(
            QStringLiteral("http://www.varnicco.example/Home/download/download.asp#DVQ4410"));
        QCOMPARE(m_opened,
                 std::vector<std::string>{"http://www.varnicco.example/Home/download/download.asp#DVQ4410"});
    }

    void aTickWithoutANewerVersionHidesTheLink()
    {
        // This reply does not show the link, so the link must hide again.
        m_server.setReply(test::LocalHttpServer::okReply("VER. 1.001"));
        m_main->Timer_UpdateTimer();
        QTRY_VERIFY(link()->isHidden());
        QTRY_VERIFY(m_main->Timer_Update->isActive());
        QCOMPARE(m_main->Timer_Update->interval(), 7200000);
    }

    void optionsConfirmedAgainKeepTheRunningCountdown()
    {
        QVERIFY(m_main->Timer_Update->isActive());
        // remainingTime is taken before the 50 ms wait, so a restarted timer would show more time
        // left than before; only a countdown that kept running shows less.
        const int remaining = m_main->Timer_Update->remainingTime();
        QTest::qWait(50);
        test::whenModalShown([](QWidget* options) {
            QTest::mouseClick(child<QPushButton>(options, "Btn_OK"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(m_main.get(), "Btn_Opz"), Qt::LeftButton);
        QVERIFY(m_main->Timer_Update->isActive());
        QVERIFY(m_main->Timer_Update->remainingTime() < remaining);
    }

    void optionsSwitchedOffWhileTheServerIsAskedKeepTheTimerOff()
    {
        const int asked = m_server.connections();
        m_main->Timer_UpdateTimer();
        // Updates are switched off after the request is sent but before its reply arrives, so the
        // reply must not restart the timer.
        m_state.options.Enable_Update = false;
        QTRY_COMPARE(m_server.connections(), asked + 1);
        // This gives the reply time to be handled before the timer is checked.
        QTest::qWait(100);
        QVERIFY(!m_main->Timer_Update->isActive());
    }
};

} // namespace cfq

QTEST_MAIN(cfq::UpdateTimerTest)
#include "UpdateTimerTest.moc"
