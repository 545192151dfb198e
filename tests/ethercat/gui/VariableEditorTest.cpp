// The variable editor: live placement and groups while the user edits, the
// row commands, validation and save on OK, loading, language changes and the
// shared Enter and double-click behaviour.

#include "VariableEditorFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace cfq {

using namespace test::columns;
using test::child;
using test::row;
using test::variableDocument;
using Shown = test::RecordingMessages::Shown;
using Kind = test::RecordingMessages::Kind;

class VariableEditorTest : public test::VariableEditorFixture
{
    Q_OBJECT

  private slots:
    // Each test starts on a fresh editor in an empty folder that holds no variable document.
    void init();
    void cleanup();

    void gridsAreLaidOutWithTheirColumnsAndHints();
    void everyOpeningStartsAtTheFirstCell();
    void pickingATypeSetsTheLengthAndItsEditability();
    void untickingTheMiddleOfThreeBoolsMovesTheThirdAndEmptiesTheMiddleGroup();
    void leavingAnEditedStringLengthReplacesTheRowsBelow();
    void okRefusesTheFirstBrokenRuleAndSavesOtherwise();
    void insertedRowWithoutTypeIsRefusedAndNothingIsLost();
    void deleteAsksWithTheRowNumberAndReplaces();
    void moveSwapsTicksAndTextsButNotTheReadOnlyCells();
    void pastedArrayRowKeepsItsLengthAndEditability();
    void brokenDocumentShowsTheErrorAndOpensEmpty();
    void failedSaveKeepsTheDialogOpen();
    void languageChangeRelabelsBothGrids();
    void enterJumpsAndHeaderDoubleClickFitsWithTheOptionsOn();
    void entriesTooLongForTheMasterAreMarkedAndCounted();

  private:
    // Reads the Slave To Master grid; row 0 is the header.
    QString text(int column, int row) const { return m_stm->gridText(column, row); }
    // Goes through the grid's own pick path, as a choice from the Type drop-down would, so the
    // editor recomputes Length and placement.
    void pickType(StringGridWidget* grid, int row, const char* type)
    {
        grid->pickItem(kType, row, QString::fromLatin1(type));
    }
    // setGridText alone changes nothing else; the emitted cellEdited is what makes the editor
    // re-place the rows, as a finished user edit would.
    void editCell(StringGridWidget* grid, int column, int row, const char* value)
    {
        grid->setGridText(column, row, QString::fromLatin1(value));
        emit grid->cellEdited(column, row);
    }
    void click(const char* button) { child<QPushButton>(m_dialog.get(), button)->click(); }
    // Tab 0 is Slave To Master and tab 1 is Master To Slave.
    void selectTab(int index) { child<QTabWidget>(m_dialog.get(), "PageControl1")->setCurrentIndex(index); }
};

void VariableEditorTest::init()
{
    createEditor();
}

void VariableEditorTest::cleanup()
{
    destroyEditor();
}

void VariableEditorTest::gridsAreLaidOutWithTheirColumnsAndHints()
{
    QCOMPARE(m_dialog->size(), QSize(1200, 337));
    // The grid has 257 rows: the header row 0 plus 256 data rows.
    QCOMPARE(m_stm->gridRowCount(), 257);
    QCOMPARE(m_stm->gridColumnCount(), 10);
    // The Master To Slave grid lacks Init Value, so its Position is column 5 and Group column 7,
    // one left of the Slave To Master constants.
    QCOMPARE(m_mts->gridColumnCount(), 9);
    QCOMPARE(m_stm->gridText(kInitValue, 0), QStringLiteral("Init Value"));
    QCOMPARE(m_mts->gridText(5, 0), QStringLiteral("Position"));
    QCOMPARE(m_mts->gridText(7, 0), QStringLiteral("Group"));
    // Qt's header and column indexes are one less than the grid's column numbers, hence kName - 1.
    QCOMPARE(m_stm->columnWidth(kName - 1), 280);
    QCOMPARE(m_stm->gridColumn(kInitValue).background, QColor(168, 255, 168));
    QCOMPARE(m_mts->gridColumn(5).background, QColor(252, 214, 244));
    QCOMPARE(m_stm->gridColumn(kType).items.size(), 10);
    QCOMPARE(m_stm->gridColumn(kType).items.last(), QStringLiteral("String"));
    // There is one hint per data column, 9 and 8, indexed by grid column minus one.
    QCOMPARE(m_dialog->Hint_StM.size(), 9);
    QCOMPARE(m_dialog->Hint_MtS.size(), 8);
    QCOMPARE(m_dialog->Hint_MtS[6], QStringLiteral("Select the Group of EtherCAT Slave Variable"));
    QCOMPARE(m_stm->horizontalHeaderItem(kPosition - 1)->toolTip(),
             QStringLiteral("Internal array Position of EtherCAT Slave Variable (read only)"));
    // No document: every row ticked and empty, the computed cells read-only.
    QVERIFY(m_stm->isChecked(kEnable, 256) && m_mts->isChecked(kEnable, 1));
    QVERIFY(m_stm->isReadOnly(kGroup, 1) && !m_stm->isReadOnly(kName, 1));
    QVERIFY(m_messages.takeShown().empty());
}

void VariableEditorTest::pickingATypeSetsTheLengthAndItsEditability()
{
    // Int16 has a fixed Length of 2, so that cell is filled and locked, and the Bool in row 2
    // starts at byte 2.
    pickType(m_stm, 1, "Int16");
    QCOMPARE(text(kLength, 1), QStringLiteral("2"));
    QVERIFY(m_stm->isReadOnly(kLength, 1));
    pickType(m_stm, 2, "Bool");
    QCOMPARE(text(kPosition, 2), QStringLiteral("2"));

    // An Array gets Length 10 and leaves it editable, which pushes row 2 to byte 10.
    pickType(m_stm, 1, "Array");
    QCOMPARE(text(kType, 1), QStringLiteral("Array"));
    QCOMPARE(text(kLength, 1), QStringLiteral("10"));
    QVERIFY(!m_stm->isReadOnly(kLength, 1));
    QCOMPARE(text(kPosition, 2), QStringLiteral("10"));
}

void VariableEditorTest::untickingTheMiddleOfThreeBoolsMovesTheThirdAndEmptiesTheMiddleGroup()
{
    test::writeFile(m_project.files.groups,
                    "<G><Slave_to_Master><row Group_Name=\"Bits\" Num_Variables=\"3\"/></Slave_to_Master>"
                    "<Master_to_Slave/></G>");
    // The Bits group of 3 covers rows 1 to 3, and row 4 has no group yet.
    open(variableDocument(row("Bool", "1", "a") + row("Bool", "1", "b") + row("Bool", "1", "c")));
    QCOMPARE(text(kStartBit, 3), QStringLiteral("2"));
    QCOMPARE(text(kGroup, 2), QStringLiteral("Bits"));
    QCOMPARE(text(kGroup, 4), QStringLiteral(""));

    // toggleByUser acts like a click, so placement and groups are recomputed: c moves to bit 1 of
    // byte 0.
    m_stm->toggleByUser(kEnable, 2);
    QCOMPARE(text(kPosition, 3), QStringLiteral("0"));
    QCOMPARE(text(kStartBit, 3), QStringLiteral("1"));
    QCOMPARE(text(kGroup, 2), QString());
    QCOMPARE(text(kGroup, 3), QStringLiteral("Bits"));
    // The group claims the next enabled row, past the end of the table.
    QCOMPARE(text(kGroup, 4), QStringLiteral("Bits"));
}

void VariableEditorTest::leavingAnEditedStringLengthReplacesTheRowsBelow()
{
    // A String of Length 10 takes 11 bytes, so row 2 starts at 11; with Length 4 it starts at 5
    // and the UInt16 at 6.
    open(variableDocument(row("String", "10", "s") + row("Int8", "1", "i") + row("UInt16", "2", "u")));
    QCOMPARE(text(kPosition, 2), QStringLiteral("11"));
    editCell(m_stm, kLength, 1, "4");
    QCOMPARE(text(kPosition, 2), QStringLiteral("5"));
    QCOMPARE(text(kPosition, 3), QStringLiteral("6"));
    // Another column changes no place.
    m_stm->setGridText(kLength, 1, QStringLiteral("20"));
    // Only an edit event on the Length column re-places the rows; the 20 set above is left
    // unapplied.
    emit m_stm->cellEdited(kName, 1);
    QCOMPARE(text(kPosition, 2), QStringLiteral("5"));
}

void VariableEditorTest::okRefusesTheFirstBrokenRuleAndSavesOtherwise()
{
    // Each case is opened anew and OK is pressed. A message means a refusal, so the dialog stays
    // and the file is unchanged; an empty message means a save and a close.
    struct Case
    {
        const char* name;
        std::string slaveToMaster;
        std::string masterToSlave;
        std::string message; // empty: saved
    };
    // A valid first row moves the faulty row to number 2, which checks the row number in the
    // messages.
    const std::string first = row("Int8", "1", "first");
    const std::vector<Case> cases = {
        {"odd init value", first + row("Array", "2", "a", "0A1"), "",
         "Error row 2!! [Slave to Master] Init Value the number of characters must be even"},
        {"init value longer than Length", first + row("Array", "1", "a", "0a1b"), "",
         "Error row 2!! [Slave to Master] Init Value the number of byte must be equal or minor of Length"},
        {"not hexadecimal", row("Array", "1", "a", "0G"), "",
         "Error row 1!! [Slave to Master] Init Value one or more characters is not admited. Use 0..9 and "
         "A..F"},
        {"array length 0", row("Array", "0", "a"), "",
         "Error row 1!! [Slave to Master] Length must be beetween 1 and 255"},
        {"string too long", first + row("String", "3", "s", "abcd"), "",
         "Error row 2!! [Slave to Master] Init Value the dimension of string must be equal or minor of "
         "Length"},
        {"master to slave length 300", first, row("String", "300", "s"),
         "Error row 1!! [Master to Slave] Length must be beetween 1 and 255"},
        {"valid init value", row("Array", "2", "a", "0a1b"), "", ""},
        {"disabled array of length 0", row("Array", "0", "a", "", "N"), row("Array", "0", "b", "", "N"), ""},
    };
    // Messages are compared verbatim; exactly one error is expected, the first rule broken.
    for (const Case& test : cases) {
        const std::string stored = variableDocument(test.slaveToMaster, test.masterToSlave);
        open(stored);
        m_dialog->Btn_OKClick();
        if (test.message.empty()) {
            QVERIFY2(m_messages.takeShown().empty(), test.name);
            QVERIFY2(!m_dialog->isVisible(), test.name);
            // A save rewrites the document in the editor's own form, for example with Position
            // attributes, so the file differs from what was opened.
            QVERIFY2(test::readFile(m_project.files.variables) != stored, test.name);
        } else {
            QCOMPARE(m_messages.takeShown(), (std::vector<Shown>{{Kind::Error, test.message}}));
            QVERIFY2(m_dialog->isVisible(), test.name);
            QVERIFY2(test::readFile(m_project.files.variables) == stored, test.name);
        }
    }
}

void VariableEditorTest::insertedRowWithoutTypeIsRefusedAndNothingIsLost()
{
    const std::string stored =
        variableDocument(row("Int8", "1", "a") + row("Int16", "2", "b") + row("Bool", "1", "c"));
    open(stored);
    m_stm->setGridCurrentCell(kName, 2);
    // The inserted row is empty, ticked and has an editable Length; b moves to row 3 and keeps its
    // locked Length.
    click("Btn_InsRow");
    QCOMPARE(text(kName, 2), QString());
    QVERIFY(m_stm->isChecked(kEnable, 2));
    QVERIFY(!m_stm->isReadOnly(kLength, 2));
    QVERIFY(m_stm->isReadOnly(kPosition, 2));
    QCOMPARE(text(kName, 3), QStringLiteral("b"));
    QVERIFY(m_stm->isReadOnly(kLength, 3));

    m_dialog->Btn_OKClick();
    QCOMPARE(m_messages.takeShown(),
             (std::vector<Shown>{
                 {Kind::Error, "Error row 2!! [Slave to Master] Select the Type of this row or delete it"}}));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(test::readFile(m_project.files.variables), stored);

    pickType(m_stm, 2, "UInt32");
    // Trace: a Int8 at 0, the new UInt32 at bytes 1 to 4, b Int16 at 5 and 6, and so c Bool at 7.
    QCOMPARE(text(kPosition, 3), QStringLiteral("5"));
    m_dialog->Btn_OKClick();
    QVERIFY(m_messages.takeShown().empty());
    const std::string saved = test::readFile(m_project.files.variables);
    QVERIFY(saved.find("Type=\"UInt32\"") != std::string::npos);
    QVERIFY(saved.find("Name=\"c\" InitValue=\"\" Position=\"7\"") != std::string::npos);
}

void VariableEditorTest::deleteAsksWithTheRowNumberAndReplaces()
{
    open(variableDocument(row("Int32", "4", "a") + row("Int8", "1", "b") + row("Int8", "1", "c")));
    m_stm->setGridCurrentCell(kName, 1);
    m_messages.answerQuestion(false);
    // No keeps the row; the question names the current row.
    click("Btn_DelRow");
    QCOMPARE(m_messages.takeShown(),
             (std::vector<Shown>{{Kind::Question, "Are you sure to delete the Row number 1"}}));
    QCOMPARE(text(kName, 1), QStringLiteral("a"));

    m_messages.answerQuestion(true);
    // Yes removes row 1 and shifts the rest up, so b is at 0 and c at 1. Row 256 is refilled empty
    // and ticked, keeping 256 rows.
    click("Btn_DelRow");
    m_messages.takeShown();
    QCOMPARE(text(kName, 1), QStringLiteral("b"));
    QCOMPARE(text(kPosition, 2), QStringLiteral("1"));
    QVERIFY(m_stm->isChecked(kEnable, 256));
}

void VariableEditorTest::moveSwapsTicksAndTextsButNotTheReadOnlyCells()
{
    pickType(m_stm, 255, "Int16");
    m_stm->setGridText(kName, 255, QStringLiteral("upper"));
    pickType(m_stm, 256, "Array");
    m_stm->setGridText(kName, 256, QStringLiteral("lower"));
    m_stm->toggleByUser(kEnable, 256);

    m_stm->setGridCurrentCell(kName, 255);
    // The name, type, Length and tick move with the row, but the read-only flags stay where they
    // were: row 255 keeps the Int16's locked Length and row 256 the Array's editable one.
    click("Btn_MoveDown");
    QCOMPARE(text(kName, 256), QStringLiteral("upper"));
    QCOMPARE(text(kLength, 256), QStringLiteral("2"));
    QVERIFY(m_stm->isChecked(kEnable, 256));
    QCOMPARE(text(kName, 255), QStringLiteral("lower"));
    QVERIFY(!m_stm->isChecked(kEnable, 255));
    QVERIFY(m_stm->isReadOnly(kLength, 255));
    QVERIFY(!m_stm->isReadOnly(kLength, 256));
    // The selection follows the moved row.
    QCOMPARE(m_stm->selectedRow(), 256);

    // Move Down on the last row changes nothing; Move Up then moves it back.
    click("Btn_MoveDown");
    QCOMPARE(text(kName, 256), QStringLiteral("upper"));
    QCOMPARE(m_stm->selectedRow(), 256);
    click("Btn_MoveUp");
    QCOMPARE(text(kName, 255), QStringLiteral("upper"));
    QCOMPARE(m_stm->selectedRow(), 255);
}

void VariableEditorTest::pastedArrayRowKeepsItsLengthAndEditability()
{
    open(variableDocument(row("Array", "20", "blob") + row("Int16", "2", "word") + row("Int8", "1", "byte")));
    m_stm->setGridCurrentCell(kName, 1);
    click("Btn_CopyRow");

    selectTab(1);
    // Pasting the copied Slave To Master row on the other tab is refused with an error.
    click("Btn_PasteRow");
    QCOMPARE(m_messages.takeShown(),
             (std::vector<Shown>{{Kind::Error, "Error!!! Copy a valid row before Paste it"}}));
    selectTab(0);

    m_stm->setGridCurrentCell(kName, 2);
    m_messages.answerQuestion(true);
    // Row 2 is occupied, so the paste asks first; Yes writes the Array and unlocks its Length.
    click("Btn_PasteRow");
    QCOMPARE(
        m_messages.takeShown(),
        (std::vector<Shown>{{Kind::Question, "Row Already used. Do you want to overwrite the values?"}}));
    QCOMPARE(text(kType, 2), QStringLiteral("Array"));
    QCOMPARE(text(kLength, 2), QStringLiteral("20"));
    QVERIFY(!m_stm->isReadOnly(kLength, 2));
    // blob takes bytes 0 to 19 and the pasted Array 20 to 39, so row 3 starts at 40.
    QCOMPARE(text(kPosition, 3), QStringLiteral("40"));
}

void VariableEditorTest::brokenDocumentShowsTheErrorAndOpensEmpty()
{
    open(variableDocument(row("Int8", "1", "a")));
    QCOMPARE(text(kName, 1), QStringLiteral("a"));
    // Unreadable XML shows one error naming the file and leaves the grids empty.
    open("<EtherCAT_Slave><unclosed>");
    const std::vector<Shown> shown = m_messages.takeShown();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].kind, Kind::Error);
    QVERIFY(shown[0].text.find("EtherCAT_Slave.xml") != std::string::npos);
    QCOMPARE(text(kName, 1), QString());
    QCOMPARE(text(kType, 1), QString());

    // OK asks before it replaces the unreadable document and keeps it beside.
    pickType(m_stm, 1, "Int8");
    m_messages.answerQuestion(false);
    m_dialog->Btn_OKClick();
    // The one message is the question; No keeps the broken file and the dialog open.
    QCOMPARE(m_messages.takeShown().size(), std::size_t(1));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(test::readFile(m_project.files.variables), std::string("<EtherCAT_Slave><unclosed>"));
    m_messages.answerQuestion(true);
    m_dialog->Btn_OKClick();
    // After Yes the old content is kept beside the file under the ".unreadable" suffix, a warning
    // names it, the new document is saved and the dialog closes.
    const std::string kept = m_project.files.variables.string() + ".unreadable";
    QCOMPARE(m_messages.takeShown().back(),
             (Shown{Kind::Warning, "The unreadable file was kept as " + kept}));
    QCOMPARE(test::readFile(kept), std::string("<EtherCAT_Slave><unclosed>"));
    QVERIFY(test::readFile(m_project.files.variables).find("Type=\"Int8\"") != std::string::npos);
    QVERIFY(!m_dialog->isVisible());
}

void VariableEditorTest::failedSaveKeepsTheDialogOpen()
{
    // The file's folder does not exist, so the save fails. The error keeps the dialog open with
    // the edits.
    m_project.files.variables = *m_dir / "missing-folder" / "EtherCAT_Slave.xml";
    pickType(m_stm, 1, "Int8");
    m_dialog->Btn_OKClick();
    const std::vector<Shown> shown = m_messages.takeShown();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0].kind, Kind::Error);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(text(kType, 1), QStringLiteral("Int8"));
}

void VariableEditorTest::languageChangeRelabelsBothGrids()
{
    m_textTable.set(1016, "Typ");
    m_textTable.set(1038, "Datentyp");
    m_textTable.set(1061, "Gruppe der Variable");
    m_textTable.set(1050, "Beschreibung");
    // Texts left unset keep their English values, as the Length header shows.
    m_dialog->Set_Lang();
    QCOMPARE(m_stm->gridText(kType, 0), QStringLiteral("Typ"));
    QCOMPARE(m_mts->gridText(kType, 0), QStringLiteral("Datentyp"));
    QCOMPARE(m_stm->gridText(kLength, 0), QStringLiteral("Length"));
    QCOMPARE(m_dialog->Hint_StM[kGroup - 1], QStringLiteral("Gruppe der Variable"));
    QCOMPARE(m_mts->horizontalHeaderItem(7)->toolTip(), QStringLiteral("Beschreibung"));
}

void VariableEditorTest::enterJumpsAndHeaderDoubleClickFitsWithTheOptionsOn()
{
    m_tableOptions.Enable_Jump_Field_Tables = true;
    m_tableOptions.Double_Click_Auto_Size = true;
    // Column 9 of row 256 is the grid's last cell; with the jump option on, Enter wraps to row 1,
    // column 1.
    m_stm->setGridCurrentCell(9, 256);
    QTest::keyClick(m_stm, Qt::Key_Return);
    QCOMPARE(m_stm->gridCurrentRow(), 1);
    QCOMPARE(m_stm->gridCurrentColumn(), 1);

    m_mts->setGridText(kName, 1,
                       QStringLiteral("A rather long variable name that needs a wide column to show"));
    const int before = m_mts->columnWidth(kName - 1);
    // A double-click on the header row widens the Name column to fit the long text.
    emit m_mts->gridDoubleClicked(kName, 0);
    QVERIFY(m_mts->columnWidth(kName - 1) > before);
}

void VariableEditorTest::entriesTooLongForTheMasterAreMarkedAndCounted()
{
    // A String takes Length plus one bytes: 31 gives 32 bytes, the 256 bits named in the tool tip,
    // and is marked like the Array of 32, while Length 30 fits.
    open(variableDocument(row("String", "30", "fits") + row("String", "31", "long"),
                          row("Array", "32", "raw")));
    auto* count = child<QLabel>(m_dialog.get(), "L_EsiWarnings");
    QVERIFY(!m_stm->hasRowWarning(1));
    QVERIFY(m_stm->hasRowWarning(2));
    QVERIFY(m_mts->hasRowWarning(1));
    QVERIFY(count->isVisible());
    // The label counts the marked rows of both grids and is hidden at zero.
    QCOMPARE(count->text(), QStringLiteral("Warnings: 2"));
    // The vertical header index is one less than the grid row, so item 1 is row 2.
    QVERIFY(m_stm->verticalHeaderItem(1)->toolTip().startsWith(
        QStringLiteral("Slave To Master, row 2: an entry of 256 bits;")));

    // The marks follow the edit, as the placement does.
    editCell(m_stm, kLength, 2, "30");
    QVERIFY(!m_stm->hasRowWarning(2));
    QCOMPARE(count->text(), QStringLiteral("Warnings: 1"));
    editCell(m_mts, kLength, 1, "31");
    QVERIFY(!m_mts->hasRowWarning(1));
    QVERIFY(!count->isVisible());
}

void VariableEditorTest::everyOpeningStartsAtTheFirstCell()
{
    for (StringGridWidget* grid : {m_stm, m_mts}) {
        grid->setGridCurrentCell(kName, 200);
        // Only a visible grid scrolls; the Master To Slave grid sits on the hidden tab.
        QVERIFY(!grid->isVisible() || grid->verticalScrollBar()->value() > 0);
    }
    m_dialog->reject();
    // Reopening after Cancel puts both grids back at row 1, column 1, scrolled to the top.
    m_dialog->show();
    for (StringGridWidget* grid : {m_stm, m_mts}) {
        QCOMPARE(grid->gridCurrentRow(), 1);
        QCOMPARE(grid->gridCurrentColumn(), 1);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    }
}

} // namespace cfq

// QTEST_MAIN runs every private slot, with init() before each and cleanup() after it.
QTEST_MAIN(cfq::VariableEditorTest)
#include "VariableEditorTest.moc"
