/*
 * Drives MainWindow directly over a fresh temporary program folder for each test, with
 * RecordingMessages as the message service: it records every box and answers questions and file
 * dialogs from answers queued beforehand. The configurator's own modal windows are handled by
 * callbacks set with whenModalShown before the click that opens them. The tests cover layout, the
 * need for an open project, the new and open dialogs, language change, restart, ESI and report
 * writing, the status line, the update step and the maker link.
 */
#include "app/MainWindow.h"

#include "app/AppState.h"
#include "i18n/Language.h"
#include "i18n/TextTable.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"
#include "widgets/StatusLine.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <utility>

namespace cfq {

using test::child;
using Kind = test::RecordingMessages::Kind;

class MainWindowTest : public QObject
{
    Q_OBJECT

  private:
    // Each test gets a new dir in init; cleanup drops the window before the dir it works in.
    std::unique_ptr<test::TempDir> dir;
    std::unique_ptr<AppState> state;
    std::unique_ptr<test::RecordingMessages> messages;
    std::unique_ptr<MainWindow> window;
    // Collects every link the window asks to open; cleared in init.
    std::vector<std::string> openedUrls;

    void startWindow()
    {
        // The old window is destroyed before the state and messages it was built with are
        // replaced.
        window.reset();
        state = std::make_unique<AppState>();
        messages = std::make_unique<test::RecordingMessages>();
        // versionServer keeps its default; dir is kept across calls, so a restarted window finds
        // what the previous one left there.
        Services services{*messages, [this](const std::string& url) { openedUrls.push_back(url); }};
        window = std::make_unique<MainWindow>(*state, services, dir->path());
    }

    QString labelText(const char* name) { return child<QLabel>(window.get(), name)->text(); }

    void createProjectThroughDialog(const QString& name)
    {
        // Types the name into E_New_Proj and presses Return in the dialog, which creates and opens
        // the project.
        test::whenModalShown([name](QWidget* modal) {
            auto* field = child<QLineEdit>(modal, "E_New_Proj");
            QTest::keyClicks(field, name);
            QTest::keyClick(field, Qt::Key_Return);
        });
        child<QPushButton>(window.get(), "Btn_New")->click();
    }

  private slots:
    void init()
    {
        dir = std::make_unique<test::TempDir>();
        openedUrls.clear();
        startWindow();
    }

    void cleanup()
    {
        window.reset();
        dir.reset();
    }

    void layoutFollowsTheStepGrid()
    {
        // Fixed geometry values; a layout change must update them here.
        QCOMPARE(window->size(), QSize(694, 440));
        QCOMPARE(child<QPushButton>(window.get(), "Btn_CreateBin")->geometry(), QRect(80, 288, 170, 36));
        QCOMPARE(child<QPushButton>(window.get(), "Btn_EtherCAT_Set_Access")->geometry(),
                 QRect(258, 200, 170, 36));
        QCOMPARE(child<QPushButton>(window.get(), "Btn_Close")->geometry(), QRect(632, 8, 50, 50));
        QVERIFY(!child<QLabel>(window.get(), "LL_Update")->isVisible());
        QVERIFY(!window->Timer_Update->isActive());
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("VarnicCo - Configurator CFQ4410 - EtherCAT Slave / Serial "));
        QCOMPARE(child<QPushButton>(window.get(), "Btn_EtherCAT_ESI_File")->text(),
                 QStringLiteral("EtherCAT ESI File"));
    }

    void stepsNeedAnOpenProject_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name : {"Btn_Prm_Gen", "Btn_EtherCAT_Set_Group", "Btn_EtherCAT_Set_Access",
                                 "Btn_EtherCAT_ESI_File", "Btn_CreateBin"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void stepsNeedAnOpenProject()
    {
        QFETCH(QString, button);
        // With no project open, each step reports exactly one error and leaves no modal window
        // open.
        window->findChild<QPushButton*>(button)->click();
        const auto shown = messages->takeShown();
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].kind, Kind::Error);
        QCOMPARE(shown[0].text, std::string("Error! Project not Valid"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void etherCATStepsOpenTheirEditors()
    {
        // A project must be open before the editors open; each editor is recognised by its object
        // name and cancelled.
        createProjectThroughDialog(QStringLiteral("Line"));
        for (const auto& [button, editor] : {std::pair{"Btn_EtherCAT_Set_Group", "TFEtherCATSlave_Group"},
                                             std::pair{"Btn_EtherCAT_Set_Access", "TFEtherCATSlave"}}) {
            QString shown;
            test::whenModalShown([&shown](QWidget* modal) {
                shown = modal->objectName();
                child<QPushButton>(modal, "Btn_Cancel")->click();
            });
            child<QPushButton>(window.get(), button)->click();
            QCOMPARE(shown, QString::fromLatin1(editor));
        }
        QVERIFY(messages->takeShown().empty());
    }

    void labelsShowTheActiveConfiguration()
    {
        QCOMPARE(labelText("L_Name_Conf"), QStringLiteral("None Configuration Opened "));
        QCOMPARE(labelText("L_Name_Conf_L2"),
                 QStringLiteral("Use Step1 to open or create new configuration"));

        // The name is shown as typed, never read as HTML (an entity, as "<"
        // and ">" are no characters of a Windows folder name).
        createProjectThroughDialog(QStringLiteral("Plant &amp; 4"));
        QCOMPARE(labelText("L_Name_Conf"), QStringLiteral("Opened Configuration of the Converter : "));
        QCOMPARE(labelText("L_Name_Conf_L2"), QStringLiteral("Plant &amp; 4"));
        QCOMPARE(child<QLabel>(window.get(), "L_Name_Conf_L2")->textFormat(), Qt::PlainText);
        // The project folder is created under PROJECTS with the name as typed, including its bin
        // subfolder.
        QVERIFY(std::filesystem::is_directory(dir->path() / "PROJECTS" / "Plant &amp; 4" / "bin"));
        QVERIFY(messages->takeShown().empty());
    }

    void newProjectDialogReportsRefusedNames()
    {
        test::whenModalShown([](QWidget* modal) {
            // Return with an empty name records an error; the zero-delay timer runs after that,
            // checks the dialog is still open, then cancels it so the click returns.
            QTest::keyClick(child<QLineEdit>(modal, "E_New_Proj"), Qt::Key_Return);
            QTimer::singleShot(0, modal, [modal] {
                QVERIFY(modal->isVisible());
                child<QPushButton>(modal, "Btn_Cancel")->click();
            });
        });
        child<QPushButton>(window.get(), "Btn_New")->click();
        const auto shown = messages->takeShown();
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].text, std::string("Error! Name Project is not valid"));
        QVERIFY(!state->project.isOpen());
    }

    void openDialogPreselectsTheOpenProjectIgnoringCase()
    {
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            std::filesystem::create_directories(dir->path() / "PROJECTS" / name);
        // The open project is named in lower case while its folder is "Beta"; the list preselects
        // it ignoring case, and opening takes the folder's spelling.
        state->project.Project_Name = "beta";
        state->project.Project_Path = dir->path() / "PROJECTS" / "beta";
        QString preselected;
        test::whenModalShown([&preselected](QWidget* modal) {
            preselected = child<QListWidget>(modal, "ListBox1")->currentItem()->text();
            child<QPushButton>(modal, "Btn_OK")->click();
        });
        child<QPushButton>(window.get(), "Btn_Open")->click();
        QCOMPARE(preselected, QStringLiteral("Beta"));
        QCOMPARE(state->project.Project_Name, std::string("Beta"));
        QCOMPARE(labelText("L_Name_Conf_L2"), QStringLiteral("Beta"));
    }

    void openingAnEmptyListOpensNoProject()
    {
        // Deleting the open project's folder leaves the open dialog with an empty list; pressing
        // OK then must close the project and restore the labels shown when none is open.
        createProjectThroughDialog(QStringLiteral("Only"));
        std::filesystem::remove_all(dir->path() / "PROJECTS" / "Only");
        test::whenModalShown([](QWidget* modal) { child<QPushButton>(modal, "Btn_OK")->click(); });
        child<QPushButton>(window.get(), "Btn_Open")->click();
        QVERIFY(!state->project.isOpen());
        QCOMPARE(labelText("L_Name_Conf"), QStringLiteral("None Configuration Opened "));
        QCOMPARE(labelText("L_Name_Conf_L2"),
                 QStringLiteral("Use Step1 to open or create new configuration"));
    }

    void languageChangeReachesEveryWindow()
    {
        // A small language file with only the indices this test reads; loadLanguage fills
        // Text_Table and Change_Language must pass it to the main window and to TFNew_Project and
        // TFOpenConf.
        test::writeFile(dir->path() / "LANGUAGE" / "Test.lng",
                        "STR0 = Inizio\nSTR15 = Nuova\nSTR22 = \xC2\xB6\nSTR9 = Nessuna\nSTR100 = Crea\n"
                        "STR102 = Nome\nSTR200 = Apri\nSTR205 = Elenco\n");
        state->options.Language_Name = "Test";
        loadLanguage(state->Text_Table, state->folders.Language_Dir, state->options.Language_Name);
        window->Change_Language();
        QCOMPARE(labelText("L_Begin"), QStringLiteral("Inizio"));
        QCOMPARE(child<QPushButton>(window.get(), "Btn_New")->text(), QStringLiteral("Nuova"));
        // With this file Btn_New has no tooltip; the English tooltip comes back below.
        QCOMPARE(child<QPushButton>(window.get(), "Btn_New")->toolTip(), QString());
        QCOMPARE(labelText("L_Name_Conf"), QStringLiteral("Nessuna"));
        QWidget* newProject = window->findChild<QWidget*>(QStringLiteral("TFNew_Project"));
        QWidget* openConf = window->findChild<QWidget*>(QStringLiteral("TFOpenConf"));
        QCOMPARE(newProject->windowTitle(), QStringLiteral("Crea"));
        QCOMPARE(child<QLabel>(newProject, "Label1")->text(), QStringLiteral("Nome"));
        QCOMPARE(openConf->windowTitle(), QStringLiteral("Apri"));
        QCOMPARE(child<QListWidget>(openConf, "ListBox1")->toolTip(), QStringLiteral("Elenco"));

        // Switching back checks that every text changed by the test file returns to English.
        state->options.Language_Name = "English";
        loadLanguage(state->Text_Table, state->folders.Language_Dir, state->options.Language_Name);
        window->Change_Language();
        QCOMPARE(labelText("L_Begin"), QStringLiteral("Begin"));
        QCOMPARE(child<QPushButton>(window.get(), "Btn_New")->toolTip(),
                 QStringLiteral("Create a new configuration for the device"));
        QCOMPARE(newProject->windowTitle(), QStringLiteral("Create New Configuration"));
    }

    void restartReopensTheLastProject()
    {
        createProjectThroughDialog(QStringLiteral("Kept"));
        // The new window is built over the same dir, so the last project must be found from what
        // the first window left there.
        window->close();
        startWindow();
        QVERIFY(state->project.isOpen());
        QCOMPARE(state->project.Project_Name, std::string("Kept"));
        QCOMPARE(labelText("L_Name_Conf_L2"), QStringLiteral("Kept"));
    }

    void everyTextIndexShownHasABuiltInText()
    {
        // Each index any language-aware window uses must have a built-in text that is neither
        // empty nor a single space.
        for (LanguageAware* languageWindow : window->languageWindows()) {
            const QString name = dynamic_cast<QObject*>(languageWindow)->objectName();
            for (int index : languageWindow->textIndices()) {
                const std::string& text = builtinText(index);
                QVERIFY2(!text.empty() && text != " ",
                         qPrintable(name + QStringLiteral(" uses blank text ") + QString::number(index)));
            }
        }
    }

    void esiStepAsksForTheFileAndBeforeOverwriting()
    {
        createProjectThroughDialog(QStringLiteral("Esi"));
        const std::filesystem::path project = dir->path() / "PROJECTS" / "Esi";
        const std::filesystem::path target = dir->path() / "slave.xml";

        // answerFileDialog queues the path the next save dialog returns; lastSaveRequest shows
        // what the window asked for.
        messages->answerFileDialog(target);
        child<QPushButton>(window.get(), "Btn_EtherCAT_ESI_File")->click();
        QCOMPARE(messages->lastSaveRequest().initialFolder, project);
        QCOMPARE(messages->lastSaveRequest().filter, std::string("EtherCAT ESI File (*.xml)|*.xml"));
        QCOMPARE(messages->lastSaveRequest().suggestedName, std::string("Esi.xml"));
        const std::string written = test::readFile(target);
        QVERIFY(written.find("<EtherCATInfo") != std::string::npos);
        // A successful write shows exactly one message.
        QCOMPARE(messages->takeShown().size(), std::size_t(1));

        test::writeFile(target, "kept");
        messages->answerFileDialog(target);
        // With the target already present the window asks before writing; answering no leaves the
        // file unchanged.
        messages->answerQuestion(false);
        child<QPushButton>(window.get(), "Btn_EtherCAT_ESI_File")->click();
        const auto shown = messages->takeShown();
        // Two messages this time, the second being the overwrite question.
        QCOMPARE(shown.size(), std::size_t(2));
        QCOMPARE(shown[1].text, std::string("File already exists. Do you want to overwrite?"));
        QCOMPARE(test::readFile(target), std::string("kept"));

        messages->answerFileDialog(target);
        messages->answerQuestion(true);
        child<QPushButton>(window.get(), "Btn_EtherCAT_ESI_File")->click();
        // Answering yes replaces the file with the same content the first write produced.
        QCOMPARE(test::readFile(target), written);
    }

    void reportNeedsAProjectAndWritesTheFileChosen()
    {
        auto* report = child<QPushButton>(window.get(), "Btn_Report");
        QCOMPARE(report->geometry(), QRect(258, 244, 170, 36));
        // The report button stays disabled until a project is open.
        QVERIFY(!report->isEnabled());
        createProjectThroughDialog(QStringLiteral("Line 7"));
        QVERIFY(report->isEnabled());
        QCOMPARE(report->text(), QStringLiteral("Report…"));

        // The chosen file's extension decides the format; each request offers both filters and
        // suggests the PDF name.
        for (const char* name : {"line7.html", "line7.pdf"}) {
            const std::filesystem::path target = dir->path() / name;
            messages->answerFileDialog(target);
            report->click();
            QCOMPARE(messages->lastSaveRequest().initialFolder, dir->path() / "PROJECTS" / "Line 7");
            QCOMPARE(messages->lastSaveRequest().filter,
                     std::string("HTML Report (*.html)|*.html|PDF Report (*.pdf)|*.pdf"));
            QCOMPARE(messages->lastSaveRequest().suggestedName, std::string("Line 7_report.pdf"));
            for (const auto& shown : messages->takeShown())
                QVERIFY2(shown.kind != Kind::Error, shown.text.c_str());
        }
        const std::string html = test::readFile(dir->path() / "line7.html");
        QVERIFY(html.find("<h1>Configuration report</h1>") != std::string::npos);
        QVERIFY(html.find("<td>Line 7</td>") != std::string::npos);
        // A PDF file begins with the "%PDF-" header.
        QVERIFY(test::readFile(dir->path() / "line7.pdf").starts_with("%PDF-"));
    }

    void aCancelledReportLeavesNoFile()
    {
        createProjectThroughDialog(QStringLiteral("Line 8"));
        // With no delay the progress dialog appears at once, so the zero-delay timer, run while
        // the click is still writing the report, can find and cancel it.
        window->setReportProgressDelay(0);
        const std::filesystem::path target = dir->path() / "line8.pdf";
        messages->answerFileDialog(target);
        bool cancelled = false;
        QTimer::singleShot(0, window.get(), [this, &cancelled] {
            auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("ReportProgress"));
            QVERIFY(progress);
            QCOMPARE(progress->labelText(), QStringLiteral("Writing the report…"));
            progress->cancel();
            cancelled = true;
        });
        child<QPushButton>(window.get(), "Btn_Report")->click();
        QVERIFY(cancelled);
        // Cancelling leaves no target, no error and an empty status line.
        QVERIFY(!std::filesystem::exists(target));
        for (const auto& shown : messages->takeShown())
            QVERIFY2(shown.kind != Kind::Error, shown.text.c_str());
        QVERIFY(child<StatusLine>(window.get(), "L_Status")->message().isEmpty());
        // Nothing of it is left beside the target either.
        for (const auto& entry : std::filesystem::directory_iterator(dir->path()))
            QVERIFY2(entry.path().extension() != ".pdf", entry.path().string().c_str());
    }

    void writtenFileIsNamedInTheStatusLineForAFewSeconds()
    {
        createProjectThroughDialog(QStringLiteral("Status"));
        auto* status = child<StatusLine>(window.get(), "L_Status");
        QVERIFY(status);
        QVERIFY(status->message().isEmpty());
        // Each successful write names the full path in the status line and restarts the timer with
        // kShownFor.
        const std::pair<const char*, const char*> writes[] = {{"Btn_EtherCAT_ESI_File", "slave.xml"},
                                                              {"Btn_Report", "status.html"},
                                                              {"Btn_Report", "status.pdf"}};
        for (const auto& [button, name] : writes) {
            const std::filesystem::path target = dir->path() / name;
            messages->answerFileDialog(target);
            child<QPushButton>(window.get(), button)->click();
            QCOMPARE(status->message(),
                     QStringLiteral("File written: ") + QString::fromStdString(target.string()));
            QVERIFY(status->timer().isActive());
            QCOMPARE(status->timer().intervalAsDuration(), StatusLine::kShownFor);
        }
        // Restarting the timer at 1 ms clears the line without waiting six seconds; QTRY_VERIFY
        // spins the event loop until it has.
        status->timer().start(std::chrono::milliseconds(1));
        QTRY_VERIFY(status->message().isEmpty());
        QVERIFY(status->text().isEmpty());

        // A file that cannot be written stays a message box, and the line says nothing.
        messages->takeShown();
        // A folder that does not exist makes the write fail.
        messages->answerFileDialog(dir->path() / "no such folder" / "slave.xml");
        child<QPushButton>(window.get(), "Btn_EtherCAT_ESI_File")->click();
        QCOMPARE(messages->takeShown().back().kind, Kind::Error);
        QVERIFY(status->message().isEmpty());
    }

    void updateDeviceWritesTheImagesBeforeTheDialog()
    {
        createProjectThroughDialog(QStringLiteral("Images"));
        const std::filesystem::path bin = dir->path() / "PROJECTS" / "Images" / "bin";
        bool imagesBeforeDialog = false;
        // Checked inside the modal callback, so both files must already have these exact sizes
        // when the dialog shows.
        test::whenModalShown([&imagesBeforeDialog, bin](QWidget* modal) {
            imagesBeforeDialog = std::filesystem::file_size(bin / "bank1.bin") == 2048 &&
                                 std::filesystem::file_size(bin / "bank2.bin") == 16557;
            child<QPushButton>(modal, "Btn_Cancel")->click();
        });
        child<QPushButton>(window.get(), "Btn_CreateBin")->click();
        QVERIFY(imagesBeforeDialog);
        QVERIFY(messages->takeShown().empty());
    }

    void makerLinkOpensTheHomePage()
    {
        // linkActivated is emitted as the label would on a click; the window must pass exactly one
        // URL to openUrl.
        emit child<QLabel>(window.get(), "L_Varnic")->linkActivated(QStringLiteral("home"));
        QCOMPARE(openedUrls.size(), std::size_t(1));
        QVERIFY(openedUrls[0].find("/HOME/default.asp?frompg=CFQ4410") != std::string::npos);
    }
};

} // namespace cfq

QTEST_MAIN(cfq::MainWindowTest)
#include "MainWindowTest.moc"
