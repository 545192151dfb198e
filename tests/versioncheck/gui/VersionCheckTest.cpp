/*
 * Tests VersionCheck end to end against a LocalHttpServer on loopback. The tests cover the exact
 * request bytes, the answer reported for each kind of reply, and a reply with a Content-Length
 * that ends without the server closing. Closed ports, silent servers and addresses that are not
 * http URLs must all count as no newer version. check() runs one check and waits for its callback;
 * the last test shows that no callback reaches a context that has been destroyed.
 */
#include "versioncheck/gui/VersionCheck.h"

#include "support/LocalHttpServer.h"

#include <QElapsedTimer>
#include <QTest>
#include <optional>

using namespace std::chrono_literals;

namespace cfq {

class VersionCheckTest : public QObject
{
    Q_OBJECT

  private:
    // Runs one check against the server and waits for its answer.
    std::optional<bool> check(const QString& server, std::chrono::milliseconds timeout = 5s)
    {
        VersionCheck versionCheck(server.toStdString(), timeout, nullptr);
        std::optional<bool> answer;
        // Check_Version returns before the answer arrives; the callback later runs through this
        // test object as its context.
        versionCheck.Check_Version(this, [&answer](bool newer) { answer = newer; });
        // QTRY_VERIFY returns from the enclosing function when it fails, so it has to sit in a
        // lambda returning void inside this function that returns a value.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000); }();
        // Still empty if no answer came within 10 s.
        return answer;
    }

  private slots:
    void sendsAnHttp10GetWithTheExpectedHeaders()
    {
        test::LocalHttpServer server(test::LocalHttpServer::okReply("VER. 1.002\r\n"));
        QCOMPARE(check(server.url()), std::optional<bool>(true));
        // The server is not on port 80, so the Host line must carry the port.
        const QByteArray expected =
            "GET /home/download/GetversionSW.asp?nomesw=CFQ4410 HTTP/1.0\r\n"
            "Host: 127.0.0.1:" +
            QByteArray::number(server.port()) +
            "\r\n"
            "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
            "\r\n";
        QCOMPARE(server.request(), expected);
    }

    void answersFromTheReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("newer");
        QTest::newRow("same version") << test::LocalHttpServer::okReply("VER. 1.001") << false;
        QTest::newRow("no version") << test::LocalHttpServer::okReply("VER. 0.000") << false;
        QTest::newRow("lower case, blank lines")
            << test::LocalHttpServer::okReply("\r\n\r\nver. 1.002\r\n") << true;
        QTest::newRow("error status") << QByteArray("HTTP/1.1 404 Not Found\r\n\r\nVER. 1.002") << false;
        QTest::newRow("no HTTP reply") << QByteArray("VER. 1.002\r\n\r\n") << false;
        // The padding pushes the reply past 70000 bytes, and then even a newer version counts as
        // no answer.
        QTest::newRow("oversized reply")
            << test::LocalHttpServer::okReply("VER. 1.002" + QByteArray(70000, ' ')) << false;
    }

    void answersFromTheReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, newer);
        test::LocalHttpServer server(reply);
        QCOMPARE(check(server.url()), std::optional<bool>(newer));
    }

    void aReplyOfAGivenLengthEndsWithoutTheServerClosing()
    {
        // The server never closes the connection, so an answer well inside the 3 s time-out shows
        // that the check stops reading at the 10 declared bytes.
        test::LocalHttpServer server("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nVER. 1.002",
                                     test::LocalHttpServer::Closing::Never);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(check(server.url(), 3s), std::optional<bool>(true));
        QVERIFY(clock.elapsed() < 2000);
    }

    void aClosedPortIsNoNewerVersion()
    {
        QCOMPARE(check(test::LocalHttpServer::closedPortUrl()), std::optional<bool>(false));
    }

    void aSilentServerTimesOutAsNoNewerVersion()
    {
        // The server sends nothing and keeps the connection open, so the answer can only come from
        // the 300 ms time-out; one connection means there was no retry.
        test::LocalHttpServer server(QByteArray(), test::LocalHttpServer::Closing::Never);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(check(server.url(), 300ms), std::optional<bool>(false));
        QVERIFY(clock.elapsed() >= 300);
        QCOMPARE(server.connections(), 1);
    }

    void aServerAddressThatIsNoHttpUrlIsNoNewerVersion()
    {
        // A scheme other than http and an empty address both give false instead of no answer.
        QCOMPARE(check(QStringLiteral("ftp://127.0.0.1:21")), std::optional<bool>(false));
        QCOMPARE(check(QString()), std::optional<bool>(false));
    }

    void noAnswerReachesAContextThatIsGone()
    {
        test::LocalHttpServer server(test::LocalHttpServer::okReply("VER. 1.002"));
        VersionCheck versionCheck(server.url().toStdString(), 5s, nullptr);
        bool answered = false;
        auto context = std::make_unique<QObject>();
        versionCheck.Check_Version(context.get(), [&answered](bool) { answered = true; });
        // The context is destroyed right after the check starts; the test waits until the server
        // has the connection, then gives the reply 200 ms to arrive.
        context.reset();
        QTRY_COMPARE(server.connections(), 1);
        QTest::qWait(200);
        QVERIFY(!answered);
    }
};

} // namespace cfq

QTEST_MAIN(cfq::VersionCheckTest)
#include "VersionCheckTest.moc"
