// The group editor: loading at every showing, validation and save on OK, and
// the row commands with their questions and refusals.

#include "ethercat/gui/GroupEditor.h"

#include "gridkit/RowClipboard.h"
#include "gridkit/TableOptions.h"
#include "gridkit/gui/ColumnGridWidget.h"
#include "i18n/TextTable.h"
#include "projects/OpenProject.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace cfq {

using test::child;
using Shown = test::RecordingMessages::Shown;
using Kind = test::RecordingMessages::Kind;

namespace {

// The exact bytes OK writes when both grids are empty: one root holding the two direction
// elements, followed by a trailing comment, compared byte for byte.
constexpr char kEmptyDocument[] = "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master/><Master_to_Slave/>"
                                  "</PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.001-->";

} // namespace

// Qt Test keeps one instance for all slots, so init rebuilds the dialog over a new temporary
// directory before each slot and cleanup destroys both, keeping one test's file and edits from
// reaching the next.
class GroupEditorTest : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void okWithBothGridsEmptyWritesTwoEmptyDirectionsAndCloses();
    void everyShowingReloadsTheDocumentAndDropsAbandonedEdits();
    void okRefusesTheFirstBadGroupSizeAndKeepsTheDialogOpen();
    void pasteOnTheOtherTabIsRefused();
    void deleteAsksWithTheRowNumberAndMovesTheRowsUp();
    void insertPushesTheRowsDownAndLeavesTheNewRowEmpty();
    void okRefusesARowWithoutANameAboveNamedRowsAndWritesNothing();
    void okOnAnUnreadableDocumentAsksAndKeepsItBeside();
    void undoTakesBackEachChangeOfTheShownTabAndRedoBringsItAgain();
    void pastedBlockFillsNamesAndSizesAsOneStep();
    void escapeAfterAnEditAsksAndInACellCancelsOnlyTheCell();
    void everyOpeningStartsAtTheFirstCell();

  private:
    // Column 1 is the group name and column 2 the size; row 0 holds the headers (gridText(2, 0) is
    // "Num Variables"), so data rows start at 1.
    void setRow(ColumnGridWidget* grid, int row, const char* name, const char* size)
    {
        grid->setGridText(1, row, QString::fromLatin1(name));
        grid->setGridText(2, row, QString::fromLatin1(size));
    }
    // Index 0 is the slave-to-master tab (m_stm) and 1 the master-to-slave tab (m_mts).
    void selectTab(int index) { child<QTabWidget>(m_dialog.get(), "PageControl1")->setCurrentIndex(index); }

    // Reset after the dialog in cleanup, so the dialog is gone before its directory is removed.
    std::unique_ptr<test::TempDir> m_dir;
    // What the main window hands the editor.
    TextTable m_textTable;
    RowClipboard m_rowClipboard;
    OpenProject m_project;
    TableOptions m_tableOptions;
    // Records each message box the dialog shows and gives questions the answer set with
    // answerQuestion.
    test::RecordingMessages m_messages;
    std::unique_ptr<GroupEditor> m_dialog;
    // Both grids are owned by m_dialog and are valid only between init and cleanup.
    ColumnGridWidget* m_stm = nullptr;
    ColumnGridWidget* m_mts = nullptr;
};

void GroupEditorTest::init()
{
    m_dir = std::make_unique<test::TempDir>();
    // Members outlive a slot because the fixture object is shared, so each one returns to its
    // default here.
    m_textTable = {};
    m_rowClipboard = {};
    m_project = {};
    m_textTable.resetToEnglish();
    m_project.Project_Path = m_dir->path();
    // The file does not exist yet, so each test starts with empty grids unless it writes the file
    // and shows the dialog again.
    m_project.files.groups = *m_dir / "EtherCAT_Slave_Group.xml";
    // Drops messages left over from an earlier slot.
    m_messages.takeShown();
    m_dialog = std::make_unique<GroupEditor>(m_textTable, m_rowClipboard, m_project, m_tableOptions,
                                             Services{m_messages, {}}, nullptr);
    m_stm = child<ColumnGridWidget>(m_dialog.get(), "ACG_Group_StoM");
    m_mts = child<ColumnGridWidget>(m_dialog.get(), "ACG_Group_MtoS");
    QVERIFY(m_stm && m_mts);
    // Showing loads the document, which is why tests that write the file hide the dialog first and
    // show it again.
    m_dialog->show();
}

void GroupEditorTest::cleanup()
{
    m_dialog.reset();
    m_dir.reset();
}

void GroupEditorTest::okWithBothGridsEmptyWritesTwoEmptyDirectionsAndCloses()
{
    QCOMPARE(m_dialog->size(), QSize(800, 337));
    // 17 rows: the header plus 16 group rows.
    QCOMPARE(m_stm->gridRowCount(), 17);
    QCOMPARE(m_stm->gridText(2, 0), QStringLiteral("Num Variables"));
    QCOMPARE(m_mts->columnWidth(0), 300);

    m_dialog->Btn_OKClick();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(test::readFile(m_project.files.groups), std::string(kEmptyDocument));
    QVERIFY(m_messages.takeShown().empty());
}

void GroupEditorTest::everyShowingReloadsTheDocumentAndDropsAbandonedEdits()
{
    m_dialog->hide();
    // The root has another name, yet the rows load, and "007" comes back as typed; this test does
    // not check whether the extra Mnemonic column comes back on OK.
    test::writeFile(
        m_project.files.groups,
        "<Other><Slave_to_Master><row Group_Name=\"Inputs\" Num_Variables=\"007\" Mnemonic=\"m\"/>"
        "</Slave_to_Master><Master_to_Slave><row Group_Name=\"Out\" Num_Variables=\"4\"/>"
        "</Master_to_Slave></Other>");
    m_dialog->show();
    QCOMPARE(m_stm->gridText(1, 1), QStringLiteral("Inputs"));
    QCOMPARE(m_stm->gridText(2, 1), QStringLiteral("007"));
    QCOMPARE(m_stm->gridText(3, 1), QStringLiteral("m"));
    QCOMPARE(m_mts->gridText(1, 1), QStringLiteral("Out"));

    setRow(m_stm, 2, "Abandoned", "1");
    // Rejected edits are not saved, and the next showing reloads the file, so the abandoned row 2
    // is empty again.
    m_dialog->reject();
    m_dialog->show();
    QCOMPARE(m_stm->gridText(1, 2), QString());
}

void GroupEditorTest::okRefusesTheFirstBadGroupSizeAndKeepsTheDialogOpen()
{
    // Each case fills one grid from row 1, with the name "Group" and the listed sizes; an empty
    // message means OK must accept.
    struct Case
    {
        const char* name;
        bool masterToSlave;
        std::vector<const char*> sizes;
        std::string message; // empty: accepted
    };
    const std::string stmRange = "!! [Slave to Master] Num Variables must be beetween 1 and 256";
    const std::string mtsRange = "!! [Master to Slave] Num Variables must be beetween 1 and 256";
    // Each size must be 1 to 256 and the total at most 256. Sixteen 16s total exactly 256 and
    // pass, while fifteen 16s and a 17 total 257 and fail. The first bad row is the one named: row
    // 2 for "3", "0".
    const std::vector<Case> cases = {
        {"zero", false, {"3", "0"}, "Error row 2" + stmRange},
        {"above 256", false, {"257"}, "Error row 1" + stmRange},
        {"no number", true, {"abc"}, "Error row 1" + mtsRange},
        {"sixteen of 16", false, std::vector<const char*>(16, "16"), ""},
        {"total 257",
         true,
         {"16", "16", "16", "16", "16", "16", "16", "16", "16", "16", "16", "16", "16", "16", "16", "17"},
         "Error!! [Master to Slave] Num Variables in total must be minor or equal to 256"},
        {"leading zeros", false, {"007"}, ""},
    };
    for (const Case& test : cases) {
        // Removing the file gives each case an empty load, and lets refused cases prove that
        // nothing was written.
        std::filesystem::remove(m_project.files.groups);
        m_dialog->show();
        ColumnGridWidget* grid = test.masterToSlave ? m_mts : m_stm;
        for (std::size_t i = 0; i < test.sizes.size(); ++i)
            setRow(grid, static_cast<int>(i) + 1, "Group", test.sizes[i]);
        m_dialog->Btn_OKClick();
        if (test.message.empty()) {
            QVERIFY2(m_messages.takeShown().empty(), test.name);
            QVERIFY2(!m_dialog->isVisible(), test.name);
        } else {
            QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Error, test.message}}));
            QVERIFY2(m_dialog->isVisible(), test.name);
            QVERIFY2(!std::filesystem::exists(m_project.files.groups), test.name);
            // Closes a refused dialog so the next showing reloads; accepted cases are already
            // closed by OK.
            m_dialog->reject();
        }
    }
    // The last case: the number is stored as typed.
    QVERIFY(test::readFile(m_project.files.groups).find("Num_Variables=\"007\"") != std::string::npos);
}

void GroupEditorTest::pasteOnTheOtherTabIsRefused()
{
    setRow(m_stm, 1, "Inputs", "4");
    m_stm->setGridCurrentCell(1, 1);
    // Copy records which tab the row came from, in Do_Copy_StM or Do_Copy_MtS; paste goes ahead
    // only on that same tab.
    m_dialog->Btn_CopyRowClick();
    QVERIFY(m_dialog->Do_Copy_StM && !m_dialog->Do_Copy_MtS);

    selectTab(1);
    m_dialog->Btn_PasteRowClick();
    QCOMPARE(m_messages.takeShown(),
             (std::vector<Shown>{{Kind::Error, "Error!!! Copy a valid row before Paste it"}}));
    QCOMPARE(m_mts->gridText(1, 1), QString());

    selectTab(0);
    m_stm->setGridCurrentCell(1, 2);
    m_dialog->Btn_PasteRowClick();
    QVERIFY(m_messages.takeShown().empty());
    QCOMPARE(m_stm->gridText(1, 2), QStringLiteral("Inputs"));
    QCOMPARE(m_stm->gridText(2, 2), QStringLiteral("4"));

    // A new opening forgets the copy.
    m_messages.answerQuestion(true);
    m_dialog->reject();
    m_dialog->show();
    QVERIFY(!m_dialog->Do_Copy_StM);
}

void GroupEditorTest::deleteAsksWithTheRowNumberAndMovesTheRowsUp()
{
    for (int row = 1; row <= 4; ++row)
        setRow(m_stm, row, qPrintable(QStringLiteral("G%1").arg(row)), "1");
    // Arguments are column then row, so the current row is 3, the number the question names.
    m_stm->setGridCurrentCell(2, 3);

    // Answering no leaves the grid as it was.
    m_messages.answerQuestion(false);
    m_dialog->Btn_DelRowClick();
    QCOMPARE(m_messages.takeShown(),
             (std::vector<Shown>{{Kind::Question, "Are you sure to delete the Row number 3"}}));
    QCOMPARE(m_stm->gridText(1, 3), QStringLiteral("G3"));

    m_messages.answerQuestion(true);
    m_dialog->Btn_DelRowClick();
    QCOMPARE(m_messages.takeShown().size(), std::size_t(1));
    QCOMPARE(m_stm->gridText(1, 3), QStringLiteral("G4"));
    QCOMPARE(m_stm->gridText(1, 4), QString());
    // The last row, 16, is left empty once the rows below the deleted one move up.
    QCOMPARE(m_stm->gridText(2, 16), QString());
}

void GroupEditorTest::insertPushesTheRowsDownAndLeavesTheNewRowEmpty()
{
    setRow(m_mts, 1, "A", "1");
    setRow(m_mts, 2, "B", "2");
    selectTab(1);
    m_mts->setGridCurrentCell(1, 1);
    // Inserting at the current row 1 pushes A and B down one row and leaves the other tab's grid
    // untouched.
    m_dialog->Btn_InsRowClick();
    QCOMPARE(m_mts->gridText(1, 1), QString());
    QCOMPARE(m_mts->gridText(1, 2), QStringLiteral("A"));
    QCOMPARE(m_mts->gridText(2, 3), QStringLiteral("2"));
    QCOMPARE(m_stm->gridText(1, 1), QString());
}

void GroupEditorTest::okRefusesARowWithoutANameAboveNamedRowsAndWritesNothing()
{
    m_dialog->hide();
    const std::string stored = "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master/><Master_to_Slave>"
                               "<row Group_Name=\"A\" Num_Variables=\"1\" Mnemonic=\"\"/><!--by hand-->"
                               "<row Group_Name=\"B\" Num_Variables=\"2\" Mnemonic=\"\"/>"
                               "</Master_to_Slave></PROFINET_Master_to_Modbus_TCP_Master>";
    test::writeFile(m_project.files.groups, stored);
    m_dialog->show();
    // The comment between the rows is no row.
    QCOMPARE(m_mts->gridText(1, 2), QStringLiteral("B"));

    selectTab(1);
    m_mts->setGridCurrentCell(1, 1);
    // The inserted empty row sits above named rows, so OK refuses it, and the file stays
    // byte-identical, hand comment included.
    m_dialog->Btn_InsRowClick();
    m_dialog->Btn_OKClick();
    QCOMPARE(
        m_messages.takeShown(),
        (std::vector<Shown>{{Kind::Error, "Error row 1!! [Master to Slave] Enter the Group Name of this row "
                                          "or delete it"}}));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(test::readFile(m_project.files.groups), stored);
}

void GroupEditorTest::okOnAnUnreadableDocumentAsksAndKeepsItBeside()
{
    m_dialog->hide();
    const std::filesystem::path& file = m_project.files.groups;
    // A truncated document; showing reports it with one message.
    test::writeFile(file, "<R><Slave_to_Master>");
    test::writeFile(file.string() + ".unreadable", "an earlier one");
    m_dialog->show();
    QCOMPARE(m_messages.takeShown().size(), std::size_t(1));

    setRow(m_stm, 1, "Inputs", "2");
    const std::string question =
        "The stored EtherCAT Slave Group List could not be read. Replace the file with "
        "these groups? The unreadable file is kept beside it.";
    // Without a yes answer, the first OK only asks and leaves the file and the dialog as they
    // were.
    m_dialog->Btn_OKClick();
    QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Question, question}}));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(test::readFile(file), std::string("<R><Slave_to_Master>"));

    m_messages.answerQuestion(true);
    m_dialog->Btn_OKClick();
    // ".unreadable" already exists, so the kept copy takes the suffix ".2" and the earlier file is
    // left intact.
    const std::string kept = file.string() + ".unreadable.2";
    QCOMPARE(m_messages.takeShown(),
             (std::vector<Shown>{{Kind::Question, question},
                                 {Kind::Warning, "The unreadable file was kept as " + kept}}));
    QCOMPARE(test::readFile(kept), std::string("<R><Slave_to_Master>"));
    QCOMPARE(test::readFile(file.string() + ".unreadable"), std::string("an earlier one"));
    QVERIFY(test::readFile(file).find("Group_Name=\"Inputs\"") != std::string::npos);
    QVERIFY(!m_dialog->isVisible());
}

void GroupEditorTest::undoTakesBackEachChangeOfTheShownTabAndRedoBringsItAgain()
{
    // Key shortcuts reach the grid only in an active window, hence the wait.
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    const auto press = [this](QKeyCombination keys) {
        QTest::keyClick(m_stm, keys.key(), keys.keyboardModifiers());
    };
    const auto undoButton = child<QPushButton>(m_dialog.get(), "Btn_Undo");
    QVERIFY(!undoButton->isEnabled());

    setRow(m_stm, 1, "Inputs", "3");
    // Marks the text set by setRow as a user edit; the second undo below clears both of its cells,
    // so they form one step.
    emit m_stm->cellEdited(2, 1);
    m_stm->setGridCurrentCell(1, 1);
    m_dialog->Btn_InsRowClick();
    QCOMPARE(m_stm->gridText(1, 2), QStringLiteral("Inputs"));

    selectTab(1);
    // The history is per tab, so the other tab has nothing to undo.
    QVERIFY(!undoButton->isEnabled());
    selectTab(0);
    press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(m_stm->gridText(1, 1), QStringLiteral("Inputs"));
    QCOMPARE(m_stm->gridText(1, 2), QString());
    press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(m_stm->gridText(1, 1), QString());
    QCOMPARE(m_stm->gridText(2, 1), QString());
    QVERIFY(!undoButton->isEnabled());
    // Ctrl+Y and Ctrl+Shift+Z both redo: the first brings back the edit and the second the insert,
    // leaving "Inputs" in row 2.
    press(Qt::CTRL | Qt::Key_Y);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(m_stm->gridText(1, 2), QStringLiteral("Inputs"));

    m_messages.answerQuestion(true);
    m_dialog->reject();
    m_dialog->show();
    // A new opening starts with an empty history.
    QVERIFY(!undoButton->isEnabled());
}

void GroupEditorTest::pastedBlockFillsNamesAndSizesAsOneStep()
{
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    // Tabs separate columns and line ends separate rows, so the two lines fill rows 1 and 2.
    QGuiApplication::clipboard()->setText(QStringLiteral("Inputs\t3\r\nOutputs\t2\r\n"));
    m_stm->setGridCurrentCell(1, 1);
    QTest::keyClick(m_stm, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(m_messages.takeShown().empty());
    QCOMPARE(m_stm->gridText(1, 2) + u'/' + m_stm->gridText(2, 2), QStringLiteral("Outputs/2"));

    QGuiApplication::clipboard()->setText(QStringLiteral("Status\tmany\n"));
    m_stm->setGridCurrentCell(1, 3);
    QTest::keyClick(m_stm, Qt::Key_V, Qt::ControlModifier);
    const std::vector<Shown> shown = m_messages.takeShown();
    QCOMPARE(shown.size(), 1u);
    QVERIFY2(shown[0].text.rfind("The block on the clipboard was not pasted. Line 1:", 0) == 0,
             shown[0].text.c_str());
    QCOMPARE(m_stm->gridText(1, 3), QString());

    // One undo clears both rows of the first paste, so that paste was one step, and the refused
    // paste added none.
    QTest::keyClick(m_stm, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_stm->gridText(1, 1), QString());
    QCOMPARE(m_stm->gridText(1, 2), QString());
}

void GroupEditorTest::escapeAfterAnEditAsksAndInACellCancelsOnlyTheCell()
{
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    // Opens the editor on the name cell of row 1, types the text, and ends with the given key.
    const auto typeIntoFirstCell = [this](const char* text, Qt::Key end) {
        m_stm->setGridCurrentCell(1, 1);
        m_stm->editItem(m_stm->currentItem());
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != m_stm);
        QTest::keyClicks(editor, QString::fromLatin1(text));
        QTest::keyClick(editor, end);
    };
    const auto escape = [this] { QTest::keyClick(m_stm, Qt::Key_Escape); };

    // Escape in a cell's editor takes back the cell's text only.
    typeIntoFirstCell("Pumps", Qt::Key_Escape);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_stm->gridText(1, 1), QString());
    QVERIFY(!m_dialog->edited());

    typeIntoFirstCell("Pumps", Qt::Key_Return);
    // The delegate commits Enter once the event loop runs.
    QTRY_VERIFY(m_dialog->edited());
    // Without a yes answer, the question keeps both the dialog and the edit.
    escape();
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_stm->gridText(1, 1), QStringLiteral("Pumps"));
    QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Question, "Discard the changes?"}}));

    // Undone to the opening, there is nothing to lose.
    QTest::keyClick(m_stm, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_stm->gridText(1, 1), QString());
    // After undoing back to the opening state, Escape closes without asking.
    escape();
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(m_messages.takeShown().empty());

    m_dialog->show();
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    typeIntoFirstCell("Valves", Qt::Key_Return);
    QTRY_VERIFY(m_dialog->edited());
    m_messages.answerQuestion(true);
    // close() asks the same way; with a yes it closes and writes no file.
    m_dialog->close();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_messages.takeShown().size(), std::size_t(1));
    QVERIFY(!std::filesystem::exists(m_project.files.groups));
}

void GroupEditorTest::everyOpeningStartsAtTheFirstCell()
{
    // The small size forces scrolling, so moving to column 3, row 16 scrolls the grid of the shown
    // tab; the hidden tab's grid may not scroll, hence the alternative.
    m_dialog->resize(400, 300);
    for (ColumnGridWidget* grid : {m_stm, m_mts}) {
        grid->setGridCurrentCell(3, 16);
        QVERIFY(!grid->isVisible() || grid->verticalScrollBar()->value() > 0);
    }
    m_dialog->reject();
    m_dialog->show();
    for (ColumnGridWidget* grid : {m_stm, m_mts}) {
        // Every opening puts the current cell back at column 1, row 1 and both scroll bars back at
        // 0.
        QCOMPARE(grid->gridCurrentRow(), 1);
        QCOMPARE(grid->gridCurrentColumn(), 1);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    }
}

} // namespace cfq

QTEST_MAIN(cfq::GroupEditorTest)
#include "GroupEditorTest.moc"
