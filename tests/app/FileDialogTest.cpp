/*
 * Runs the configurator as startConfigurator starts it, with the real QtMessageService, and checks
 * what its save dialogs show. Each Session builds a throwaway program folder from the built
 * languages and an example project, plus a settings file naming that project and a language.
 * answerNextFileDialog must be called before the click that opens a dialog: it records the
 * dialog's button text, folder, file name and filter, then cancels or saves.
 */
#include "app/AppState.h"
#include "app/Launch.h"
#include "app/MainWindow.h"
#include "platform/PathText.h"
#include "support/GuiTestSupport.h"
#include "support/TempDir.h"
#include "widgets/QtMessageService.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace cfq {
namespace {

// The example project copied into each session and named as the last project, so it is open on
// start.
constexpr char kExample[] = "Weighing_Scale";

// The configurator started as the program starts it, with its real file
// dialogs, in the language the settings file names.
struct Session
{
    // Declared first so it is destroyed last, after the window that works in it.
    test::TempDir folder;
    AppState state;
    QtMessageService messages{"CFQ4410"};
    std::unique_ptr<MainWindow> window;

    explicit Session(const std::string& language)
    {
        const std::filesystem::path program = folder / "bin";
        std::filesystem::create_directories(program / "PROJECTS");
        std::filesystem::copy(CFQ_BUILT_LANGUAGES, program / "LANGUAGE",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(std::filesystem::path(CFQ_BUILT_PROJECTS) / kExample,
                              program / "PROJECTS" / kExample, std::filesystem::copy_options::recursive);
        // The settings file reopens kExample and picks the language, which decides the dialog's
        // button texts.
        test::writeFile(program / "Mavrel.xml", std::string("<Conf_Settings><lastproj><projectname>") +
                                                    kExample +
                                                    "</projectname></lastproj><lastlang><language>" +
                                                    language + "</language></lastlang></Conf_Settings>");
        state.folders.programDir = program;
        // The link opener does nothing, and the version server is an address on the local machine.
        window = startConfigurator(state, {messages, [](const std::string&) {}, "http://127.0.0.1:9"});
    }

    std::filesystem::path projectFolder() const { return folder / "bin" / "PROJECTS" / kExample; }

    void click(const char* button) const { test::child<QPushButton>(window.get(), button)->click(); }
};

// What a file dialog showed when it opened.
struct Seen
{
    QString acceptButton;
    QString folder;
    QString fileName;
    QString filter;
};

// Notes what the next file dialog shows, then saves into target (or
// cancels when target is empty).
void answerNextFileDialog(Seen& seen, const std::filesystem::path& target)
{
    test::whenModalShown([&seen, target](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // The first button of the dialog's button box is taken as the accept button.
        QAbstractButton* acceptButton = dialog->findChild<QDialogButtonBox*>()->buttons().first();
        // Drops the '&' Qt uses to mark a keyboard shortcut, so "&Save" compares as "Save".
        seen.acceptButton = acceptButton->text().remove(QLatin1Char('&'));
        seen.folder = dialog->directory().absolutePath();
        seen.fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        seen.filter = dialog->selectedNameFilter();
        if (target.empty()) {
            dialog->reject();
            return;
        }
        // The target is typed into the dialog and its accept button pressed, so the path takes the
        // same route as a user's choice.
        dialog->selectFile(QString::fromStdString(utf8FromPath(target)));
        acceptButton->click();
    });
}

QString qtPath(const std::filesystem::path& path)
{
    // Normalised through QDir so it compares equal with the dialog's directory().absolutePath().
    return QDir(QString::fromStdString(utf8FromPath(path))).absolutePath();
}

} // namespace

class FileDialogTest : public QObject
{
    Q_OBJECT

  private slots:
    void speaksTheLanguageInUse_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("saveButton");
        QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("Save");
        QTest::newRow("Deutsch") << QStringLiteral("Deutsch") << QStringLiteral("Speichern");
        QTest::newRow("Italiano") << QStringLiteral("Italiano") << QStringLiteral("Salva");
    }

    void speaksTheLanguageInUse()
    {
        QFETCH(QString, language);
        QFETCH(QString, saveButton);
        Session session(language.toStdString());
        Seen seen;
        answerNextFileDialog(seen, {});
        session.click("Btn_EtherCAT_ESI_File");
        // The Qt dialog's own button text follows the language loaded from the settings.
        QCOMPARE(seen.acceptButton, saveButton);
    }

    void suggestsANameFromTheProjectAndItsFilter()
    {
        Session session("English");
        Seen seen;
        answerNextFileDialog(seen, {});
        session.click("Btn_EtherCAT_ESI_File");
        // The ESI dialog suggests the project name plus ".xml" and opens in the project folder.
        QCOMPARE(seen.fileName, QStringLiteral("Weighing_Scale.xml"));
        QCOMPARE(seen.folder, qtPath(session.projectFolder()));

        answerNextFileDialog(seen, {});
        session.click("Btn_Report");
        QCOMPARE(seen.fileName, QStringLiteral("Weighing_Scale_report.pdf"));
        // The suggested ".pdf" name selects the PDF filter even though the HTML one comes first.
        QCOMPARE(seen.filter, QStringLiteral("PDF Report (*.pdf)"));
    }

    void opensWhereTheLastFileOfItsKindWent()
    {
        Session session("English");
        const std::filesystem::path exports = session.folder / "for the master";
        std::filesystem::create_directories(exports);
        Seen seen;
        answerNextFileDialog(seen, exports / "slave.xml");
        session.click("Btn_EtherCAT_ESI_File");
        // The remembered folder is keyed by filter, so the second ESI dialog returns to exports
        // while the report, whose filter differs, starts in the project folder.
        QVERIFY(std::filesystem::exists(exports / "slave.xml"));

        answerNextFileDialog(seen, {});
        session.click("Btn_EtherCAT_ESI_File");
        QCOMPARE(seen.folder, qtPath(exports));

        // Another kind of file still starts in the project's folder.
        answerNextFileDialog(seen, {});
        session.click("Btn_Report");
        QCOMPARE(seen.folder, qtPath(session.projectFolder()));
    }
};

} // namespace cfq

QTEST_MAIN(cfq::FileDialogTest)
#include "FileDialogTest.moc"
