// The variable editor's undo history and spreadsheet blocks: every change of
// a grid is one step that Ctrl+Z takes back exactly (cells, ticks,
// editability, placement and map) and Ctrl+Y or Ctrl+Shift+Z brings again;
// Ctrl+V pastes a tab-separated block and Ctrl+C copies the selected cells.

#include "VariableEditorFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <vector>

namespace cfq {

using namespace test::columns;
using test::child;
using test::row;
using test::variableDocument;
using Shown = test::RecordingMessages::Shown;
using Kind = test::RecordingMessages::Kind;

namespace {

// Five Slave To Master variables fill grid rows 1 to 5: Speed, Blob, Run, Stop and Tag, with
// lengths 4, 8, 1, 1 and 6. Row 6 is therefore the first empty row, where the paste tests start.
const std::string kDocument =
    variableDocument(row("Int32", "4", "Speed") + row("Array", "8", "Blob", "00000000") +
                         row("Bool", "1", "Run") + row("Bool", "1", "Stop") + row("String", "6", "Tag", "AB"),
                     row("UInt16", "2", "Command"));

// One Slave To Master group, written before each opening so the group column and map have a group
// to show.
const std::string kGroups =
    "<Root><Slave_to_Master><row Group_Name=\"Inputs\" Num_Variables=\"3\" Mnemonic=\"\"/>"
    "</Slave_to_Master><Master_to_Slave/></Root>";

} // namespace

class VariableEditorUndoTest : public test::VariableEditorFixture
{
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void undoRestoresTheTableExactlyAndRedoBringsTheEditBack_data();
    void undoRestoresTheTableExactlyAndRedoBringsTheEditBack();
    void eachTabHasItsOwnHistoryAndEveryOpeningStartsWithout();
    void pastedBlockFillsFromTheCurrentCellAsOneStep();
    void refusedBlockNamesTheLineAndChangesNothing();
    void copyPutsTheSelectedCellsOnTheClipboard();

  public:
    // What the user does in the dialog.
    void click(const char* button) { child<QPushButton>(m_dialog.get(), button)->click(); }
    void selectTab(int index) { child<QTabWidget>(m_dialog.get(), "PageControl1")->setCurrentIndex(index); }
    // Keys go to the grid, so the editor's shortcuts must work while the grid has focus.
    void press(QKeyCombination keys) { QTest::keyClick(m_stm, keys.key(), keys.keyboardModifiers()); }
    void pasteBlock(int column, int row, const QString& block)
    {
        // The block replaces whatever the clipboard held, and the current cell is where its first
        // cell lands.
        QGuiApplication::clipboard()->setText(block);
        m_stm->setGridCurrentCell(column, row);
        press(Qt::CTRL | Qt::Key_V);
    }

  private:
    // Every data cell of the Slave To Master grid (text or tick, and whether
    // it is read-only) and the map's size: what undo must give back.
    std::string snapshot() const;
    // Clicking OK closes the dialog, so callers reopen the editor before working with it again;
    // the result is the saved variables file.
    std::string savedByOk();
    // Opens the editor on the document, its window active for the shortcuts.
    void openActive()
    {
        open(kDocument);
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    }
    void undo() { press(Qt::CTRL | Qt::Key_Z); }
    bool canUndo() const { return child<QPushButton>(m_dialog.get(), "Btn_Undo")->isEnabled(); }
    bool canRedo() const { return child<QPushButton>(m_dialog.get(), "Btn_Redo")->isEnabled(); }
};

// An edit the user makes through the editor's own controls.
struct Edit
{
    // Used as the data row's name.
    const char* name;
    // Gets the test for button clicks and tab changes, the messages recorder to queue answers, the
    // Slave To Master grid and the temporary folder for import files.
    std::function<void(VariableEditorUndoTest&, test::RecordingMessages&, StringGridWidget&,
                       const std::filesystem::path&)>
        make;
};

// A function-local static, so the data function and the test body see one table in one order, and
// a data row's index picks its edit.
const std::vector<Edit>& edits()
{
    using Test = VariableEditorUndoTest;
    using Messages = test::RecordingMessages;
    using Path = std::filesystem::path;
    static const std::vector<Edit> table = {
        {"typed name",
         [](Test&, Messages&, StringGridWidget& grid, const Path&) {
             grid.setGridText(kName, 2, QStringLiteral("Renamed"));
             // setGridText alone does not count as a user edit; the cellEdited signal is what the
             // editor reacts to.
             emit grid.cellEdited(kName, 2);
         }},
        {"typed String length",
         [](Test&, Messages&, StringGridWidget& grid, const Path&) {
             // Row 5 is Tag, the String variable, so this changes a length the user may type.
             grid.setGridText(kLength, 5, QStringLiteral("20"));
             emit grid.cellEdited(kLength, 5);
         }},
        {"Type pick", [](Test&, Messages&, StringGridWidget& grid,
                         const Path&) { grid.pickItem(kType, 1, QStringLiteral("Array")); }},
        {"Enable cleared",
         [](Test&, Messages&, StringGridWidget& grid, const Path&) { grid.toggleByUser(kEnable, 3); }},
        {"Insert Row",
         [](Test& test, Messages&, StringGridWidget& grid, const Path&) {
             grid.setGridCurrentCell(kName, 2);
             test.click("Btn_InsRow");
         }},
        {"Delete Row",
         [](Test& test, Messages& messages, StringGridWidget& grid, const Path&) {
             grid.setGridCurrentCell(kName, 1);
             // Delete Row asks first; a Yes is queued so the row goes.
             messages.answerQuestion(true);
             test.click("Btn_DelRow");
         }},
        {"Copy Row and Paste Row",
         [](Test& test, Messages&, StringGridWidget& grid, const Path&) {
             // Copy Row takes Blob and Paste Row puts it in the empty row 6. The undo test also
             // shows that copying alone is no step, since one undo must clear the history.
             grid.setGridCurrentCell(kName, 2);
             test.click("Btn_CopyRow");
             grid.setGridCurrentCell(kName, 6);
             test.click("Btn_PasteRow");
         }},
        {"Move Down",
         [](Test& test, Messages&, StringGridWidget& grid, const Path&) {
             grid.setGridCurrentCell(kName, 1);
             test.click("Btn_MoveDown");
         }},
        {"CSV import",
         [](Test& test, Messages& messages, StringGridWidget&, const Path& folder) {
             // A semicolon-separated file with a Type and Name header and one variable.
             test::writeFile(folder / "io.csv", "Type;Name\nUInt8;Level\n");
             messages.answerFileDialog(folder / "io.csv");
             messages.answerQuestion(true);
             test.click("Btn_ImportCsv");
         }},
        {"workbook import",
         [](Test& test, Messages& messages, StringGridWidget&, const Path& folder) {
             // Exports the Master To Slave tab to a workbook, then imports that workbook into the
             // Slave To Master tab, so the import reads a file the editor wrote itself.
             test.selectTab(1);
             messages.answerFileDialog(folder / "io.xlsx");
             test.click("Btn_ExportXlsx");
             test.selectTab(0);
             messages.answerFileDialog(folder / "io.xlsx");
             messages.answerQuestion(true);
             test.click("Btn_ImportXlsx");
         }},
        {"pasted block",
         [](Test& test, Messages&, StringGridWidget&, const Path&) {
             // Lower-case bool is accepted as a type, as uint16 is in the paste test below.
             test.pasteBlock(kType, 6, QStringLiteral("Int16\t\tPasted\nbool\t\tFlag\n"));
         }},
    };
    return table;
}

std::string VariableEditorUndoTest::snapshot() const
{
    // Starts at row 1 and column 1, the data cells. Each cell adds its text or a tick mark, then
    // |r| or |w|, so a changed value, tick or editability all change the string.
    std::string cells;
    for (int row = 1; row < m_stm->gridRowCount(); ++row)
        for (int column = 1; column < m_stm->gridColumnCount(); ++column) {
            if (m_stm->hasCheckBox(column, row))
                cells += m_stm->isChecked(column, row) ? "[x]" : "[ ]";
            else
                cells += m_stm->gridText(column, row).toStdString();
            cells += m_stm->isReadOnly(column, row) ? "|r|" : "|w|";
        }
    // The map size label ends the string, so a change to the map counts as a change too.
    return cells + child<QLabel>(m_dialog.get(), "L_MapSize")->text().toStdString();
}

std::string VariableEditorUndoTest::savedByOk()
{
    click("Btn_OK");
    return test::readFile(m_project.files.variables);
}

void VariableEditorUndoTest::init()
{
    // Each test function gets a new editor and project; cleanup destroys them.
    createEditor();
    test::writeFile(m_project.files.groups, kGroups);
    openActive();
    // Opening a valid document shows no message.
    QCOMPARE(m_messages.takeShown().size(), 0u);
}

void VariableEditorUndoTest::cleanup()
{
    destroyEditor();
}

void VariableEditorUndoTest::undoRestoresTheTableExactlyAndRedoBringsTheEditBack_data()
{
    QTest::addColumn<int>("edit");
    for (std::size_t edit = 0; edit < edits().size(); ++edit)
        QTest::newRow(edits()[edit].name) << static_cast<int>(edit);
}

void VariableEditorUndoTest::undoRestoresTheTableExactlyAndRedoBringsTheEditBack()
{
    QFETCH(int, edit);
    const Edit& tried = edits().at(static_cast<std::size_t>(edit));
    // What OK saves for the unchanged document; the editor must save exactly this after the edit
    // is undone.
    const std::string baseline = savedByOk();
    openActive();

    const std::string before = snapshot();
    QVERIFY(!canUndo());
    tried.make(*this, m_messages, *m_stm, m_dir->path());
    const std::string after = snapshot();
    // The edit must change something the snapshot sees, or the undo checks below would prove
    // nothing.
    QVERIFY(after != before);
    QVERIFY(canUndo());

    undo();
    QVERIFY(snapshot() == before);
    // Nothing is left to undo after one undo, so every edit, multi-click ones included, is exactly
    // one step.
    QVERIFY(!canUndo() && canRedo());
    // Redo is tried three ways: Ctrl+Y, Ctrl+Shift+Z, and then the Undo button for the last undo.
    press(Qt::CTRL | Qt::Key_Y);
    QVERIFY(snapshot() == after);
    undo();
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QVERIFY(snapshot() == after);
    click("Btn_Undo");
    QVERIFY(snapshot() == before);

    // Saving after the undo gives the same file as before the edit, so undo leaves nothing hidden
    // that OK would write.
    QCOMPARE(savedByOk(), baseline);
}

void VariableEditorUndoTest::eachTabHasItsOwnHistoryAndEveryOpeningStartsWithout()
{
    // Clears the tick on Speed, row 1 of the Slave To Master tab, making one step there.
    m_stm->toggleByUser(kEnable, 1);
    selectTab(1);
    QVERIFY(!canUndo());
    // The Master To Slave tab has no history, so Ctrl+Z there leaves the other tab's tick cleared.
    undo();
    QVERIFY(!m_stm->isChecked(kEnable, 1));
    selectTab(0);
    QVERIFY(canUndo());

    // Cancel asks before the edit is lost; No keeps it, with its history.
    click("Btn_Cancel");
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!m_stm->isChecked(kEnable, 1));
    QVERIFY(canUndo());
    QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Question, "Discard the changes?"}}));
    m_messages.answerQuestion(true);
    click("Btn_Cancel");
    QVERIFY(!m_dialog->isVisible());
    // The edit was discarded and not saved, so the reopened editor has the tick back and an empty
    // history.
    openActive();
    QVERIFY(!canUndo() && !canRedo());
    QVERIFY(m_stm->isChecked(kEnable, 1));
}

void VariableEditorUndoTest::pastedBlockFillsFromTheCurrentCellAsOneStep()
{
    // Tabs between cells, CR LF line ends, a quoted cell holding a tab and a
    // trailing empty line, as spreadsheets copy them.
    pasteBlock(kType, 6, QStringLiteral("uint16\t\t\"Tab\there\"\r\nArray\t4\tBytes\r\n\r\n"));
    QCOMPARE(m_messages.takeShown().size(), 0u);
    // The type is matched regardless of case and written as UInt16. The quoted name keeps its tab
    // inside one cell.
    QCOMPARE(m_stm->gridText(kType, 6), QStringLiteral("UInt16"));
    QCOMPARE(m_stm->gridText(kName, 6), QStringLiteral("Tab\there"));
    QCOMPARE(m_stm->gridText(kType, 7), QStringLiteral("Array"));
    QCOMPARE(m_stm->gridText(kName, 7), QStringLiteral("Bytes"));
    QVERIFY(!m_stm->isReadOnly(kLength, 7));
    // Positions add up the lengths above: 4 + 8 + 1 + 1 + 6 for the five variables plus 2 for the
    // pasted UInt16 gives 22.
    QCOMPARE(m_stm->gridText(kPosition, 7), QStringLiteral("22"));
    QCOMPARE(m_stm->gridText(kGroup, 7), QString());

    undo();
    QCOMPARE(m_stm->gridText(kType, 6), QString());
    QCOMPARE(m_stm->gridText(kType, 7), QString());
    // One undo removes both pasted rows and empties the history, so the whole block was one step.
    QVERIFY(!canUndo());
}

void VariableEditorUndoTest::refusedBlockNamesTheLineAndChangesNothing()
{
    const std::string before = snapshot();
    // The second line has an unknown type, so the valid first line is not pasted either.
    pasteBlock(kType, 6, QStringLiteral("Int8\t\tGood\nInt99\t\tBad\n"));
    const std::vector<Shown> shown = m_messages.takeShown();
    QCOMPARE(shown.size(), 1u);
    QCOMPARE(shown[0].kind, Kind::Error);
    QVERIFY2(shown[0].text.rfind("The block on the clipboard was not pasted. Line 2:", 0) == 0,
             shown[0].text.c_str());
    // A block placed at row 256 is refused too, with one error.
    pasteBlock(kType, 256, QStringLiteral("Int8\t\tA\nInt8\t\tB\n"));
    QCOMPARE(m_messages.takeShown().size(), 1u);
    QVERIFY(snapshot() == before);
    QVERIFY(!canUndo());
}

void VariableEditorUndoTest::copyPutsTheSelectedCellsOnTheClipboard()
{
    m_stm->setGridCurrentCell(kEnable, 2);
    // The range takes the grid's column numbers minus one. Its rows 1 to 2 hold Blob and Run, as
    // the expected text shows.
    m_stm->setRangeSelected(QTableWidgetSelectionRange(1, kEnable - 1, 2, kName - 1), true);
    press(Qt::CTRL | Qt::Key_C);
    // Cells are joined by tabs and each row ends with CR LF, starting at the Enable column, where
    // a tick copies as Y.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Y\tArray\t8\tBlob\r\nY\tBool\t1\tRun\r\n"));
}

} // namespace cfq

QTEST_MAIN(cfq::VariableEditorUndoTest)
#include "VariableEditorUndoTest.moc"
