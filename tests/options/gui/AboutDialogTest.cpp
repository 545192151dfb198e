/*
 * Opens the main window on a temporary folder holding an Italian language file and a settings file
 * that names it, so the window loads that language. It then presses the info button and inspects
 * the modal About dialog from a callback. The callback checks the fixed title, size, label texts
 * and picture, then clicks both the picture and the link label. Finally it closes the dialog. The
 * injected opener records both page requests instead of opening anything.
 */
#include "app/AppState.h"
#include "app/MainWindow.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace cfq {

using test::child;

class AboutDialogTest : public QObject
{
    Q_OBJECT

  private slots:
    void showsTheFixedTextsAndOpensTheHomePage()
    {
        test::TempDir dir;
        test::writeFile(dir / "LANGUAGE" / "Italiano.lng", "STR13 = Opzioni\n");
        test::writeFile(dir / "Mavrel.xml",
                        "<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
        test::RecordingMessages messages;
        std::vector<std::string> opened;
        AppState state;
        MainWindow main(
            state,
            {messages, [&opened](const std::string& url) { opened.push_back(url); }, "http://127.0.0.1:1"},
            dir.path());
        // Entry 13 shows the language named in the settings file was applied while the window was
        // built.
        QCOMPARE(state.Text_Table[13], std::string("Opzioni"));

        bool checked = false;
        // The checks run inside this callback while the dialog is open. The button click below
        // returns only after the dialog is closed.
        test::whenModalShown([&checked](QWidget* about) {
            QCOMPARE(about->windowTitle(), QStringLiteral("About..."));
            QCOMPARE(about->size(), QSize(425, 148));
            const std::pair<const char*, QString> texts[] = {
                {"Label1", QStringLiteral("Software Mavrel ")},
                {"Label2", QStringLiteral("EtherCAT Slave / Serial - Converter")},
                {"Label3", QStringLiteral("Software Code : ")},
                {"Label9", QStringLiteral("CFQ4410")},
                {"Label5", QStringLiteral("Version :")},
                {"Label10", QStringLiteral("1.001")},
                {"Label6", QStringLiteral("Document Code :")},
                {"Label12", QStringLiteral("MAQ4410")},
                {"Label4", QStringLiteral("www.varnicco.example")},
            };
            // Each label is found by object name and must show its fixed text.
            for (const auto& [name, text] : texts)
                QCOMPARE(child<QLabel>(about, name)->text(), text);
            QVERIFY(!child<QLabel>(about, "Image2")->pixmap().isNull());
            QTest::mouseClick(child<QLabel>(about, "Image2"), Qt::LeftButton);
            // Both the picture and the link label ask for the same home page, so opened ends with
            // two equal entries.
            QTest::mouseClick(child<QLabel>(about, "Label4"), Qt::LeftButton);
            checked = true;
            // Closing the dialog from inside the callback lets the click below return.
            child<QPushButton>(about, "LbButton1")->click();
        });
        child<QPushButton>(&main, "Btn_Info")->click();
        // Proves the callback ran, so its checks were not skipped.
        QVERIFY(checked);
        QCOMPARE(opened, (std::vector<std::string>(
                             2, "http://www.varnicco.example/HOME/default.asp?frompg=CFQ4410")));
    }
};

} // namespace cfq

// QTEST_MAIN creates the QApplication and runs the slot, and the .moc include builds the Q_OBJECT
// class declared in this file.
QTEST_MAIN(cfq::AboutDialogTest)
#include "AboutDialogTest.moc"
