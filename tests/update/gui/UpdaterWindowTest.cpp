/*
 * Tests the updater window while it follows a BackgroundUpdate running on its worker. Each test
 * writes a job with one firmware file and two images into a temporary folder, points the run at a
 * loopback UDP port, starts it, and polls the window's exit code. Code 0 is a finished update: the
 * window shows every operation with its bytes and closes by itself. Code 1 is a refused job: the
 * problems are listed and the window stays open until Close is clicked. Code 2 is a device that
 * fails: the failing operation is marked and the window waits for the user. DeviceSimulator plays
 * an answering device, and SilentPort plays one that never answers.
 */
#include "UpdaterWindow.h"

#include "BackgroundUpdate.h"
#include "BootLink.h"
#include "deviceimage/DeviceMemory.h"
#include "files/Xml.h"
#include "support/DeviceSimulator.h"
#include "support/TempDir.h"
#include "update/UpdaterJob.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cfq::test {
namespace {

using cfqtools::BackgroundUpdate;
using cfqtools::UpdaterWindow;

// The tests wait three times this delay to show that a refused or failed run does not close the
// window by itself.
constexpr std::chrono::milliseconds kCloseDelay{100};
// Longer than the updater's tries at a device that does not answer.
constexpr int kUpdateBound = 20000;

std::string filled(std::size_t size, char byte)
{
    return std::string(size, byte);
}

// A job of firmware and both images for a device on loopback, with read back.
struct UpdateFolder
{
    UpdateFolder()
    {
        // The sizes set the chunk counts: 3000 is 5 full 512-byte chunks plus 440 bytes, 2048 is
        // exactly 4, and 16968 is 33 full chunks plus 72 bytes.
        writeFile(folder / "MASTER" / "SimQ4410.sim", filled(3000, 'f'));
        writeFile(folder / "PROJECTS" / "Line4" / "bin" / "bank1.bin", filled(2048, 'p'));
        writeFile(folder / "PROJECTS" / "Line4" / "bin" / "bank2.bin", filled(16968, 'd'));
        const UpdaterJob job{"127.0.0.1", 0, true, folder / "MASTER", folder / "PROJECTS" / "Line4"};
        // Each test checks jobWritten first, so a failed save is not mistaken for a fault of the
        // window.
        jobWritten = xml::save(*buildUpdaterJob(job), updaterJobFile(folder.path())).ok();
    }

    cfqtools::UpdateRequest request(std::uint16_t port) const
    {
        // The port travels as text next to the path of the job file.
        return {updaterJobFile(folder.path()), std::to_string(port)};
    }

    TempDir folder;
    bool jobWritten = false;
};

// A loopback port that takes datagrams and never answers.
class SilentPort
{
  public:
    // Port 0 lets the system choose a free loopback port, which getsockname then reads back. The
    // socket is never read, so no datagram is ever answered.
    SilentPort() : m_socket(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(m_socket); }
    // Copying is deleted so that only one destructor closes the descriptor.
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    std::uint16_t port() const { return m_port; }

  private:
    int m_socket;
    std::uint16_t m_port = 0;
};

// Returns one column's texts in row order, which the tests compare with the order of the job's
// operations.
QStringList column(const QTreeWidget* tree, int index)
{
    QStringList texts;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        texts.append(tree->topLevelItem(row)->text(index));
    return texts;
}

} // namespace

class UpdaterWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    void aDoneUpdateShowsEachOperationWithItsBytesAndClosesByItself()
    {
        UpdateFolder update;
        QVERIFY(update.jobWritten);
        const DeviceSimulator device(update.folder / "device.img");
        UpdaterWindow window(kCloseDelay);
        BackgroundUpdate run(update.request(device.port()));
        // The window follows the worker before start, so it misses no signal.
        window.follow(run.worker());
        // What the window's thread receives, in the order it arrives.
        QList<std::pair<bool, qint64>> progress;
        // Because the window is the context object, the lambda runs in the window's thread.
        connect(&run.worker(), &cfqtools::UpdateWorker::operationProgressed, &window,
                [&progress](bool readingBack, qint64 done) {
                    progress.append({readingBack, done});
                });
        window.show();
        run.start();

        // kUpdateBound gives the full write and read back time to finish before the poll gives up.
        QTRY_COMPARE_WITH_TIMEOUT(window.exitCode(), 0, kUpdateBound);
        QCOMPARE(window.L_Device->text(), QStringLiteral("Updating the device at 127.0.0.1"));
        QCOMPARE(column(window.TV_Operations, 0),
                 (QStringList{QStringLiteral("SimQ4410.sim"), QStringLiteral("bank1.bin"),
                              QStringLiteral("bank2.bin")}));
        QCOMPARE(column(window.TV_Operations, 1),
                 (QStringList{QStringLiteral("0x00008000"), QStringLiteral("0x00007000"),
                              QStringLiteral("0x00080000")}));
        QCOMPARE(column(window.TV_Operations, 2),
                 (QStringList{QStringLiteral("done"), QStringLiteral("done"), QStringLiteral("done")}));
        QCOMPARE(window.L_Operation->text(), QStringLiteral("Operation 3 of 3: bank2.bin to 0x00080000"));
        // The bar reflects the last operation, bank2.bin, read back in full.
        QCOMPARE(window.PB_Bytes->maximum(), 16968);
        QCOMPARE(window.PB_Bytes->value(), 16968);
        QCOMPARE(window.L_Bytes->text(), QStringLiteral("16968 of 16968 bytes read back"));
        QCOMPARE(window.L_Outcome->text(), QStringLiteral("Done: every file is in the device."));
        QVERIFY(window.E_Details->isHidden());
        // 3000 bytes in 6 chunks, 2048 in 4, 16968 in 34; each written and read back.
        QCOMPARE(progress.size(), 2 * 44);
        // The first report is the write (false) of the first 512-byte chunk.
        QVERIFY(progress.first() == std::make_pair(false, qint64(cfqtools::kChunkSize)));
        QVERIFY(progress.last() == std::make_pair(true, qint64(16968)));

        QTRY_VERIFY(!window.isVisible());
        // The device's memory at kProcessDataBase must now hold bank2.bin byte for byte.
        QVERIFY(device.memory(device::kProcessDataBase, 16968) == filled(16968, 'd'));
    }

    void aRefusedJobStaysOpenWithItsProblemsUntilClosed()
    {
        UpdateFolder update;
        QVERIFY(update.jobWritten);
        // With bank1.bin gone, operation 2 cannot be read, so the job is refused before anything
        // is sent.
        std::filesystem::remove(update.folder / "PROJECTS" / "Line4" / "bin" / "bank1.bin");
        const DeviceSimulator device(update.folder / "device.img");
        UpdaterWindow window(kCloseDelay);
        BackgroundUpdate run(update.request(device.port()));
        window.follow(run.worker());
        window.show();
        run.start();

        QTRY_COMPARE(window.exitCode(), 1);
        QCOMPARE(window.L_Outcome->text(), QStringLiteral("The job was refused."));
        QVERIFY(window.E_Details->isVisible());
        QVERIFY2(window.E_Details->toPlainText().contains(QStringLiteral("operation 2: file ")) &&
                     window.E_Details->toPlainText().contains(QStringLiteral("bank1.bin cannot be read")),
                 qPrintable(window.E_Details->toPlainText()));
        QCOMPARE(window.L_Device->text(), QStringLiteral("Nothing was sent to the device."));
        // A refused job never reaches the device, so there is no operation list to show.
        QVERIFY(window.TV_Operations->isHidden());
        QTest::qWait(3 * kCloseDelay.count());
        QVERIFY2(window.isVisible(), "a refused job closed by itself");

        QVERIFY(window.Btn_Close->isEnabled());
        QTest::mouseClick(window.Btn_Close, Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    void aDeviceThatFailsIsShownAtItsOperationAndTheWindowWaitsForTheUser()
    {
        UpdateFolder update;
        QVERIFY(update.jobWritten);
        const SilentPort device;
        UpdaterWindow window(kCloseDelay);
        BackgroundUpdate run(update.request(device.port()));
        window.follow(run.worker());
        window.show();
        run.start();
        // While the run is going, close() must be refused and the Close button disabled.
        QVERIFY2(!window.close(), "the window closed while the update ran");
        QVERIFY(!window.Btn_Close->isEnabled());

        // The silent port makes the first operation fail; the two after it never start, and none
        // of its 3000 bytes count as written.
        QTRY_COMPARE_WITH_TIMEOUT(window.exitCode(), 2, kUpdateBound);
        QCOMPARE(
            column(window.TV_Operations, 2),
            (QStringList{QStringLiteral("failed"), QStringLiteral("waiting"), QStringLiteral("waiting")}));
        QCOMPARE(window.L_Bytes->text(), QStringLiteral("0 of 3000 bytes written"));
        QCOMPARE(window.L_Outcome->text(), QStringLiteral("The device failed."));
        QCOMPARE(window.E_Details->toPlainText(), QStringLiteral("SimQ4410.sim: the device does not answer"));
        QTest::qWait(3 * kCloseDelay.count());
        QVERIFY2(window.isVisible(), "a failed update closed by itself");

        // Once the run has failed, closing the window is allowed.
        QVERIFY(window.close());
    }
};

} // namespace cfq::test

QTEST_MAIN(cfq::test::UpdaterWindowTest)
#include "UpdaterWindowTest.moc"
