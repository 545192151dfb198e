#include "app/AppSettings.h"
#include "app/AppState.h"
#include "app/MainWindow.h"
#include "deviceimage/DeviceMemory.h"
#include "platform/IcmpSocketPosix.h"
#include "projects/Projects.h"
#include "support/DeviceSimulator.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"
#include "update/gui/DeviceUpdateDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <unistd.h>

namespace cfq::test {
namespace {

// Fills size bytes with a pattern that depends on step, so the three files differ from one
// another. The i / 251 term raises every byte by one after each 251 bytes, so the pattern does not
// simply repeat every 256 bytes. Example: with step 3, byte 251 is (753 + 1) & 0xFF = 242.
std::string patterned(std::size_t size, unsigned step)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * step + i / 251) & 0xFF);
    return bytes;
}

} // namespace

class UpdateFlowTest : public QObject
{
    Q_OBJECT

  private slots:
    void updateDeviceWritesTheImagesIntoTheDeviceAndRemembersItsAddress()
    {
        // The test needs an ICMP socket; one is opened only to see whether the system allows it,
        // and it is closed at once.
        if (Result<IcmpSocket> opened = openIcmpSocket(); !opened)
            QSKIP(qPrintable(QStringLiteral("no ICMP socket on this system: ") +
                             QString::fromStdString(opened.error())));
        else
            ::close(opened.value().descriptor);

        TempDir work;
        const DeviceSimulator device(work / "device.img");
        // The variables are set before the update runs and removed at the end; they pass the job
        // file path in the temporary folder and the simulator's port.
        qputenv("CFQ_JOB_FILE", QByteArray::fromStdString((work / "Ethernet_Update.xml").string()));
        qputenv("CFQ_BOOT_PORT", QByteArray::number(device.port()));
        // The updater reports on the console: a window of a failed update
        // would wait for a user.
        qputenv("CFQ_UPDATER_CONSOLE", "1");

        AppState state;
        state.folders.programDir = toolsFolder();
        RecordingMessages messages;
        // The window sets up its folders under work, so Projects_Dir and Master_Dir are used only
        // after this line.
        auto* mainWindow = new MainWindow(state, Services{messages, [](const std::string&) {}}, work.path());
        // createProject returns a false value on success, hence the negation.
        QVERIFY(!createProject(state.project, state.folders.Projects_Dir, "Line4"));
        writeFile(state.folders.Master_Dir / "SimQ4410.sim", patterned(3000, 7));
        writeFile(state.project.Project_Path / "bin" / "bank1.bin", patterned(2048, 3));
        writeFile(state.project.Project_Path / "bin" / "bank2.bin", patterned(16557 + 120, 5));

        int formType = -1;
        whenModalShown([&formType](QWidget* modal) {
            auto* boot = qobject_cast<DeviceUpdateDialog*>(modal);
            QVERIFY(boot);
            // Form_Type is copied out and checked after the modal loop ends, because a failing
            // QVERIFY here returns only from the lambda.
            formType = boot->Form_Type;
            boot->E_IP1->setText(QStringLiteral("127"));
            boot->E_IP2->setText(QStringLiteral("0"));
            boot->E_IP3->setText(QStringLiteral("0"));
            boot->E_IP4->setText(QStringLiteral("1"));
            boot->CB_Update_Options->setCurrentIndex(0);
            QTest::mouseClick(boot->Btn_Update, Qt::LeftButton);
            QTest::mouseClick(boot->Btn_Cancel, Qt::LeftButton);
        });
        mainWindow->show();
        QTest::mouseClick(child<QPushButton>(mainWindow, "Btn_CreateBin"), Qt::LeftButton);

        QCOMPARE(formType, 1);
        // No message was shown, so no step reported an error.
        QVERIFY(messages.shown().empty());
        QCOMPARE(state.update.Device_IP_Address, std::string("127.0.0.1"));
        const std::string bank1 = readFile(state.project.Project_Path / "bin" / "bank1.bin");
        const std::string bank2 = readFile(state.project.Project_Path / "bin" / "bank2.bin");
        // Each file must be found in the device memory, at its own address and with its full
        // length.
        QVERIFY(device.memory(device::kParameterImageAddress, bank1.size()) == bank1);
        QVERIFY(device.memory(device::kProcessDataBase, bank2.size()) == bank2);
        QVERIFY(device.memory(0x8000, 3000) == patterned(3000, 7));

        mainWindow->close();
        // The window is closed and deleted before the settings are read again, as at a restart.
        delete mainWindow;
        AppState restarted;
        // Only Exe_Dir is set; readSettings needs just that to find the settings written under
        // work.
        restarted.folders.Exe_Dir = work.path();
        readSettings(restarted);
        QCOMPARE(restarted.update.Device_IP_Address, std::string("127.0.0.1"));

        qunsetenv("CFQ_JOB_FILE");
        qunsetenv("CFQ_BOOT_PORT");
        qunsetenv("CFQ_UPDATER_CONSOLE");
    }
};

} // namespace cfq::test

QTEST_MAIN(cfq::test::UpdateFlowTest)
#include "UpdateFlowTest.moc"
