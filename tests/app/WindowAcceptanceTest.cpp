/*
 * Opens every window listed in test::windowTable from a configurator started as on a second run,
 * in each shipped language. For each window it checks size, caption, placement, controls, text
 * fit, texts as written, and reopening. Further tests cover the project-name label, fitting Set
 * Communication to small screens, the variable editor's tabs and map heading, and Escape after an
 * edit. Each data row carries a language and an index into the table; start() turns them into row
 * and a new Session, and cleanup drops the session after each row. A row without a button is the
 * main window itself, and a row without a window is a save dialog that RecordingMessages records.
 */
#include "WindowChecks.h"
#include "WindowTable.h"
#include "app/AppState.h"
#include "app/Launch.h"
#include "app/MainWindow.h"
#include "model/ModelIdentity.h"
#include "platform/PathText.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"
#include "widgets/DialogParts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <string_view>

namespace cfq {

using test::WindowRow;
using Kind = test::RecordingMessages::Kind;

namespace {

// The example project's folder name under CFQ_BUILT_PROJECTS, and also the project name a Session
// copies it under by default.
constexpr char kExample[] = "Weighing_Scale";

// The configurator as a user starts it for the second time: the program's
// folder holds the shipped languages and the example project, and the
// settings file remembers the example project and the chosen language.
struct Session
{
    test::TempDir folder;
    AppState state;
    test::RecordingMessages messages;
    std::unique_ptr<MainWindow> window;

    // The example project is copied under the project name given.
    explicit Session(const QString& language, const std::string& project = kExample)
    {
        // Everything goes under bin, and startConfigurator is given only this folder, through
        // state.folders.programDir.
        const std::filesystem::path program = folder / "bin";
        std::filesystem::create_directories(program / "PROJECTS");
        std::filesystem::copy(CFQ_BUILT_LANGUAGES, program / "LANGUAGE",
                              std::filesystem::copy_options::recursive);
        // The example is copied under the requested name, so a test can open the same project
        // under an unusual name.
        std::filesystem::copy(std::filesystem::path(CFQ_BUILT_PROJECTS) / kExample,
                              program / "PROJECTS" / pathFromUtf8(project),
                              std::filesystem::copy_options::recursive);
        // The project and language names are put into the XML as they stand, so names used here
        // must not contain XML markup characters.
        test::writeFile(program / "Mavrel.xml", "<Conf_Settings><lastproj><projectname>" + project +
                                                    "</projectname></lastproj><lastlang><language>" +
                                                    language.toStdString() +
                                                    "</language></lastlang></Conf_Settings>");
        state.folders.programDir = program;
        // The version check, never switched on here, would ask only this machine.
        window = startConfigurator(state, {messages, [](const std::string&) {}, "http://127.0.0.1:9"});
    }

    ~Session() { window.reset(); }

    // The row's button is looked up by object name among the main window's children, and is null
    // when none has that name.
    QPushButton* button(const WindowRow& row) const
    {
        return window->findChild<QPushButton*>(QString::fromLatin1(row.button));
    }

    // The expected caption is chosen in this order: the text-table entry when captionText is 0 or
    // more, otherwise the row's fixed caption, otherwise the model's window title. Example:
    // captionText -1 with no fixedCaption gives kWindowTitle.
    QString expectedCaption(const WindowRow& row) const
    {
        if (row.captionText >= 0)
            return QString::fromStdString(state.Text_Table[row.captionText]);
        return row.fixedCaption ? QString::fromLatin1(row.fixedCaption)
                                : QString::fromLatin1(model::kWindowTitle);
    }
};

// Every table-driven test runs once in each of these languages.
const char* const kLanguages[] = {"English", "Italiano", "Deutsch"};

// A linear search by window name. Rows with a null window are skipped before the comparison, and
// -1 is returned when no row matches.
int rowOf(std::string_view window)
{
    const auto& rows = test::windowTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].window && rows[i].window == window)
            return static_cast<int>(i);
    }
    return -1;
}

// A table of the shipped languages for one window of the table.
void tableOfLanguages(std::string_view window)
{
    // These are the same columns as in tableOfWindows, so start() works for these rows too; the
    // index is looked up once for each language.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("index");
    for (const char* language : kLanguages)
        QTest::addRow("%s", language) << QString::fromLatin1(language) << rowOf(window);
}

// A laptop's 1366 x 768 screen with a 40 px task bar.
const QRect kLaptopArea(0, 0, 1366, 728);

} // namespace

// Every window reachable from the main window, opened with a click on the
// main window's button and looked at as a user sees it, in every shipped
// language.
class WindowAcceptanceTest : public QObject
{
    Q_OBJECT

  private:
    // Created by start() for each data row and reset by cleanup, so every row starts from a new
    // folder and a new window.
    std::unique_ptr<Session> session;
    // Points into test::windowTable() and is set by start().
    const WindowRow* row = nullptr;

    // Starts the configurator in the row's language, with the example
    // project open.
    bool start()
    {
        // The calling slot's data table must have language and index columns.
        QFETCH(QString, language);
        QFETCH(int, index);
        row = &test::windowTable()[static_cast<std::size_t>(index)];
        session = std::make_unique<Session>(language);
        // Fails unless the main window is exposed and the remembered example project is open;
        // every look depends on both.
        return QTest::qWaitForWindowExposed(session->window.get()) && session->state.project.isOpen();
    }

    // Clicks the row's button; look runs on the window once it shows, then the
    // window is closed with its cancel button, or its close box when
    // closeBox. The main window is looked at as it stands.
    void openAndLook(const std::function<void(QWidget*)>& look, bool closeBox = false)
    {
        // A row without a button describes the main window, which is already open.
        if (!row->button) {
            look(session->window.get());
            return;
        }
        QString opened;
        // The handler runs inside the modal loop that the click below starts, so it must close the
        // window itself, or the click would never return.
        test::whenModalShown([this, &opened, look, closeBox](QWidget* modal) {
            // A timeout only produces a warning, because a failing check here would return only
            // from the lambda; the look still runs.
            if (!QTest::qWaitForWindowExposed(modal))
                qWarning("the window was not exposed");
            // The name is recorded so the caller can check that the expected window opened; it
            // stays empty if no modal opened.
            opened = modal->objectName();
            look(modal);
            if (closeBox)
                modal->close();
            else
                QTest::mouseClick(modal->findChild<QPushButton*>(QString::fromLatin1(row->cancel)),
                                  Qt::LeftButton);
        });
        QTest::mouseClick(session->button(*row), Qt::LeftButton);
        QCOMPARE(opened, QString::fromLatin1(row->window));
        // Closing the window with Cancel or the close box must leave no modal window open.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Builds one row for each language and each table entry, named after both, for example
    // "Deutsch" followed by the row's name.
    static void tableOfWindows()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("index");
        for (const char* language : kLanguages) {
            for (std::size_t i = 0; i < test::windowTable().size(); ++i)
                QTest::addRow("%s %s", language, test::windowTable()[i].name)
                    << QString::fromLatin1(language) << static_cast<int>(i);
        }
    }

  private slots:
    // Dropping the session after each data row keeps windows and temporary folders from piling up.
    void cleanup() { session.reset(); }

    void showsItsClientSizeAndCaption_data() { tableOfWindows(); }
    void showsItsClientSizeAndCaption()
    {
        QVERIFY(start());
        // A row without a window is the ESI save step; its desktop dialog is recorded by
        // RecordingMessages as a request and is never shown.
        if (!row->window) {
            // The ESI file's save dialog starts in the project folder.
            QTest::mouseClick(session->button(*row), Qt::LeftButton);
            const auto& request = session->messages.lastSaveRequest();
            QCOMPARE(request.initialFolder, session->state.project.Project_Path);
            QCOMPARE(request.filter, std::string("EtherCAT ESI File (*.xml)|*.xml"));
            QCOMPARE(request.defaultExtension, std::string("xml"));
            return;
        }
        QSize client;
        QString caption;
        openAndLook([&client, &caption](QWidget* window) {
            client = window->size();
            caption = test::shownCaption(window);
        });
        // A window taller than the screen's free area is shortened to fit it.
        const int roomy = session->window->screen()->availableGeometry().height();
        // Windows framed FixedCloseBoxOnly are never shortened, so they must match the table's
        // size exactly even when taller than the screen.
        if (row->frame != test::Frame::FixedCloseBoxOnly && row->client.height() > roomy) {
            QCOMPARE(client.width(), row->client.width());
            QVERIFY2(client.height() < roomy, qPrintable(QString::number(client.height())));
        } else {
            QCOMPARE(client, row->client);
        }
        QCOMPARE(caption, session->expectedCaption(*row));
    }

    void sitsWhereItsPartPutsIt_data() { tableOfWindows(); }
    void sitsWhereItsPartPutsIt()
    {
        QVERIFY(start());
        if (!row->window)
            QSKIP("the save dialog is the desktop's own; the caption test checks what the step asks of it");
        QStringList faults;
        // The window passes when placementFaults returns an empty list.
        openAndLook([this, &faults](QWidget* window) { faults = test::placementFaults(window, *row); });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void showsEveryControlWhole_data() { tableOfWindows(); }
    void showsEveryControlWhole()
    {
        QVERIFY(start());
        if (!row->window)
            QSKIP("the save dialog is the desktop's own; the caption test checks what the step asks of it");
        // The first opening and a later one: a window must not depend on being
        // new.
        for (const char* opening : {"first", "second"}) {
            QStringList faults;
            openAndLook([this, &faults](QWidget* window) { faults = test::controlFaults(window, *row); });
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("%1 opening: %2")
                                    .arg(QString::fromLatin1(opening), faults.join(QStringLiteral("; ")))));
            // The main window opens only once, so the second opening is skipped for it.
            if (!row->button)
                break;
        }
    }

    void fitsEveryText_data() { tableOfWindows(); }
    void fitsEveryText()
    {
        QVERIFY(start());
        if (!row->window)
            QSKIP("the save dialog is the desktop's own; the caption test checks what the step asks of it");
        QStringList faults;
        openAndLook([&faults](QWidget* window) { faults = test::textFitFaults(window); });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void showsTextsAsTheyStand_data() { tableOfWindows(); }
    void showsTextsAsTheyStand()
    {
        QVERIFY(start());
        if (!row->window)
            QSKIP("the save dialog is the desktop's own; the caption test checks what the step asks of it");
        QStringList faults;
        openAndLook([&faults](QWidget* window) { faults = test::richTextFaults(window); });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The second line of the active-configuration frame: a name with capital
    // umlauts shows them whole, a name longer than the frame ends in "…" and
    // shows whole as its tool tip.
    void showsTheProjectNameWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::addRow("capital umlauts") << QStringLiteral("Förderband_Ü1") << false;
        QTest::addRow("longer than the frame")
            << QStringLiteral("Abfuellanlage_Halle_Nord_Linie_7_Waegestation_mit_Etikettierer_ÄÖÜ") << true;
    }
    void showsTheProjectNameWhole()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        // This test has its own columns instead of language and index, so it builds the session
        // itself, with the name under test as the project folder.
        session = std::make_unique<Session>(QStringLiteral("English"), name.toStdString());
        QVERIFY(QTest::qWaitForWindowExposed(session->window.get()));
        QVERIFY(session->state.project.isOpen());
        const auto* first = session->window->findChild<QLabel*>(QStringLiteral("L_Name_Conf"));
        const auto* line = session->window->findChild<QLabel*>(QStringLiteral("L_Name_Conf_L2"));
        const auto* frame = session->window->findChild<QWidget*>(QStringLiteral("Shape2"));
        // Each line must be at least one font line tall and must lie inside the Shape2 frame.
        for (const QLabel* label : {first, line}) {
            QVERIFY2(label->height() >= label->fontMetrics().height(),
                     qPrintable(QStringLiteral("%1: %2 px for a %3 px font")
                                    .arg(label->objectName())
                                    .arg(label->height())
                                    .arg(label->fontMetrics().height())));
            QVERIFY(frame->geometry().contains(label->geometry()));
        }
        // The second line must begin below the first.
        QVERIFY(first->geometry().bottom() < line->geometry().top());
        // Whatever the name, the text shown must fit within the label's contents width.
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width());
        if (cut) {
            // A cut text ends in U+2026, and the rest of it is a prefix of the name. Example:
            // "Abfuellanlage_Halle…" passes because the name starts with "Abfuellanlage_Halle".
            QVERIFY(line->text().endsWith(QChar(0x2026)));
            QVERIFY(name.startsWith(line->text().chopped(1)));
            QCOMPARE(line->toolTip(), name);
        } else {
            QCOMPARE(line->text(), name);
            // A name shown whole carries no tool tip.
            QVERIFY(line->toolTip().isEmpty());
        }
    }

    // On a laptop's screen Set Communication is shortened to fit with OK and
    // Cancel in view, its panels scrolled; on a larger one it keeps its
    // height, and it never gets shorter than its content allows.
    void fitsALaptopScreen_data() { tableOfLanguages("TFParGen"); }
    void fitsALaptopScreen()
    {
        QVERIFY(start());
        QStringList faults;
        int onLargeScreen = 0;
        int onTinyScreen = 0;
        int least = 0;
        openAndLook([&](QWidget* window) {
            // The dialog starts from the table's client size, so the first fit begins from a known
            // height.
            window->resize(row->client);
            // On a 1920 x 1040 area the dialog fits and must keep its table height; this is
            // checked below through onLargeScreen.
            fitIntoArea(*window, QRect(0, 0, 1920, 1040));
            onLargeScreen = window->height();
            // A laptop's screen, then a small one whose height is well below
            // the dialog's.
            for (const QRect& area : {kLaptopArea, QRect(0, 0, 1024, 560)}) {
                fitIntoArea(*window, area);
                QApplication::processEvents();
                // areaFitFaults lists what lies outside the area. The panels inside the CPG scroll
                // area must also not shrink below their minimum size hint; they must scroll
                // instead.
                faults << test::areaFitFaults(window, area);
                const auto* panels = window->findChild<QScrollArea*>(QStringLiteral("CPG"));
                if (panels->widget()->height() < panels->widget()->minimumSizeHint().height())
                    faults
                        << QStringLiteral("the panels are squeezed to %1 px").arg(panels->widget()->height());
            }
            // An area only 100 px high: the dialog cannot shrink past its minimum, so its height
            // must equal the larger of minimumHeight and minimumSizeHint.
            fitIntoArea(*window, QRect(0, 0, 1366, 100));
            onTinyScreen = window->height();
            least = std::max(window->minimumHeight(), window->minimumSizeHint().height());
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QCOMPARE(onLargeScreen, row->client.height());
        QCOMPARE(onTinyScreen, least);
    }

    // The variable editor's tabs show whole however the user sizes the dialog
    // and the map, and the map's heading stays over the map.
    void keepsBothTabsWholeAndTheMapHeadingOverTheMap_data() { tableOfLanguages("TFEtherCATSlave"); }
    void keepsBothTabsWholeAndTheMapHeadingOverTheMap()
    {
        QVERIFY(start());
        QStringList faults;
        openAndLook([&faults](QWidget* window) {
            auto* splitter = window->findChild<QSplitter*>(QStringLiteral("SP_Map"));
            const auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            const auto* map = window->findChild<QWidget*>(QStringLiteral("P_Map"));
            const auto look = [&](const QString& when) {
                QApplication::processEvents();
                const QTabBar* bar = tabs->tabBar();
                // barShown is the part of the tab bar that lies inside the tab widget. A tab
                // counts as cut when less of it shows than its text needs. Example: 50 px visible
                // for a 70 px text is a fault.
                const QRect barShown = QRect(QPoint(), tabs->size()).intersected(bar->geometry());
                for (int tab = 0; tab < bar->count(); ++tab) {
                    const QRect shown = bar->tabRect(tab).translated(bar->pos()).intersected(barShown);
                    const int text = bar->fontMetrics().horizontalAdvance(bar->tabText(tab));
                    if (shown.width() < text)
                        faults << QStringLiteral("%1: tab %2 shows %3 px of its text's %4 px")
                                      .arg(when)
                                      .arg(tab)
                                      .arg(shown.width())
                                      .arg(text);
                }
                // The top-right corner widget holds the file buttons, and the bar's right edge
                // must stay left of it.
                const QWidget* corner = tabs->cornerWidget(Qt::TopRightCorner);
                if (bar->geometry().right() >= corner->geometry().left())
                    faults << QStringLiteral("%1: the file buttons cover the tabs").arg(when);
                const QRect mapArea(map->mapTo(window, QPoint()), map->size());
                for (const char* name : {"L_Map", "L_MapSize"}) {
                    const auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
                    const QRect heading(label->mapTo(window, QPoint()), label->size());
                    if (label->width() < label->sizeHint().width())
                        faults << QStringLiteral("%1: %2 is cut").arg(when, QString::fromLatin1(name));
                    // A heading is checked for being over the map only while the map is at least
                    // as wide as the heading, so a map collapsed by the divider is not checked.
                    if (map->width() >= heading.width() &&
                        !mapArea.contains(heading.center().x(), mapArea.y()))
                        faults << QStringLiteral("%1: %2 is not over the map")
                                      .arg(when, QString::fromLatin1(name));
                }
            };
            look(QStringLiteral("at the first size"));
            window->resize(window->width() + 500, window->height());
            look(QStringLiteral("widened"));
            // whole is the splitter's width minus its handle, so {0, whole} and {whole, 0} put the
            // divider at either end.
            const int whole = splitter->width() - splitter->handleWidth();
            splitter->setSizes({0, whole});
            look(QStringLiteral("divider dragged to the left"));
            splitter->setSizes({whole, 0});
            look(QStringLiteral("divider dragged to the right"));
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The editors, as a user works in them: an edit typed where the opening
    // puts the focus (a field, or the first cell of a grid), then Escape.
    void escapeAfterAnEditAsksAndNoKeepsEverything_data()
    {
        // Rows are made only for the three editor windows, in each language.
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("index");
        for (const char* language : kLanguages) {
            for (std::size_t i = 0; i < test::windowTable().size(); ++i) {
                const char* window = test::windowTable()[i].window;
                if (window && (std::string_view(window) == "TFParGen" ||
                               std::string_view(window) == "TFEtherCATSlave" ||
                               std::string_view(window) == "TFEtherCATSlave_Group"))
                    QTest::addRow("%s %s", language, test::windowTable()[i].name)
                        << QString::fromLatin1(language) << static_cast<int>(i);
            }
        }
    }
    void escapeAfterAnEditAsksAndNoKeepsEverything()
    {
        QVERIFY(start());
        // The expected question, in the session's language; both message boxes must show this
        // text.
        const std::string question = session->state.text(TextId::DiscardChangesQuestion);
        bool keptAfterNo = false;
        bool closedAfterYes = false;
        // The handler runs in the editor's modal loop. It makes an edit, presses Escape twice, and
        // records what happened for the checks after the click.
        test::whenModalShown([&](QWidget* modal) {
            if (!QTest::qWaitForWindowActive(modal))
                qWarning("the window was not activated");
            // What the edit shows: the device name typed over, or the
            // Mnemonic of the shown grid's first row, which takes any text.
            // Keys go to the widget itself, whichever window has the focus.
            std::function<QString()> shownText;
            QWidget* target = nullptr;
            // An editor with this field takes the edit there; otherwise the last visible grid is
            // used, and the cell in the last column of its first row is edited.
            if (auto* field = modal->findChild<QLineEdit*>(QStringLiteral("E_EthConn_Device_Name"))) {
                field->selectAll();
                QTest::keyClicks(field, QStringLiteral("X"));
                shownText = [field] { return field->text(); };
                target = field;
            } else {
                QTableWidget* grid = nullptr;
                for (QTableWidget* candidate : modal->findChildren<QTableWidget*>()) {
                    if (candidate->isVisible())
                        grid = candidate;
                }
                // Without a visible grid, or without a line-edit editor for the cell, the window
                // is only hidden; both flags stay false, so the test fails after the click.
                if (!grid) {
                    modal->hide();
                    return;
                }
                QTableWidgetItem* cell = grid->item(0, grid->columnCount() - 1);
                grid->setCurrentItem(cell);
                grid->editItem(cell);
                auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->indexFromItem(cell)));
                if (!editor) {
                    modal->hide();
                    return;
                }
                editor->selectAll();
                QTest::keyClicks(editor, QStringLiteral("X"));
                QTest::keyClick(editor, Qt::Key_Return);
                // The delegate commits Enter once the event loop runs.
                if (!QTest::qWaitFor([cell] { return cell->text() == QLatin1String("X"); }))
                    qWarning("the cell's edit was not committed");
                shownText = [cell] { return cell->text(); };
                target = grid;
            }
            // The first question gets RecordingMessages' default answer, which this test expects
            // to keep the edit and leave the window open.
            QTest::keyClick(target, Qt::Key_Escape);
            keptAfterNo = shownText() == QLatin1String("X") && modal->isVisible();
            // Yes is set for the next question, so the second Escape must close the window.
            session->messages.answerQuestion(true);
            QTest::keyClick(target, Qt::Key_Escape);
            closedAfterYes = !modal->isVisible();
            // The window is hidden if it is still open, so the click below can return.
            if (!closedAfterYes)
                modal->hide();
        });
        QTest::mouseClick(session->button(*row), Qt::LeftButton);
        QVERIFY(keptAfterNo);
        QVERIFY(closedAfterYes);
        const auto shown = session->messages.takeShown();
        // There must be exactly two boxes, one question for each Escape and no other message.
        QCOMPARE(shown.size(), std::size_t(2));
        for (const auto& box : shown)
            QCOMPARE(box.text, question);
    }

    void opensAgainAfterClosing_data() { tableOfWindows(); }
    void opensAgainAfterClosing()
    {
        QVERIFY(start());
        if (!row->button)
            QSKIP("the main window is where the others open from");
        // Save dialogs are recorded instead of shown, so two presses must ask twice, and the
        // second request must be of the SaveDialog kind.
        if (!row->window) {
            // Cancelled save dialogs: the step asks again each time.
            QTest::mouseClick(session->button(*row), Qt::LeftButton);
            QTest::mouseClick(session->button(*row), Qt::LeftButton);
            const auto shown = session->messages.takeShown();
            QCOMPARE(shown.size(), std::size_t(2));
            QCOMPARE(shown[1].kind, Kind::SaveDialog);
            return;
        }
        // The window is closed once with Cancel and once with its close box; after each, the main
        // window must be enabled again, and no message may have been shown.
        openAndLook([](QWidget*) {});
        QVERIFY(session->window->isEnabled());
        openAndLook([](QWidget*) {}, true);
        QVERIFY(session->window->isEnabled());
        QVERIFY(session->messages.takeShown().empty());
    }
};

} // namespace cfq

QTEST_MAIN(cfq::WindowAcceptanceTest)
#include "WindowAcceptanceTest.moc"
