/*
 * Tests CSV export and import of variable tables. writeVariableCsv writes a byte-order mark, a
 * header and one record per row. readVariableCsv returns a CsvImport that holds either the
 * imported variables or a CheckFailure naming the line and the reason. applyImportedVariables
 * replaces the table's rows, after which placeVariables recomputes the places. The cases cover
 * round trips in both directions, spreadsheet dialects, malformed files, Array values turned into
 * numbers, Master To Slave files losing their initial values, and the message texts.
 */
#include "ethercat/VariableCsv.h"

#include "TableRows.h"
#include "ethercat/Placement.h"
#include "i18n/TextTable.h"
#include "support/CaseNames.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::tableOf;

// Every cell and tick of all 256 rows, for comparing whole tables.
std::vector<std::string> contentOf(const VariableTable& table)
{
    // Each row gives its Y/N tick and then every field, across all kVariableRows rows, so rows
    // past the data must match too.
    std::vector<std::string> content;
    for (int index = 0; index < kVariableRows; ++index) {
        content.emplace_back(table.enabled(index) ? "Y" : "N");
        for (int field = 0; field < kVarFieldCount; ++field)
            content.push_back(table.cell(index, static_cast<VarField>(field)));
    }
    return content;
}

MemoryVariableTable sampleTable(Direction direction)
{
    // Eleven rows whose names hold the separator, quotes and a CR LF, so export has to quote them.
    MemoryVariableTable table = tableOf({"Bool", "-Bool", "Int16", "String:4", "Array:255", "UInt32",
                                         "Float32", "Int8", "UInt8", "Int32", "UInt16"});
    const char* names[] = {"Run",   "Spare", "Weight; net", "Serial \"A\"", "Block\r\nof bytes",
                           "Count", "Gain",  "Delta",       "Code",         "Total",
                           "Word"};
    for (int index = 0; index < 11; ++index) {
        table.setCell(index, VarField::Name, names[index]);
        table.setCell(index, VarField::Mnemonic, "M" + std::to_string(index));
        // Only Slave To Master rows get an initial value, here index * 3.
        if (direction == Direction::SlaveToMaster)
            table.setCell(index, VarField::InitValue, std::to_string(index * 3));
    }
    table.setCell(2, VarField::Group, "Scale");
    placeVariables(table);
    return table;
}

CsvImport importText(const std::string& text, Direction direction = Direction::SlaveToMaster)
{
    return readVariableCsv(text, direction);
}

TEST(VariableCsv, ExportThenImportGivesTheSameTableInBothDirections)
{
    for (const Direction direction : kDirections) {
        SCOPED_TRACE(direction == Direction::SlaveToMaster ? "Slave To Master" : "Master To Slave");
        MemoryVariableTable original = sampleTable(direction);
        // Group is not among the imported fields, so it is cleared first or the round trip could
        // not match.
        original.setCell(2, VarField::Group, {});

        const CsvImport imported = importText(writeVariableCsv(original, direction), direction);
        ASSERT_FALSE(imported.failure) << textIndex(imported.failure->detail);
        // The copy starts with 14 rows, more than the 11 imported, so the comparison also proves
        // that the rows past the import end up empty.
        MemoryVariableTable copy = tableOf({"Int8", "Int8", "Int8", "Int8", "Int8", "Int8", "Int8", "Int8",
                                            "Int8", "Int8", "Int8", "Int8", "Int8", "Int8"});
        applyImportedVariables(copy, imported.variables);
        // Position and Start Bit are not imported, so placement rebuilds them before the
        // comparison.
        placeVariables(copy);

        EXPECT_EQ(contentOf(copy), contentOf(original));
    }
}

TEST(VariableCsv, ExportWritesHeaderRowsAndComputedColumnsAsSpreadsheetsReadThem)
{
    const MemoryVariableTable table = sampleTable(Direction::SlaveToMaster);
    const std::string text = writeVariableCsv(table, Direction::SlaveToMaster);
    // Places traced: the Bool at 0/0, the disabled Bool also shown as 0/0, the Int16 at 1,
    // String:4 at 3 taking 5 bytes (3 to 7), so the Array starts at 8. Names holding ';' or quotes
    // are quoted, with inner quotes doubled.
    const std::string expectedStart = "\xEF\xBB\xBF"
                                      "Enable;Type;Length;Name;InitValue;Mnemonic;Position;StartBit;Group\r\n"
                                      "Y;Bool;1;Run;0;M0;0;0;\r\n"
                                      "N;Bool;1;Spare;3;M1;0;0;\r\n"
                                      "Y;Int16;2;\"Weight; net\";6;M2;1;0;Scale\r\n"
                                      "Y;String;4;\"Serial \"\"A\"\"\";9;M3;3;0;\r\n"
                                      "Y;Array;255;\"Block\r\nof bytes\";12;M4;8;0;\r\n";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    // 13 line feeds: header, 11 records, and the one inside the quoted "Block\r\nof bytes".
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 11 + 1);

    const std::string masterToSlave =
        writeVariableCsv(sampleTable(Direction::MasterToSlave), Direction::MasterToSlave);
    // Skips the 3-byte byte-order mark; the Master To Slave header has no InitValue column.
    EXPECT_EQ(masterToSlave.substr(3, masterToSlave.find('\r') - 3),
              "Enable;Type;Length;Name;Mnemonic;Position;StartBit;Group");
    // An empty table still writes the mark and the header.
    EXPECT_EQ(writeVariableCsv(MemoryVariableTable(), Direction::MasterToSlave),
              "\xEF\xBB\xBF"
              "Enable;Type;Length;Name;Mnemonic;Position;StartBit;Group\r\n");
}

TEST(VariableCsv, ImportsASpreadsheetFile)
{
    // Comma separated, byte-order mark, CR LF, quoted names holding the
    // separator and quotes, columns in another order, computed columns with
    // stale values, other spellings of Enable and types, a trailing blank
    // record and a Windows-1252 letter in a file without byte-order mark.
    const std::string text = "\xEF\xBB\xBF"
                             "name,TYPE,length,enable,InitValue,Mnemonic,Position,StartBit,Group\r\n"
                             "\"Weight, net\",float32,4,true,1.5,W,99,7,Stale\r\n"
                             "\"Status \"\"ok\"\"\",bool,,1,,S,,,\r\n"
                             "Alarm,BOOL,1,false,0,,,,\r\n"
                             "Serial,String, 12 ,Y,ABC,SN,,,\r\n"
                             ",,,,,,,,\r\n";
    const CsvImport imported = importText(text);
    ASSERT_FALSE(imported.failure);
    // true, 1 and Y read as enabled and false as disabled. Type spellings are normalised, an empty
    // Bool length becomes "1", " 12 " is trimmed, stale computed columns are ignored, and the
    // blank record is dropped.
    EXPECT_THAT(imported.variables,
                testing::ElementsAre(ImportedVariable{true, "Float32", "4", "Weight, net", "1.5", "W"},
                                     ImportedVariable{true, "Bool", "1", "Status \"ok\"", "", "S"},
                                     ImportedVariable{false, "Bool", "1", "Alarm", "0", ""},
                                     ImportedVariable{true, "String", "12", "Serial", "ABC", "SN"}));

    // A leading "sep=" line sets the separator. A file without an Enable column gives enabled
    // rows, and the missing columns import as empty.
    const CsvImport named = importText("sep=|\r\nType|Name|Length\r\nArray|\"A|B\"|3\r\n");
    ASSERT_FALSE(named.failure);
    EXPECT_THAT(named.variables, testing::ElementsAre(ImportedVariable{true, "Array", "3", "A|B", "", ""}));

    // What "Text (tab delimited)" saves: tabs, numbers unquoted, a quoted
    // name holding a tab.
    const CsvImport tabbed = importText("Enable\tType\tLength\tName\tInitValue\tMnemonic\r\n"
                                        "Y\tArray\t4\t\"Raw\tcounts\"\t0A0B0C0D\t\r\n"
                                        "Y\tInt16\t2\tWeight\t-12\tkg; net\r\n");
    ASSERT_FALSE(tabbed.failure) << textIndex(tabbed.failure->detail);
    EXPECT_THAT(tabbed.variables,
                testing::ElementsAre(ImportedVariable{true, "Array", "4", "Raw\tcounts", "0A0B0C0D", ""},
                                     ImportedVariable{true, "Int16", "2", "Weight", "-12", "kg; net"}));

    // This file has no byte-order mark and uses bare LF. Its non-UTF-8 bytes come back re-encoded
    // as the expected UTF-8 bytes. The Int8 length defaults to "1", and the InitValue 7 is dropped
    // because the direction is Master To Slave.
    const CsvImport latin =
        importText("Type;Name;Enable;InitValue;Mnemonic\nInt8;Temp\xE9rature;N;7;\"\x80 \"\"x\"\"\"\n",
                   Direction::MasterToSlave);
    ASSERT_FALSE(latin.failure);
    EXPECT_THAT(latin.variables, testing::ElementsAre(ImportedVariable{
                                     false, "Int8", "1", "Temp\xC3\xA9rature", "", "\xE2\x82\xAC \"x\""}));
}

TEST(VariableCsv, ImportingReplacesEveryRowAndKeepsLengthsEditableOnlyForArrayAndString)
{
    MemoryVariableTable table = sampleTable(Direction::SlaveToMaster);
    // Two variables replace eleven rows. The String length stays editable while the UInt16 length
    // does not. The disabled row is placed at 0/0, like the disabled Bool in the export above.
    applyImportedVariables(table,
                           {{true, "String", "6", "Id", "", ""}, {false, "UInt16", "2", "W", "5", "X"}});
    placeVariables(table);

    EXPECT_EQ(tableLength(table), 2);
    EXPECT_TRUE(table.lengthEditable(0));
    EXPECT_FALSE(table.lengthEditable(1));
    EXPECT_FALSE(table.enabled(1));
    EXPECT_THAT(test::placesOf(table, 2), testing::ElementsAre("0/0", "0/0"));
    EXPECT_EQ(table.cell(2, VarField::Name), "");
}

struct MalformedCase
{
    const char* what;
    std::string text;
    CheckFailure failure;
};

// Line numbers count from 1 and include the header line.
CheckFailure lineFailure(int line, TextId reason, std::string quoted = {})
{
    return CheckFailure::inLine(TextId::CsvNotImportedLine, line, reason, std::move(quoted));
}

const CheckFailure kEmptyFile = CheckFailure::inFile(TextId::CsvNotImported, TextId::CsvFileEmpty);

class MalformedCsv : public testing::TestWithParam<MalformedCase>
{
};

// Six columns, so each record below needs exactly six fields.
const std::string kHeader = "Enable;Type;Length;Name;InitValue;Mnemonic\n";

// count valid Int8 records, named V0 upward.
std::string rowsOf(int count)
{
    std::string rows;
    for (int row = 0; row < count; ++row)
        rows += "Y;Int8;1;V" + std::to_string(row) + ";;\n";
    return rows;
}

TEST_P(MalformedCsv, NamesTheLineAndTheReasonAndImportsNothing)
{
    // Each malformed file gives its exact failure and no variables, so an import never applies
    // part of a file.
    const CsvImport imported = importText(GetParam().text);
    ASSERT_TRUE(imported.failure);
    EXPECT_EQ(*imported.failure, GetParam().failure);
    EXPECT_TRUE(imported.variables.empty());
}

std::string describe(const MalformedCase& c)
{
    return c.what;
}

INSTANTIATE_TEST_SUITE_P(
    VariableCsv, MalformedCsv,
    testing::Values(
        MalformedCase{"unknown type", kHeader + "Y;Int8;1;A;;\nY;Int64;8;B;;\n",
                      lineFailure(3, TextId::CsvUnknownType, "\"Int64\"")},
        MalformedCase{"empty type", kHeader + "Y;;1;A;;\n", lineFailure(2, TextId::CsvUnknownType, "\"\"")},
        MalformedCase{"type of a megabyte, quoted in part",
                      kHeader + "Y;" + std::string(1 << 20, 'x') + ";1;A;;\n",
                      lineFailure(2, TextId::CsvUnknownType, "\"" + std::string(100, 'x') + "\u2026\"")},
        MalformedCase{"String of length 0", kHeader + "Y;String;0;A;;\n",
                      lineFailure(2, TextId::CsvBadLength, "\"0\"")},
        MalformedCase{"Array of length 256", kHeader + "Y;Array;256;A;;\n",
                      lineFailure(2, TextId::CsvBadLength, "\"256\"")},
        MalformedCase{"String without a length", kHeader + "Y;string;;A;;\n",
                      lineFailure(2, TextId::CsvBadLength, "\"\"")},
        MalformedCase{"Array of length ten", kHeader + "Y;Array;ten;A;;\n",
                      lineFailure(2, TextId::CsvBadLength, "\"ten\"")},
        MalformedCase{"257 rows", kHeader + rowsOf(257), lineFailure(258, TextId::CsvTooManyRows)},
        MalformedCase{"unclosed quote", kHeader + "Y;Int8;1;A;;\nY;Int8;1;\"B;;\nY;Int8;1;C;;\n",
                      lineFailure(3, TextId::CsvUnclosedQuote)},
        MalformedCase{"text after a closing quote", kHeader + "Y;Int8;1;\"A\"x;;\n",
                      lineFailure(2, TextId::CsvTextAfterQuote)},
        MalformedCase{"too few fields", kHeader + "Y;Int8;1;A;\n", lineFailure(2, TextId::CsvFieldCount)},
        MalformedCase{"too many fields", kHeader + "Y;Int8;1;A;;;\n", lineFailure(2, TextId::CsvFieldCount)},
        MalformedCase{"line after a record over two lines",
                      kHeader + "Y;Int8;1;\"Two\nlines\";;\nY;Int8;1;A;;\nY;Int8;1;B;\n",
                      lineFailure(5, TextId::CsvFieldCount)},
        MalformedCase{"Array value a spreadsheet shortened to 0",
                      kHeader + "Y;Int8;1;A;0;\nY;Array;4;Raw;0;\n",
                      lineFailure(3, TextId::CsvArrayBecameNumber, "\"0\"")},
        MalformedCase{"Array value with an odd number of digits", kHeader + "Y;Array;4;Raw;12345;\n",
                      lineFailure(2, TextId::CsvArrayBecameNumber, "\"12345\"")},
        MalformedCase{"Array value in exponent form", kHeader + "Y;Array;8;Raw;1.23457E+19;\n",
                      lineFailure(2, TextId::CsvArrayBecameNumber, "\"1.23457E+19\"")},
        MalformedCase{"Array value with a sign", kHeader + "N;Array;4;Raw;-12;\n",
                      lineFailure(2, TextId::CsvArrayBecameNumber, "\"-12\"")},
        MalformedCase{"Enable neither yes nor no", kHeader + "maybe;Int8;1;A;;\n",
                      lineFailure(2, TextId::CsvBadEnable, "\"maybe\"")},
        MalformedCase{"no Type column", "Enable;Kind;Length;Name\nY;Int8;1;A\n",
                      lineFailure(1, TextId::CsvMissingColumn, "Type")},
        MalformedCase{"no Name column", "Type\nInt8\n", lineFailure(1, TextId::CsvMissingColumn, "Name")},
        MalformedCase{"empty file", "", kEmptyFile},
        MalformedCase{"byte-order mark, blanks and line breaks only", "\xEF\xBB\xBF \r\n\t\r\n\n",
                      kEmptyFile},
        MalformedCase{"separator line only", "sep=;\n", kEmptyFile},
        MalformedCase{"fault after a separator line", "sep=;\nType;Name\nInt8\n",
                      lineFailure(3, TextId::CsvFieldCount)},
        MalformedCase{"header cut by an unclosed quote after a separator line", "sep=;\nType;Name;\"open\n",
                      lineFailure(2, TextId::CsvMissingColumn, "Type")},
        MalformedCase{"NUL in a name", kHeader + "Y;Int8;1;A;;\nY;Int8;1;a" + std::string(1, '\0') + "b;;\n",
                      lineFailure(3, TextId::CsvNulCharacter, "Name")},
        MalformedCase{"NUL in a quoted type spanning lines",
                      kHeader + "Y;\"Int8\n" + std::string(1, '\0') + "\";1;A;;\n",
                      lineFailure(2, TextId::CsvNulCharacter, "Type")}),
    cfq::test::DescribedCase());

TEST(VariableCsv, ArrayValuesThatNoSpreadsheetChangedAreTaken)
{
    // These values are all kept as written, surrounding spaces included, while "12345", "-12" and
    // the exponent form above are refused.
    for (const char* value : {"", "00", "0012", "0A1B", "1E05", "  0012  ", "abc"}) {
        SCOPED_TRACE(value);
        const CsvImport imported = importText(kHeader + "Y;Array;8;Raw;" + value + ";\n");
        ASSERT_FALSE(imported.failure);
        EXPECT_EQ(imported.variables.front().initValue, value);
    }
    // Other types keep what a spreadsheet writes; their numbers read the same.
    const CsvImport numbers =
        importText(kHeader + "Y;Int32;4;A;0;\nY;Float32;4;B;1.5E+20;\nY;String;4;C;12;\n");
    ASSERT_FALSE(numbers.failure);
    // Float32 keeps a spreadsheet's exponent form unchanged.
    EXPECT_EQ(numbers.variables[1].initValue, "1.5E+20");
}

TEST(VariableCsv, MasterToSlaveImportLeavesOutTheInitialValuesAndCountsThem)
{
    // Two values are left out, A's 5 and C's 0A1B; B holds only blanks and D is empty, so neither
    // counts.
    const std::string text = kHeader + "Y;Int8;1;A;5;\nY;Int8;1;B;  ;\nY;Array;2;C;0A1B;\nY;Bool;1;D;;\n";
    const CsvImport masterToSlave = importText(text, Direction::MasterToSlave);
    ASSERT_FALSE(masterToSlave.failure);
    ASSERT_EQ(masterToSlave.variables.size(), 4u);
    EXPECT_EQ(masterToSlave.initialValuesLeftOut, 2);
    EXPECT_TRUE(
        std::ranges::all_of(masterToSlave.variables, [](const auto& v) { return v.initValue.empty(); }));

    const CsvImport slaveToMaster = importText(text, Direction::SlaveToMaster);
    ASSERT_FALSE(slaveToMaster.failure);
    EXPECT_EQ(slaveToMaster.initialValuesLeftOut, 0);
    EXPECT_EQ(slaveToMaster.variables[2].initValue, "0A1B");
}

TEST(VariableCsv, ConfirmationNamesTheVariablesAndWhatIsLeftOut)
{
    TextTable texts;
    // English texts, so the exact sentences can be compared.
    texts.resetToEnglish();
    struct Case
    {
        int variables;
        int leftOut;
        bool ask;
        std::string text;
    };
    const Case cases[] = {
        {0, 0, false, "The file holds no variables: the table of this tab is left as it is."},
        {10, 0, true, "The table of this tab will be replaced by the 10 variables of the file. Continue?"},
        {10, 3, true,
         "The table of this tab will be replaced by the 10 variables of the file, without the initial values "
         "of "
         "3 rows: this table has no Init Value. Continue?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the number of variables matters here, so default rows are enough; there is no
        // failure.
        const CsvImport imported{std::vector<ImportedVariable>(static_cast<std::size_t>(c.variables)),
                                 std::nullopt, c.leftOut};
        const ImportConfirmation confirmation = importConfirmation(imported, texts);
        EXPECT_EQ(confirmation.ask, c.ask);
        EXPECT_EQ(confirmation.text, c.text);
    }
}

TEST(VariableCsv, FailureMessageNamesTheLineTheReasonAndTheValue)
{
    TextTable texts;
    texts.resetToEnglish();
    EXPECT_EQ(kEmptyFile.message(texts), "The CSV file was not imported: the file is empty");
    EXPECT_EQ(lineFailure(12, TextId::CsvUnknownType, "\"Int64\"").message(texts),
              "The CSV file was not imported. Line 12: unknown type \"Int64\"");
    EXPECT_EQ(lineFailure(3, TextId::CsvUnclosedQuote).message(texts),
              "The CSV file was not imported. Line 3: a quoted field is not closed");
    EXPECT_EQ(
        lineFailure(2, TextId::CsvNulCharacter, "Name").message(texts),
        "The CSV file was not imported. Line 2: a NUL character, which no text of the table can hold, stands "
        "in column Name");
}

// Only the texts an import takes can be cut short by a NUL; the computed
// columns and a Master To Slave file's initial values are not read.
TEST(VariableCsv, ANulIsRefusedOnlyInTheColumnsAnImportReads)
{
    const std::string nul(1, '\0');
    // The file has no Enable, Length or Mnemonic column. The NUL in the computed Position column
    // is never read, and the NUL in InitValue counts only where InitValue is imported.
    const std::string text = "Type;Name;InitValue;Position\nInt8;A;" + nul + ";" + nul + "\n";
    const CsvImport masterToSlave = importText(text, Direction::MasterToSlave);
    ASSERT_FALSE(masterToSlave.failure);
    EXPECT_THAT(masterToSlave.variables,
                testing::ElementsAre(ImportedVariable{true, "Int8", "1", "A", "", ""}));
    const CsvImport slaveToMaster = importText(text, Direction::SlaveToMaster);
    ASSERT_TRUE(slaveToMaster.failure);
    EXPECT_EQ(*slaveToMaster.failure, lineFailure(2, TextId::CsvNulCharacter, "InitValue"));
}

} // namespace
} // namespace cfq
