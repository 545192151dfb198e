// The variable editor's Import CSV and Export CSV: the active tab's table to
// and from a CSV file, replaced only after the question, saved only by OK.

#include "VariableEditorFixture.h"
#include "widgets/StatusLine.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace cfq {

using namespace test::columns;
using test::child;
using Shown = test::RecordingMessages::Shown;
using Kind = test::RecordingMessages::Kind;

namespace {

// Three enabled Int32 rows in Slave To Master and one UInt16 in Master To Slave. The tests compare
// the variables file with this text byte for byte to prove that nothing was saved.
const std::string kDocument = "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                              "<row Enable=\"Y\" Type=\"Int32\" Length=\"4\" Name=\"Old_1\" InitValue=\"\"/>"
                              "<row Enable=\"Y\" Type=\"Int32\" Length=\"4\" Name=\"Old_2\" InitValue=\"\"/>"
                              "<row Enable=\"Y\" Type=\"Int32\" Length=\"4\" Name=\"Old_3\" InitValue=\"\"/>"
                              "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>"
                              "<row Enable=\"Y\" Type=\"UInt16\" Length=\"2\" Name=\"Command\"/>"
                              "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>";

// One Slave To Master group, Inputs, that holds 2 variables, so after an import of two rows both
// show Inputs in their Group cell.
const std::string kGroups =
    "<Root><Slave_to_Master><row Group_Name=\"Inputs\" Num_Variables=\"2\" Mnemonic=\"\"/>"
    "</Slave_to_Master><Master_to_Slave/></Root>";

} // namespace

class VariableEditorCsvTest : public test::VariableEditorFixture
{
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void importReplacesTheActiveTableAfterYesAndOnlyOkSavesIt();
    void faultyFileShowsTheLineAndReasonAndChangesNothing();
    void importOnTheOtherTabSaysWhatItLeavesOut();
    void fileWithoutVariablesReplacesNothing();
    void exportWritesTheActiveTabAndAsksBeforeReplacingAFile();

  private:
    // Reads the Slave To Master grid only; row 0 is the header, so data rows count from 1.
    QString text(int column, int row) const { return m_stm->gridText(column, row); }
    void click(const char* button) { child<QPushButton>(m_dialog.get(), button)->click(); }
    QStringList namesOfFirstRows(int count) const
    {
        QStringList names;
        for (int row = 1; row <= count; ++row)
            names << text(kName, row);
        return names;
    }
};

// The groups file is written before open(), whose hide and show load the editor anew with both
// files.
void VariableEditorCsvTest::init()
{
    createEditor();
    test::writeFile(m_project.files.groups, kGroups);
    open(kDocument);
    // A clean opening shows nothing, so every later takeShown() holds only what the test's own
    // clicks caused.
    QCOMPARE(m_messages.takeShown().size(), 0u);
}

void VariableEditorCsvTest::cleanup()
{
    destroyEditor();
}

void VariableEditorCsvTest::importReplacesTheActiveTableAfterYesAndOnlyOkSavesIt()
{
    // A byte-order mark, comma separators, CRLF line ends, a quoted name holding a comma and a
    // lowercase "bool": the import must accept all of these.
    test::writeFile(*m_dir / "io.csv", "\xEF\xBB\xBF"
                                       "Enable,Type,Length,Name,InitValue,Mnemonic\r\n"
                                       "Y,bool,1,\"Run, fast\",,\r\n"
                                       "Y,String,4,Serial,AB,\r\n");
    m_messages.answerFileDialog(*m_dir / "io.csv");
    // The first attempt answers No, so the table must stay as loaded.
    m_messages.answerQuestion(false);
    click("Btn_ImportCsv");
    QCOMPARE(m_messages.lastOpenRequest().initialFolder, m_dir->path());
    // The Open dialog comes first, then the question with the file's variable count, here 2.
    const std::vector<Shown> question = {
        {Kind::OpenDialog, "CSV File (*.csv)|*.csv"},
        {Kind::Question, "The table of this tab will be replaced by the 2 variables of the file. Continue?"}};
    QCOMPARE(m_messages.takeShown(), question);
    QCOMPARE(namesOfFirstRows(3),
             QStringList({QStringLiteral("Old_1"), QStringLiteral("Old_2"), QStringLiteral("Old_3")}));

    m_messages.answerFileDialog(*m_dir / "io.csv");
    m_messages.answerQuestion(true);
    click("Btn_ImportCsv");
    // After Yes the whole table is replaced: row 3, which held Old_3, is left empty rather than
    // kept.
    QCOMPARE(namesOfFirstRows(3),
             QStringList({QStringLiteral("Run, fast"), QStringLiteral("Serial"), QString()}));
    // The type is written in the editor's own spelling, not as in the file.
    QCOMPARE(text(kType, 1), QStringLiteral("Bool"));
    QCOMPARE(text(kLength, 2), QStringLiteral("4"));
    // The Bool takes byte 0, so the String that follows starts at byte 1, bit 0.
    QCOMPARE(text(kPosition, 2) + u'/' + text(kStartBit, 2), QStringLiteral("1/0"));
    QCOMPARE(text(kGroup, 1), QStringLiteral("Inputs"));
    QCOMPARE(text(kGroup, 2), QStringLiteral("Inputs"));
    // A Bool's Length is fixed and read-only; the String's Length and the emptied row's Length
    // stay editable.
    QVERIFY(m_stm->isReadOnly(kLength, 1));
    QVERIFY(!m_stm->isReadOnly(kLength, 2));
    QVERIFY(!m_stm->isReadOnly(kLength, 3));
    QVERIFY(m_stm->isChecked(kEnable, 3));
    // Import alone writes nothing; the file still holds kDocument until OK.
    QCOMPARE(test::readFile(m_project.files.variables), kDocument);

    // Earlier messages are dropped so that the count after OK covers OK alone.
    m_messages.takeShown();
    click("Btn_OK");
    QCOMPARE(m_messages.takeShown().size(), 0u);
    const std::string saved = test::readFile(m_project.files.variables);
    QVERIFY(saved.find("Name=\"Run, fast\"") != std::string::npos);
    QVERIFY(saved.find("Old_1") == std::string::npos);
    // Only the active tab's table was replaced; the Master To Slave Command survives the save.
    QVERIFY(saved.find("Name=\"Command\"") != std::string::npos);
}

void VariableEditorCsvTest::faultyFileShowsTheLineAndReasonAndChangesNothing()
{
    test::writeFile(*m_dir / "bad.csv", "Type;Name\nInt8;A\nArray;B\n");
    m_messages.answerFileDialog(*m_dir / "bad.csv");
    click("Btn_ImportCsv");
    test::writeFile(*m_dir / "unclosed.csv", "Type;Name\nInt8;\"A\n");
    m_messages.answerFileDialog(*m_dir / "unclosed.csv");
    click("Btn_ImportCsv");
    // A path that does not exist; no question is answered in this test because each failure stops
    // before asking.
    m_messages.answerFileDialog(*m_dir / "missing.csv");
    click("Btn_ImportCsv");

    // Each of the three attempts shows the Open dialog plus one error, so the errors sit at
    // indexes 1, 3 and 5.
    const std::vector<Shown> shown = m_messages.takeShown();
    QCOMPARE(shown.size(), 6u);
    QCOMPARE(shown[1],
             (Shown{Kind::Error, "The CSV file was not imported. Line 3: the Length of an Array or a "
                                 "String must be a whole number from 1 to 255, not \"\""}));
    QCOMPARE(shown[3],
             (Shown{Kind::Error, "The CSV file was not imported. Line 2: a quoted field is not closed"}));
    // Only the kind and the file name are checked for the missing file, not the whole text.
    QCOMPARE(shown[5].kind, Kind::Error);
    QVERIFY(shown[5].text.find("missing.csv") != std::string::npos);
    QCOMPARE(namesOfFirstRows(3),
             QStringList({QStringLiteral("Old_1"), QStringLiteral("Old_2"), QStringLiteral("Old_3")}));
}

// Exports the Slave To Master table and imports that file on the Master To Slave tab, which has no
// Init Value column.
void VariableEditorCsvTest::importOnTheOtherTabSaysWhatItLeavesOut()
{
    // The Slave To Master table as exported, with initial values in two rows.
    m_stm->setGridText(kInitValue, 1, QStringLiteral("7"));
    // Only rows 1 and 3 get initial values, which gives the "2 rows" in the question.
    m_stm->setGridText(kInitValue, 3, QStringLiteral("-1"));
    m_messages.answerFileDialog(*m_dir / "s2m.csv");
    click("Btn_ExportCsv");
    child<QTabWidget>(m_dialog.get(), "PageControl1")->setCurrentIndex(1);
    m_messages.answerFileDialog(*m_dir / "s2m.csv");
    m_messages.answerQuestion(true);
    click("Btn_ImportCsv");

    // The question counts the 3 variables and the 2 initial values that will be dropped.
    QCOMPARE(m_messages.takeShown().back(),
             (Shown{Kind::Question, "The table of this tab will be replaced by the 3 variables of the file, "
                                    "without the initial values of 2 rows: this table has no Init Value. "
                                    "Continue?"}));
    // Column 4 is Name in both grids, so the exported Old_3 now sits in row 3 of the Master To
    // Slave table.
    QCOMPARE(m_mts->gridText(4, 3), QStringLiteral("Old_3"));
}

void VariableEditorCsvTest::fileWithoutVariablesReplacesNothing()
{
    // A header followed by a blank line holds no variables and only warns; a file of zero bytes is
    // an error.
    test::writeFile(*m_dir / "header.csv", "Enable;Type;Length;Name;InitValue;Mnemonic\r\n\r\n");
    test::writeFile(*m_dir / "empty.csv", "");
    for (const char* file : {"header.csv", "empty.csv"}) {
        m_messages.answerFileDialog(*m_dir / file);
        click("Btn_ImportCsv");
    }
    const std::vector<Shown> shown = m_messages.takeShown();
    QCOMPARE(shown.size(), 4u);
    QCOMPARE(shown[1],
             (Shown{Kind::Warning, "The file holds no variables: the table of this tab is left as it is."}));
    QCOMPARE(shown[3], (Shown{Kind::Error, "The CSV file was not imported: the file is empty"}));
    QCOMPARE(namesOfFirstRows(3),
             QStringList({QStringLiteral("Old_1"), QStringLiteral("Old_2"), QStringLiteral("Old_3")}));
    // Neither file marks the dialog as edited.
    QVERIFY(!m_dialog->edited());
}

void VariableEditorCsvTest::exportWritesTheActiveTabAndAsksBeforeReplacingAFile()
{
    child<QTabWidget>(m_dialog.get(), "PageControl1")->setCurrentIndex(1);
    const std::filesystem::path target = *m_dir / "out.csv";
    // The export has a byte-order mark, semicolons and CRLF, and adds Position, StartBit and
    // Group; on this tab there is no InitValue column.
    const std::string exported = "\xEF\xBB\xBF"
                                 "Enable;Type;Length;Name;Mnemonic;Position;StartBit;Group\r\n"
                                 "Y;UInt16;2;Command;;0;0;\r\n";
    m_messages.answerFileDialog(target);
    click("Btn_ExportCsv");
    QCOMPARE(m_messages.lastSaveRequest().defaultExtension, std::string("csv"));
    // The suggested name is the project name plus "_m2s.csv" for the Master To Slave tab.
    QCOMPARE(m_messages.lastSaveRequest().suggestedName, m_project.Project_Name + "_m2s.csv");
    QCOMPARE(test::readFile(target), exported);
    // Written without a word but the status line, which names the file.
    QCOMPARE(m_messages.takeShown().size(), 1u);
    QCOMPARE(child<StatusLine>(m_dialog.get(), "L_Status")->message(),
             QStringLiteral("File written: ") + QString::fromStdString(target.string()));

    // An existing file is overwritten only after Yes; No leaves "kept" in place.
    test::writeFile(target, "kept");
    m_messages.answerFileDialog(target);
    m_messages.answerQuestion(false);
    click("Btn_ExportCsv");
    QCOMPARE(test::readFile(target), std::string("kept"));
    m_messages.answerFileDialog(target);
    m_messages.answerQuestion(true);
    click("Btn_ExportCsv");
    QCOMPARE(test::readFile(target), exported);
    QCOMPARE(m_messages.takeShown().back(),
             (Shown{Kind::Question, "File already exists. Do you want to overwrite?"}));
}

} // namespace cfq

// QTEST_MAIN runs every private slot, with init() before each and cleanup() after it.
QTEST_MAIN(cfq::VariableEditorCsvTest)
#include "VariableEditorCsvTest.moc"
