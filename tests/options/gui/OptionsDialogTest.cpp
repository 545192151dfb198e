/*
 * Drives the options dialog of a MainWindow built over a temporary program folder. It checks the
 * paged language list, the flag pictures, the enabling of the update check boxes, the
 * language-change question and what OK and Cancel store. Each test writes its language files and
 * flag pictures under LANGUAGE before start() builds the window. The test then reaches the dialog
 * either through showOptions(), which shows it without a modal loop so the test can inspect it and
 * close it with reject(), or through throughOptions(), which runs the test's action inside the
 * modal loop. Messages and opened URLs go to recorders that start() wires into the window's
 * services, and storedSettings() reads back what was written to disk. init() and cleanup() give
 * every test a fresh folder, fresh recorders and a fresh window.
 */
#include "options/gui/OptionsDialog.h"

#include "app/AppSettings.h"
#include "app/AppState.h"
#include "app/MainWindow.h"
#include "support/GuiTestSupport.h"
#include "support/LocalHttpServer.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

namespace cfq {

using test::child;

class OptionsDialogTest : public QObject
{
    Q_OBJECT

  private:
    // Temporary folder used as the program folder: language files go in its LANGUAGE subfolder,
    // and the settings file is read back from it. init() replaces it for each test.
    std::unique_ptr<test::TempDir> m_dir;
    std::unique_ptr<AppState> m_state;
    test::RecordingMessages m_messages;
    // URLs the window asked the services to open, in order; init() clears it.
    std::vector<std::string> m_opened;
    // Built by start() over *m_state, so start() must run before any dialog lookup.
    std::unique_ptr<MainWindow> m_main;

    std::filesystem::path languageDir() const { return m_dir->path() / "LANGUAGE"; }

    void writeLanguage(const std::string& name, const std::string& entries = "STR13 = x\n")
    {
        // Writes name.lng with the entries verbatim, one "KEY = value" line each; the default
        // gives the file a single entry.
        test::writeFile(languageDir() / (name + ".lng"), entries);
    }

    void writeFlag(const std::string& name, Qt::GlobalColor colour)
    {
        // A 30 by 20 picture of one colour, so any inner pixel, such as (5, 5), shows which file
        // the dialog loaded.
        QImage flag(30, 20, QImage::Format_RGB32);
        flag.fill(colour);
        // Saved as name.bmp beside the language files; a failed save fails the test.
        QVERIFY(flag.save(QString::fromStdString((languageDir() / (name + ".bmp")).string()), "BMP"));
    }

    void start(const QString& server = test::LocalHttpServer::closedPortUrl())
    {
        // A fresh state is built before the window, which receives *m_state.
        m_state = std::make_unique<AppState>();
        // Messages go to the recorder and URL opening goes into m_opened. The default server URL
        // is a closed port, so an update request fails unless a test passes a live server.
        Services services{m_messages, [this](const std::string& url) { m_opened.push_back(url); },
                          server.toStdString()};
        m_main = std::make_unique<MainWindow>(*m_state, services, m_dir->path());
    }

    // The dialog is a child of the main window and outlives each showing, so widgets taken from it
    // stay usable across showings within one test.
    OptionsDialog* options() const { return m_main->findChild<OptionsDialog*>(); }

    // Shows the options dialog without a modal loop.
    OptionsDialog* showOptions()
    {
        OptionsDialog* dialog = options();
        // show() returns at once, so the caller must close the dialog itself; every test here does
        // so with reject().
        dialog->show();
        return dialog;
    }

    // Clicks Btn_Opz of the main window; action runs in the modal dialog.
    void throughOptions(std::function<void(OptionsDialog*)> action)
    {
        // The handler is installed before the click because click() does not return until the
        // modal dialog closes. The action must therefore end by clicking OK or Cancel.
        test::whenModalShown([action](QWidget* modal) { action(qobject_cast<OptionsDialog*>(modal)); });
        child<QPushButton>(m_main.get(), "Btn_Opz")->click();
    }

    // Shown on its page, also while another page of the dialog is in front.
    static bool shown(QWidget* widget) { return !widget->isHidden(); }

    static QString slotName(OptionsDialog* dialog, int slot)
    {
        // Text of the name label in slot 1 to 6 of the current page.
        return child<QLabel>(dialog, ("L_L" + std::to_string(slot)).c_str())->text();
    }

    static std::vector<bool> shownSlots(OptionsDialog* dialog)
    {
        std::vector<bool> result;
        // Six slots per page; each entry is true when that slot's name label is not hidden.
        for (int slot = 1; slot <= 6; ++slot)
            result.push_back(shown(child<QLabel>(dialog, ("L_L" + std::to_string(slot)).c_str())));
        return result;
    }

    AppState storedSettings() const
    {
        AppState stored;
        // Exe_Dir points at the test folder so readSettings() finds the file the window wrote
        // there. The result reflects the disk only, not m_state.
        stored.folders.Exe_Dir = m_dir->path();
        readSettings(stored);
        return stored;
    }

  private slots:
    void init()
    {
        m_dir = std::make_unique<test::TempDir>();
        // Drops any message left from the previous test, so a later takeShown() sees only this
        // test's messages.
        m_messages.takeShown();
        m_opened.clear();
    }

    void cleanup()
    {
        // Tears down in the reverse order of start(): the window goes before the state it was
        // built from, and the folder goes last.
        m_main.reset();
        m_state.reset();
        m_dir.reset();
    }

    void sevenLanguagesFillTwoPages()
    {
        // The names are written out of order and in mixed case. The dialog lists them sorted
        // without regard to case: alpha, Beta, Delta, epsilon, Eta, Gamma, Zeta.
        for (const char* name : {"Gamma", "alpha", "Delta", "Beta", "Eta", "epsilon", "Zeta"})
            writeLanguage(name);
        start();
        OptionsDialog* dialog = showOptions();
        auto* previous = child<QPushButton>(dialog, "Btn_Prev");
        auto* next = child<QPushButton>(dialog, "Btn_Next");
        auto* page = child<QLabel>(dialog, "L_Page_Lang");

        // Seven languages over six slots make two pages. Page 1 fills all six slots with alpha to
        // Gamma, so slot 3 is Delta and slot 4 is epsilon.
        QCOMPARE(shownSlots(dialog), std::vector<bool>(6, true));
        QCOMPARE(slotName(dialog, 1), QStringLiteral("alpha"));
        QCOMPARE(slotName(dialog, 3), QStringLiteral("Delta"));
        QCOMPARE(slotName(dialog, 4), QStringLiteral("epsilon"));
        QCOMPARE(page->text(), QStringLiteral("Page 1 / 2"));
        QVERIFY(!shown(previous));
        QVERIFY(shown(next));

        next->click();
        // Page 2 holds only the seventh name, Zeta, in slot 1. The other slots hide, and so does
        // Next on the last page.
        QCOMPARE(shownSlots(dialog), (std::vector<bool>{true, false, false, false, false, false}));
        QCOMPARE(slotName(dialog, 1), QStringLiteral("Zeta"));
        QCOMPARE(page->text(), QStringLiteral("Page 2 / 2"));
        QVERIFY(shown(previous));
        QVERIFY(!shown(next));

        previous->click();
        // Previous goes back one page; Show_Page counts from 1.
        QCOMPARE(dialog->Show_Page, 1);
        QCOMPARE(page->text(), QStringLiteral("Page 1 / 2"));
        dialog->reject();
    }

    void noLanguageFileShowsPageOneOfZero()
    {
        start();
        OptionsDialog* dialog = showOptions();
        // With no language file there are zero pages, yet the label still reads page 1 and English
        // stays selected.
        QCOMPARE(shownSlots(dialog), std::vector<bool>(6, false));
        QCOMPARE(child<QLabel>(dialog, "L_Page_Lang")->text(), QStringLiteral("Page 1 / 0"));
        QCOMPARE(child<QLabel>(dialog, "L_Sel_Lang")->text(), QStringLiteral("Selected Language : English"));
        QVERIFY(!shown(child<QPushButton>(dialog, "Btn_Prev")));
        auto* next = child<QPushButton>(dialog, "Btn_Next");
        QVERIFY(shown(next));
        // Next stays visible with zero pages, but clicking it leaves the page at 1.
        next->click();
        QCOMPARE(dialog->Show_Page, 1);
        QCOMPARE(child<QLabel>(dialog, "L_Page_Lang")->text(), QStringLiteral("Page 1 / 0"));
        dialog->reject();
    }

    void aReadOnlyLanguageFileIsNotOffered()
    {
        writeLanguage("Italiano");
        writeLanguage("Locked");
        // Removing the owner's write permission makes Locked.lng read-only, and the dialog leaves
        // it out of its list.
        std::filesystem::permissions(languageDir() / "Locked.lng", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        start();
        OptionsDialog* dialog = showOptions();
        // SL_Languages holds file names with the .lng extension, one per offered language.
        QCOMPARE(dialog->SL_Languages, std::vector<std::string>{"Italiano.lng"});
        QCOMPARE(shownSlots(dialog), (std::vector<bool>{true, false, false, false, false, false}));
        dialog->reject();
    }

    void flagPicturesFallBackToTheDefaultFlagThenToNone()
    {
        for (const char* name : {"Deutsch", "Italiano"})
            writeLanguage(name);
        // Only Italiano gets a picture; Deutsch has neither its own flag nor a default flag yet.
        writeFlag("Italiano", Qt::green);
        start();
        OptionsDialog* dialog = showOptions();
        auto* deutschFlag = child<QLabel>(dialog, "I_L1");
        auto* italianoFlag = child<QLabel>(dialog, "I_L2");
        // Without any picture the flag label hides, while the name label in the same slot stays
        // shown.
        QVERIFY(!shown(deutschFlag));
        QVERIFY(shown(child<QLabel>(dialog, "L_L1")));
        QVERIFY(shown(italianoFlag));
        QCOMPARE(italianoFlag->pixmap().toImage().pixelColor(5, 5), QColor(Qt::green));
        dialog->reject();

        // DefaultFlag.bmp is added between showings, and the next showing gives Deutsch that
        // picture. Flags are therefore looked up again each time the dialog is shown.
        writeFlag("DefaultFlag", Qt::blue);
        dialog = showOptions();
        QVERIFY(shown(deutschFlag));
        QCOMPARE(deutschFlag->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
        dialog->reject();
    }

    void theCheckBoxesFollowTheEnablingRule()
    {
        start();
        // The options are changed after start() but before the showing, which is when the dialog
        // reads them.
        m_state->options.Enable_Internet = false;
        m_state->options.Enable_Update = true;
        OptionsDialog* dialog = showOptions();
        auto* internet = child<QCheckBox>(dialog, "CB_En_Con");
        auto* periodic = child<QCheckBox>(dialog, "CB_Update");
        auto* checkButton = child<QPushButton>(dialog, "Btn_Check_Update");
        // With internet off, the periodic box is disabled yet keeps its stored check, and the
        // check-now button is disabled.
        QVERIFY(!periodic->isEnabled());
        QVERIFY(periodic->isChecked());
        QVERIFY(!checkButton->isEnabled());

        // The button needs both the internet and the periodic checks. Ticking internet enables
        // both widgets, and unticking periodic then disables the button again.
        internet->setChecked(true);
        QVERIFY(periodic->isEnabled());
        QVERIFY(checkButton->isEnabled());
        periodic->setChecked(false);
        QVERIFY(!checkButton->isEnabled());
        dialog->reject();
    }

    void okStoresThePeriodicCheckMarkEvenWhenDisabled()
    {
        start();
        throughOptions([](OptionsDialog* dialog) {
            // A disabled check box can still be set from code, and OK stores its mark even though
            // internet stays off.
            child<QCheckBox>(dialog, "CB_Update")->setChecked(true);
            child<QCheckBox>(dialog, "CB_DoubleClick_Auto_Size")->setChecked(true);
            child<QPushButton>(dialog, "Btn_OK")->click();
        });
        QVERIFY(!m_state->options.Enable_Internet);
        QVERIFY(m_state->options.Enable_Update);
        QVERIFY(m_state->options.tables.Double_Click_Auto_Size);
        // No timer runs, because Enable_Internet is still false.
        QVERIFY(!m_main->Timer_Update->isActive());
        QVERIFY(storedSettings().options.Enable_Update);
    }

    void answeringNoChangesNothing()
    {
        writeLanguage("Italiano", "STR15 = Nuova configurazione\n");
        start();
        OptionsDialog* dialog = showOptions();
        // Queues the answer for the next question the dialog asks.
        m_messages.answerQuestion(false);
        // Clicking the name label of slot 1 (Italiano, the only language) asks whether to change
        // from the language in use.
        QTest::mouseClick(child<QLabel>(dialog, "L_L1"), Qt::LeftButton);
        QCOMPARE(m_messages.takeShown(),
                 (std::vector<test::RecordingMessages::Shown>{
                     {test::RecordingMessages::Kind::Question,
                      "Do you want to change the Language from English to Italiano?"}}));
        QCOMPARE(dialog->Language_In_Use, std::string("English"));
        // The main window keeps its English text, because answering no applies nothing.
        QCOMPARE(child<QPushButton>(m_main.get(), "Btn_New")->text(), QStringLiteral("New Configuration"));
        QCOMPARE(child<QLabel>(dialog, "L_Sel_Lang")->text(), QStringLiteral("Selected Language : English"));
        dialog->reject();
    }

    void yesThenCancelShowsTheNewLanguageButKeepsTheStoredOne()
    {
        writeLanguage("Deutsch", "STR15 = Neue Konfiguration\n");
        writeLanguage("Italiano",
                      "STR15 = Nuova configurazione\nSTR100 = Crea nuova configurazione\n"
                      "STR200 = Apri configurazione\nSTR300 = Opzioni del software\n"
                      "STR304 = \xC2\xB6Lingua selezionata : \xC2\xB6\nSTR305 = \xC2\xB6Pagina \xC2\xB6\n");
        start();
        // Stores the current settings first, so their bytes can be compared after Cancel.
        QVERIFY(writeSettings(*m_state));
        const std::string settingsBefore = test::readFile(settingsFile(*m_state));

        m_messages.answerQuestion(true);
        throughOptions([](OptionsDialog* dialog) {
            // Italiano comes second in sorted order, after Deutsch, so its flag is in slot 2.
            // Clicking the flag selects the language just as clicking the name does.
            QTest::mouseClick(child<QLabel>(dialog, "I_L2"), Qt::LeftButton);
            // After yes, the dialog's own labels already use the Italiano file's entries.
            QCOMPARE(child<QLabel>(dialog, "L_Sel_Lang")->text(),
                     QStringLiteral("Lingua selezionata : Italiano"));
            QCOMPARE(child<QLabel>(dialog, "L_Page_Lang")->text(), QStringLiteral("Pagina 1 / 1"));
            child<QPushButton>(dialog, "Btn_Cancel")->click();
        });

        // Even after Cancel, the new language's texts remain on the main window and on the other
        // dialogs.
        QCOMPARE(child<QPushButton>(m_main.get(), "Btn_New")->text(), QStringLiteral("Nuova configurazione"));
        QCOMPARE(m_main->findChild<QDialog*>(QStringLiteral("TFNew_Project"))->windowTitle(),
                 QStringLiteral("Crea nuova configurazione"));
        QCOMPARE(m_main->findChild<QDialog*>(QStringLiteral("TFOpenConf"))->windowTitle(),
                 QStringLiteral("Apri configurazione"));
        QCOMPARE(options()->windowTitle(), QStringLiteral("Opzioni del software"));
        // The stored language name, the settings file bytes and the timer are all left as they
        // were before the showing.
        QCOMPARE(m_state->options.Language_Name, std::string("English"));
        QCOMPARE(test::readFile(settingsFile(*m_state)), settingsBefore);
        QVERIFY(!m_main->Timer_Update->isActive());

        // The next showing starts again from the stored language.
        OptionsDialog* dialog = showOptions();
        QCOMPARE(dialog->Language_In_Use, std::string("English"));
        dialog->reject();
    }

    void okWritesTheSettingsAndSwitchesTheTimer()
    {
        writeLanguage("Italiano", "STR15 = Nuova configurazione\n");
        start();
        m_messages.answerQuestion(true);
        throughOptions([](OptionsDialog* dialog) {
            QTest::mouseClick(child<QLabel>(dialog, "L_L1"), Qt::LeftButton);
            child<QCheckBox>(dialog, "CB_En_Con")->setChecked(true);
            child<QCheckBox>(dialog, "CB_Update")->setChecked(true);
            child<QCheckBox>(dialog, "CB_Soft_Set_Jump_Table")->setChecked(true);
            child<QPushButton>(dialog, "Btn_OK")->click();
        });
        const AppState stored = storedSettings();
        QCOMPARE(stored.options.Language_Name, std::string("Italiano"));
        QVERIFY(stored.options.Enable_Internet && stored.options.Enable_Update &&
                stored.options.tables.Enable_Jump_Field_Tables);
        // This box was not ticked in the dialog, so it is stored unset.
        QVERIFY(!stored.options.tables.Double_Click_Auto_Size);
        QVERIFY(m_main->Timer_Update->isActive());
        // With the internet and periodic checks both on, OK starts the update timer at 60000 ms.
        QCOMPARE(m_main->Timer_Update->interval(), 60000);

        throughOptions([](OptionsDialog* dialog) {
            // The second showing starts from what OK stored.
            QCOMPARE(dialog->Language_In_Use, std::string("Italiano"));
            QVERIFY(child<QCheckBox>(dialog, "CB_Update")->isChecked());
            child<QCheckBox>(dialog, "CB_En_Con")->setChecked(false);
            child<QPushButton>(dialog, "Btn_OK")->click();
        });
        // Turning internet off and pressing OK stores the change and stops the timer.
        QVERIFY(!storedSettings().options.Enable_Internet);
        QVERIFY(!m_main->Timer_Update->isActive());
    }

    void theManualCheckShowsTheLinkOrNoUpdate()
    {
        // The local server answers every request with this body, which the check reports as a
        // newer version.
        test::LocalHttpServer server(test::LocalHttpServer::okReply("VER. 1.002"));
        start(server.url());
        // Both options are on, so the check-now button is enabled.
        m_state->options.Enable_Internet = m_state->options.Enable_Update = true;
        OptionsDialog* dialog = showOptions();
        auto* link = child<QLabel>(dialog, "LL_Check_Update");
        QVERIFY(!shown(link));
        child<QPushButton>(dialog, "Btn_Check_Update")->click();
        // The reply arrives asynchronously. QTRY_VERIFY keeps processing events until the link
        // shows or the timeout passes.
        QTRY_VERIFY(shown(link));
        QVERIFY(link->text().contains(QStringLiteral("New Version Available. Click Here for more Details")));
        QVERIFY(link->text().contains(
            QStringLiteral("href=\"http://www.varnicco.example/Home/download/download.asp#DVQ4410\"")));
        // Activating the link hands its URL to the services' open callback, which start() wired to
        // m_opened.
        emit link->linkActivated(
            QStringLiteral("http://www.varnicco.example/Home/download/download.asp#DVQ4410"));
        QCOMPARE(m_opened,
                 std::vector<std::string>{"http://www.varnicco.example/Home/download/download.asp#DVQ4410"});
        dialog->reject();

        // Each showing hides the link again until the next check.
        dialog = showOptions();
        QVERIFY(!shown(link));
        dialog->reject();
    }

    void theManualCheckWithoutServerShowsNoUpdate()
    {
        // Nothing listens on this port, so the request fails and the check reports no update.
        start(test::LocalHttpServer::closedPortUrl());
        m_state->options.Enable_Internet = m_state->options.Enable_Update = true;
        OptionsDialog* dialog = showOptions();
        auto* link = child<QLabel>(dialog, "LL_Check_Update");
        child<QPushButton>(dialog, "Btn_Check_Update")->click();
        QTRY_VERIFY(shown(link));
        QCOMPARE(link->text(), QStringLiteral("No Update Available"));
        dialog->reject();
    }
};

} // namespace cfq

QTEST_MAIN(cfq::OptionsDialogTest)
#include "OptionsDialogTest.moc"
