/*
 * Tests the .xlsx export and import of variable tables. writeVariableWorkbook writes a table to a
 * path, or fails with a message and leaves the old file as it was. readVariableWorkbook takes the
 * file's bytes and returns a CsvImport holding either a failure or ImportedVariable rows, which
 * applyImportedVariables puts into a table. The tests cover a round trip of all 256 rows in both
 * directions, the cell kinds the export writes, and the many ways other writers encode cells. They
 * also cover malformed workbooks, each refused as a file failure or a row failure with nothing
 * imported. Workbooks for the import tests are put together from parts with minimalWorkbook and
 * zipOf.
 */
#include "ethercat/VariableWorkbook.h"

#include "WorkbookParts.h"
#include "ethercat/MemoryVariableTable.h"
#include "ethercat/Placement.h"
#include "ethercat/VariableTypes.h"
#include "i18n/TextTable.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::minimalWorkbook;
using test::partOf;
using test::zipOf;

TextTable englishTexts()
{
    TextTable texts;
    texts.resetToEnglish();
    return texts;
}

// The bytes of a table's workbook as an export writes it, or the export's
// error.
Result<std::string> exportedWorkbook(const VariableTable& table, Direction direction, const TextTable& texts)
{
    // Writes into a temporary folder and reads the bytes back, so callers can inspect the zip's
    // parts or feed them to the import.
    const test::TempDir dir;
    const auto file = dir / "table.xlsx";
    // An export failure is passed on as the result's error, so the caller sees the export's own
    // message.
    if (const Status written = writeVariableWorkbook(file, table, direction, texts); !written)
        return Result<std::string>::failure(written.error());
    return test::readFile(file);
}

std::vector<std::string> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Every cell and tick of all 256 rows, for comparing whole tables.
std::vector<std::string> contentOf(const VariableTable& table)
{
    // For each row this records the enabled tick as Y or N, then every field, then whether Length
    // is editable, so a change in any of them shows in the comparison.
    std::vector<std::string> content;
    for (int index = 0; index < kVariableRows; ++index) {
        content.emplace_back(table.enabled(index) ? "Y" : "N");
        for (int field = 0; field < kVarFieldCount; ++field)
            content.push_back(table.cell(index, static_cast<VarField>(field)));
        content.emplace_back(table.lengthEditable(index) ? "editable" : "fixed");
    }
    return content;
}

// All 256 rows: every type in turn, some disabled, names and mnemonics with
// quotes, separators, line breaks, control characters, non-ASCII letters and
// texts that look like the workbook's own escapes; initial values with
// leading zeros, hexadecimal digits and numbers a spreadsheet would rewrite.
MemoryVariableTable fullTable(Direction direction)
{
    const char* names[] = {"Weight \"net\"", "Gewicht; brutto", "Température", "Длина\r\nстрока",
                           "tab\there",      "_x0041_ stays",   "bell\x07",    "  padded  "};
    const char* initValues[] = {"00000000", "007", "0A1B", "1E5", "-0", "1.50", "", "000123456789012345678"};
    const char* arrayValues[] = {"00000000", "0A1b", "0012"};
    MemoryVariableTable table;
    for (int index = 0; index < kVariableRows; ++index) {
        // The row index picks the type in turn: with ten types, rows 0, 10, 20 and so on are Bool,
        // and rows 8 and 9 are Array and String.
        const VarType& type = kVarTypes[static_cast<std::size_t>(index) % kVarTypes.size()];
        // Rows 3, 10, 17 and so on are disabled.
        table.setEnabled(index, index % 7 != 3);
        table.setCell(index, VarField::Type, type.name);
        VarSetLength(table, index, type.name);
        if (type.lengthEditable)
            table.setCell(index, VarField::Length, std::to_string(1 + index % 255));
        // Appending the index keeps every name distinct even though only eight base names are
        // used.
        table.setCell(index, VarField::Name, names[index % 8] + std::to_string(index));
        // Init values are set only for Slave To Master; in the other direction they stay empty.
        if (direction == Direction::SlaveToMaster)
            table.setCell(index, VarField::InitValue,
                          type.name == kArrayType ? arrayValues[index % 3] : initValues[index % 8]);
        // Every fifth row gets no mnemonic; the others get a non-ASCII mnemonic numbered by row.
        table.setCell(index, VarField::Mnemonic, index % 5 == 0 ? "" : "M\xC3\xBC " + std::to_string(index));
    }
    // Both the original and the imported copy go through placeVariables before being compared, so
    // placement adds no difference of its own.
    placeVariables(table);
    return table;
}

TEST(VariableWorkbook, ExportThenImportOfAll256RowsGivesTheSameTableInBothDirections)
{
    const TextTable texts = englishTexts();
    for (const Direction direction : kDirections) {
        SCOPED_TRACE(direction == Direction::SlaveToMaster ? "Slave To Master" : "Master To Slave");
        const MemoryVariableTable original = fullTable(direction);
        const auto workbook = exportedWorkbook(original, direction, texts);
        ASSERT_TRUE(workbook) << workbook.error();

        const CsvImport imported = readVariableWorkbook(workbook.value(), direction);
        ASSERT_FALSE(imported.failure) << imported.failure->message(texts);
        // The import must return every one of the 256 rows, including the disabled ones.
        ASSERT_EQ(imported.variables.size(), 256u);
        MemoryVariableTable copy;
        applyImportedVariables(copy, imported.variables);
        placeVariables(copy);
        EXPECT_EQ(contentOf(copy), contentOf(original));
    }
}

// Length is written as a plain number cell. The init value "00000000" is written as a styled
// shared-string text cell so its leading zeros survive. The header is bold and frozen, and column
// 4 gets its own width.
TEST(VariableWorkbook, ExportWritesTextsAsTextCellsNumbersAsNumbersAndABoldFrozenHeader)
{
    MemoryVariableTable table;
    table.setCell(0, VarField::Type, "Array");
    table.setCell(0, VarField::Length, "4");
    table.setCell(0, VarField::Name, "Block");
    table.setCell(0, VarField::InitValue, "00000000");
    placeVariables(table);
    const auto workbook = exportedWorkbook(table, Direction::SlaveToMaster, englishTexts());
    ASSERT_TRUE(workbook);

    const std::string sheet = partOf(workbook.value(), "xl/worksheets/sheet1.xml");
    EXPECT_THAT(sheet, testing::HasSubstr("state=\"frozen\""));
    EXPECT_THAT(sheet, testing::HasSubstr("<c r=\"C2\"><v>4</v></c>"));     // Length: a number
    EXPECT_THAT(sheet, testing::HasSubstr("<c r=\"E2\" s=\"1\" t=\"s\">")); // InitValue: a text cell
    EXPECT_THAT(partOf(workbook.value(), "xl/sharedStrings.xml"), testing::HasSubstr("<t>00000000</t>"));
    EXPECT_THAT(partOf(workbook.value(), "xl/styles.xml"), testing::HasSubstr("<b/>"));
    EXPECT_THAT(sheet, testing::HasSubstr("<col min=\"4\" max=\"4\" width="));
}

TEST(VariableWorkbook, ANameLongerThanACellHoldsIsNotWritten)
{
    MemoryVariableTable table;
    table.setCell(0, VarField::Type, "Int8");
    table.setCell(1, VarField::Type, "Int8");
    // 32768 characters is one more than a cell holds.
    table.setCell(1, VarField::Name, std::string(32768, 'x'));
    const test::TempDir dir;
    test::writeFile(dir / "table.xlsx", "the old workbook");

    const Status written =
        writeVariableWorkbook(dir / "table.xlsx", table, Direction::MasterToSlave, englishTexts());
    ASSERT_FALSE(written);
    // The message names the row as its index plus one, and nothing is written at all.
    EXPECT_EQ(written.error(), "The workbook was not written: a text is longer than a workbook cell holds "
                               "(32767 characters) in row 2");
    // The old workbook's bytes are still there and no other file is left in the folder, so a
    // refused export changes nothing on disk.
    EXPECT_EQ(test::readFile(dir / "table.xlsx"), "the old workbook");
    EXPECT_THAT(filesIn(dir.path()), testing::ElementsAre("table.xlsx"));
}

// The workbook is built beside its target and nothing is left there but
// the workbook.
TEST(VariableWorkbook, AnExportLeavesOnlyTheWorkbookInItsFolder)
{
    MemoryVariableTable table;
    table.setCell(0, VarField::Type, "Int8");
    table.setCell(0, VarField::Name, "Speed");
    const test::TempDir dir;
    const Status written =
        writeVariableWorkbook(dir / "table.xlsx", table, Direction::MasterToSlave, englishTexts());

    ASSERT_TRUE(written) << written.error();
    // The folder holds only the workbook after the export, and reading it back gives the one
    // variable that was written.
    EXPECT_THAT(filesIn(dir.path()), testing::ElementsAre("table.xlsx"));
    const CsvImport imported =
        readVariableWorkbook(test::readFile(dir / "table.xlsx"), Direction::MasterToSlave);
    ASSERT_FALSE(imported.failure);
    ASSERT_EQ(imported.variables.size(), 1u);
    EXPECT_EQ(imported.variables[0].name, "Speed");
}

// A row of inline-string cells, one per text, from column A.
std::string row(int number, const std::vector<std::string>& texts)
{
    std::string cells;
    for (std::size_t column = 0; column < texts.size(); ++column) {
        if (!texts[column].empty())
            cells += "<c r=\"" + std::string(1, static_cast<char>('A' + column)) + std::to_string(number) +
                     "\" t=\"inlineStr\"><is><t>" + texts[column] + "</t></is></c>";
    }
    return "<row r=\"" + std::to_string(number) + "\">" + cells + "</row>";
}

// The header here stands in row 2 after no row 1, and the blank styled row 3 yields no variable.
// The lower-case "float32" is read as "Float32" and gets its fixed Length "4" from the type, while
// the empty D4 adds nothing. The boolean 0 gives a disabled row. The escape _x000D_ becomes a
// carriage return. A rich-text run is joined into "Name". The preserved single space stays a name.
// 1E+20 is written out as all its digits. Only the first sheet is read.
TEST(VariableWorkbook, ReadsTheCellsAsSpreadsheetsWriteThem)
{
    // Shared strings with rich-text runs and escapes, inline strings,
    // booleans, numbers, cells without references, a prefixed namespace, an
    // empty styled cell, a blank row and a second sheet that is not read.
    const std::string sharedStrings =
        "<si><t>Type</t></si><si><r><t>Na</t></r><r><rPr><b/></rPr><t>me</t></r></si>"
        "<si><t>Line_x000D_\nbreak</t></si><si><t xml:space=\"preserve\"> </t></si>";
    const std::string rows =
        "<x:row r=\"2\"><x:c t=\"s\"><x:v>0</x:v></x:c><x:c t=\"s\"><x:v>1</x:v></x:c>"
        "<x:c t=\"inlineStr\"><x:is><x:t>Enable</x:t></x:is></x:c><x:c "
        "t=\"inlineStr\"><x:is><x:t>Length</x:t>"
        "</x:is></x:c><x:c t=\"inlineStr\"><x:is><x:t>InitValue</x:t></x:is></x:c></x:row>"
        "<x:row r=\"3\"><x:c r=\"A3\" s=\"0\"/></x:row>"
        "<x:row r=\"4\"><x:c r=\"A4\" t=\"inlineStr\"><x:is><x:t>float32</x:t></x:is></x:c>"
        "<x:c r=\"B4\" t=\"s\"><x:v>2</x:v></x:c><x:c r=\"C4\" t=\"b\"><x:v>0</x:v></x:c>"
        "<x:c r=\"D4\" s=\"0\"/><x:c r=\"E4\"><x:v>1.5</x:v></x:c></x:row>"
        "<x:row r=\"5\"><x:c r=\"A5\" t=\"inlineStr\"><x:is><x:t>String</x:t></x:is></x:c>"
        "<x:c r=\"B5\" t=\"s\"><x:v>3</x:v></x:c><x:c r=\"C5\" t=\"b\"><x:v>1</x:v></x:c>"
        "<x:c r=\"D5\"><x:v>12</x:v></x:c><x:c r=\"E5\" t=\"n\"><x:v>1E+20</x:v></x:c></x:row>";
    test::Parts parts = minimalWorkbook({}, sharedStrings);
    parts["xl/worksheets/sheet1.xml"] =
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>" +
        rows + "</x:sheetData></x:worksheet>";
    parts["xl/worksheets/sheet2.xml"] =
        "<worksheet><sheetData>" + row(1, {"not", "read"}) + "</sheetData></worksheet>";

    const CsvImport imported = readVariableWorkbook(zipOf(parts), Direction::SlaveToMaster);
    ASSERT_FALSE(imported.failure) << imported.failure->message(englishTexts());
    // The expected rows list enabled, type, length, name, init value and mnemonic in that order.
    EXPECT_THAT(
        imported.variables,
        testing::ElementsAre(ImportedVariable{false, "Float32", "4", "Line\r\nbreak", "1.5", ""},
                             ImportedVariable{true, "String", "12", " ", "100000000000000000000", ""}));
}

struct MalformedCase
{
    const char* what;
    std::string workbook;
    CheckFailure failure;
    std::string message;
};

std::string describe(const MalformedCase& c)
{
    return c.what;
}

// A failure tied to a sheet row, optionally naming a cell, column or quoted value.
CheckFailure rowFailure(int row, TextId reason, std::string quoted = {})
{
    return CheckFailure::inLine(TextId::WorkbookNotImportedRow, row, reason, std::move(quoted));
}

// A failure of the whole file, optionally naming the zip part that could not be read.
CheckFailure fileFailure(TextId reason, std::string part = {})
{
    return CheckFailure::inFile(TextId::WorkbookNotImported, reason, std::move(part));
}

class MalformedWorkbook : public testing::TestWithParam<MalformedCase>
{
};

// Three columns, so the test rows fill A to C and anything from D on lies beyond the header.
const std::vector<std::string> kHeader = {"Type", "Name", "InitValue"};

// Every sheet built here starts with the header in row 1, followed by the given rows and, if
// given, the styles part.
std::string withSheet(const std::string& rows, const std::string& styles = {})
{
    return zipOf(minimalWorkbook(row(1, kHeader) + rows, {}, styles));
}

// Styles whose cell style 1 shows a built-in date and 2 a custom date.
const std::string kDateStyles = "<numFmts><numFmt numFmtId=\"164\" formatCode=\"[$-409]d\\-mmm\\-yy;@\"/>"
                                "<numFmt numFmtId=\"165\" formatCode=\"&quot;day&quot; 0.00\"/></numFmts>"
                                "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
                                "<xf numFmtId=\"165\"/><xf numFmtId=\"49\"/></cellXfs>";

// Parts are taken by value, so kValid itself stays whole for every case built from it.
test::Parts withoutPart(test::Parts parts, const std::string& name)
{
    parts.erase(name);
    return parts;
}

test::Parts withPart(test::Parts parts, const std::string& name, const std::string& content)
{
    parts[name] = content;
    return parts;
}

// 300 rows of variables, then a row left open.
std::string manyRowsThenBroken()
{
    std::string rows = row(1, kHeader);
    for (int number = 2; number <= 301; ++number)
        rows += row(number, {"Bool", "V" + std::to_string(number)});
    return zipOf(minimalWorkbook(rows + "<row r=\"302\">"));
}

// Every malformed workbook must give exactly its expected failure and English message and must
// import no variable.
TEST_P(MalformedWorkbook, NamesTheReasonAndImportsNothing)
{
    const CsvImport imported = readVariableWorkbook(GetParam().workbook, Direction::SlaveToMaster);
    ASSERT_TRUE(imported.failure);
    EXPECT_EQ(*imported.failure, GetParam().failure);
    EXPECT_EQ(imported.failure->message(englishTexts()), GetParam().message);
    EXPECT_TRUE(imported.variables.empty());
}

// A valid workbook with one variable, from which the cases below remove or replace single parts.
const test::Parts kValid = minimalWorkbook(row(1, kHeader) + row(2, {"Int8", "A"}));

// Rows out of order make the sheet unreadable. A formula is refused even with a cached value, and
// so is a date given by style or by the d cell type. A shared string index past the list counts as
// an error value. The unknown type in row 2 is reported before the formula in row 3, so rows are
// checked in order. A value in column E lies beyond the three header columns. numFmts given after
// cellXfs are still resolved. An overlong text is refused even in column D, which is not read. A
// _x0000_ escape is refused by column name.
INSTANTIATE_TEST_SUITE_P(
    VariableWorkbook, MalformedWorkbook,
    testing::Values(
        MalformedCase{"not a zip", "Type;Name\nInt8;A\n", fileFailure(TextId::WorkbookNotAWorkbook),
                      "The workbook was not imported: the file is not an Excel workbook (.xlsx)"},
        MalformedCase{"empty file", "", fileFailure(TextId::WorkbookNotAWorkbook),
                      "The workbook was not imported: the file is not an Excel workbook (.xlsx)"},
        MalformedCase{"a zip without a workbook", zipOf({{"[Content_Types].xml", "<Types/>"}}),
                      fileFailure(TextId::WorkbookNoWorksheet),
                      "The workbook was not imported: the workbook has no worksheet"},
        MalformedCase{"a workbook without a sheet",
                      zipOf(withPart(kValid, "xl/workbook.xml", "<workbook><sheets/></workbook>")),
                      fileFailure(TextId::WorkbookNoWorksheet),
                      "The workbook was not imported: the workbook has no worksheet"},
        MalformedCase{"the sheet's part missing", zipOf(withoutPart(kValid, "xl/worksheets/sheet1.xml")),
                      fileFailure(TextId::WorkbookUnreadablePart, "xl/worksheets/sheet1.xml"),
                      "The workbook was not imported: this part of the workbook cannot be read: "
                      "xl/worksheets/sheet1.xml"},
        MalformedCase{"a sheet that is no XML",
                      zipOf(withPart(kValid, "xl/worksheets/sheet1.xml", "<worksheet><sheetData>")),
                      fileFailure(TextId::WorkbookUnreadablePart, "xl/worksheets/sheet1.xml"),
                      "The workbook was not imported: this part of the workbook cannot be read: "
                      "xl/worksheets/sheet1.xml"},
        MalformedCase{"rows out of order", withSheet(row(3, {"Int8", "A"}) + row(2, {"Int8", "B"})),
                      fileFailure(TextId::WorkbookUnreadablePart, "xl/worksheets/sheet1.xml"),
                      "The workbook was not imported: this part of the workbook cannot be read: "
                      "xl/worksheets/sheet1.xml"},
        MalformedCase{
            "a formula",
            withSheet(row(2, {"Int8", "A"}) +
                      "<row r=\"3\"><c r=\"A3\" t=\"str\"><f>LOWER(\"INT8\")</f>"
                      "<v>int8</v></c><c r=\"B3\" t=\"inlineStr\"><is><t>B</t></is></c></row>"),
            rowFailure(3, TextId::WorkbookFormula, "A3"),
            "The workbook was not imported. Row 3: the sheet must hold values, not formulas; a formula "
            "stands in cell A3"},
        MalformedCase{
            "a formula in the header row",
            zipOf(minimalWorkbook("<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c></row>")),
            rowFailure(1, TextId::WorkbookFormula, "A1"),
            "The workbook was not imported. Row 1: the sheet must hold values, not formulas; a formula "
            "stands in cell A1"},
        MalformedCase{"a date in a text column",
                      withSheet(row(2, {"Int8", "A"}) +
                                    "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>Int8</t></is>"
                                    "</c><c r=\"B3\" s=\"1\"><v>45000</v></c></row>",
                                kDateStyles),
                      rowFailure(3, TextId::WorkbookDate, "B3"),
                      "The workbook was not imported. Row 3: a date stands in cell B3"},
        MalformedCase{
            "a date of a custom format",
            withSheet(
                "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Int8</t></is></c>"
                "<c r=\"B2\" t=\"inlineStr\"><is><t>A</t></is></c><c r=\"C2\" s=\"2\"><v>1</v></c></row>",
                kDateStyles),
            rowFailure(2, TextId::WorkbookDate, "C2"),
            "The workbook was not imported. Row 2: a date stands in cell C2"},
        MalformedCase{"a date cell",
                      withSheet("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Int8</t></is></c>"
                                "<c r=\"B2\" t=\"d\"><v>2024-01-01</v></c></row>"),
                      rowFailure(2, TextId::WorkbookDate, "B2"),
                      "The workbook was not imported. Row 2: a date stands in cell B2"},
        MalformedCase{"an error value",
                      withSheet("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Int8</t></is></c>"
                                "<c r=\"AB2\" t=\"e\"><v>#N/A</v></c></row>"),
                      rowFailure(2, TextId::WorkbookErrorValue, "AB2"),
                      "The workbook was not imported. Row 2: an error value stands in cell AB2"},
        MalformedCase{"a shared string that does not exist",
                      withSheet("<row r=\"2\"><c r=\"A2\" t=\"s\"><v>7</v></c></row>"),
                      rowFailure(2, TextId::WorkbookErrorValue, "A2"),
                      "The workbook was not imported. Row 2: an error value stands in cell A2"},
        MalformedCase{"an unknown type before a formula further down",
                      withSheet(row(2, {"Int64", "A"}) + "<row r=\"3\"><c r=\"A3\"><f>1</f></c></row>"),
                      rowFailure(2, TextId::CsvUnknownType, "\"Int64\""),
                      "The workbook was not imported. Row 2: unknown type \"Int64\""},
        MalformedCase{
            "a value beyond the header's columns", withSheet(row(2, {"Int8", "A", "", "", "stray"})),
            rowFailure(2, TextId::CsvFieldCount),
            "The workbook was not imported. Row 2: the number of fields differs from the header line"},
        MalformedCase{"no header", zipOf(minimalWorkbook("")),
                      rowFailure(1, TextId::CsvMissingColumn, "Type"),
                      "The workbook was not imported. Row 1: the header line has no column Type"},
        MalformedCase{
            "a text longer than a cell holds",
            withSheet(row(2, {"Int8", "A"}) + row(3, {"Int8", std::string(32768, 'x')})),
            rowFailure(3, TextId::WorkbookCellTooLong, "B3"),
            "The workbook was not imported. Row 3: a text longer than a cell holds (32767 characters) "
            "stands in cell B3"},
        MalformedCase{
            "a shared string longer than a cell holds in a column not read",
            zipOf(minimalWorkbook(row(1, kHeader) +
                                      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Int8</t></is></c>"
                                      "<c r=\"D2\" t=\"s\"><v>0</v></c></row>",
                                  "<si><t>" + std::string(40000, 'x') + "</t></si>")),
            rowFailure(2, TextId::WorkbookCellTooLong, "D2"),
            "The workbook was not imported. Row 2: a text longer than a cell holds (32767 characters) "
            "stands in cell D2"},
        MalformedCase{
            "a NUL escape in a name", withSheet(row(2, {"Int8", "a_x0000_b"})),
            rowFailure(2, TextId::CsvNulCharacter, "Name"),
            "The workbook was not imported. Row 2: a NUL character, which no text of the table can hold, "
            "stands in column Name"},
        MalformedCase{"a date of a custom format given after the cell styles",
                      withSheet("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Int8</t></is></c>"
                                "<c r=\"B2\" s=\"1\"><v>1</v></c></row>",
                                "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"170\"/></cellXfs>"
                                "<numFmts><numFmt numFmtId=\"170\" formatCode=\"yyyy\"/></numFmts>"),
                      rowFailure(2, TextId::WorkbookDate, "B2"),
                      "The workbook was not imported. Row 2: a date stands in cell B2"},
        MalformedCase{"a sheet that breaks after more rows than a table holds", manyRowsThenBroken(),
                      fileFailure(TextId::WorkbookUnreadablePart, "xl/worksheets/sheet1.xml"),
                      "The workbook was not imported: this part of the workbook cannot be read: "
                      "xl/worksheets/sheet1.xml"},
        MalformedCase{"shared strings that are no XML",
                      zipOf(minimalWorkbook(row(1, kHeader), "<si><t>A</si>")),
                      fileFailure(TextId::WorkbookUnreadablePart, "xl/sharedStrings.xml"),
                      "The workbook was not imported: this part of the workbook cannot be read: "
                      "xl/sharedStrings.xml"},
        MalformedCase{
            "styles that are no XML", withSheet({}, "<cellXfs><xf numFmtId=\"0\"></cellXfs>"),
            fileFailure(TextId::WorkbookUnreadablePart, "xl/styles.xml"),
            "The workbook was not imported: this part of the workbook cannot be read: xl/styles.xml"}),
    cfq::test::DescribedCase());

TEST(VariableWorkbook, MoreThan256VariablesAreRefusedAtTheRowOfThe257th)
{
    std::string rows;
    // Rows 2 to 300 hold 299 variables; the 257th of them stands in row 258 because the header
    // takes row 1.
    for (int number = 2; number <= 300; ++number)
        rows += row(number, {"Bool", "V" + std::to_string(number)});
    const CsvImport imported = readVariableWorkbook(withSheet(rows), Direction::MasterToSlave);
    ASSERT_TRUE(imported.failure);
    EXPECT_EQ(*imported.failure, rowFailure(258, TextId::CsvTooManyRows));
}

TEST(VariableWorkbook, ATextAsLongAsACellHoldsIsTakenCountingAnEscapeAsOneCharacter)
{
    // The raw text is 32760 + 49 characters, but each of the seven escapes counts as one
    // character, giving exactly 32767, the most a cell holds; the same text is tested inline and
    // as a shared string.
    const std::string longest = std::string(32760, 'x') + "_x0041__x0042__x0043__x0044__x0045__x0046__x0047_";
    const std::string shown = std::string(32760, 'x') + "ABCDEFG";
    const CsvImport imported = readVariableWorkbook(
        zipOf(minimalWorkbook(row(1, kHeader) + row(2, {"Int8", longest}) +
                                  "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>Int8</t>"
                                  "</is></c><c r=\"B3\" t=\"s\"><v>0</v></c></row>",
                              "<si><t>" + longest + "</t></si>")),
        Direction::MasterToSlave);
    ASSERT_FALSE(imported.failure) << imported.failure->message(englishTexts());
    ASSERT_EQ(imported.variables.size(), 2u);
    EXPECT_EQ(imported.variables[0].name, shown);
    EXPECT_EQ(imported.variables[1].name, shown);
}

// A shared string's text is read once and handed to every cell showing it,
// in the header as in the rows.
TEST(VariableWorkbook, ASharedStringShownByManyCellsGivesEachItsText)
{
    // The header uses shared strings 2 and 3 and names Name twice; each data row shows strings 0,
    // 1 and 0, and the expected name "Speed" comes from the first Name column.
    std::string rows =
        "<row r=\"1\"><c t=\"s\"><v>2</v></c><c t=\"s\"><v>3</v></c><c t=\"s\"><v>3</v></c></row>";
    for (int number = 2; number <= 4; ++number)
        rows += "<row r=\"" + std::to_string(number) +
                "\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>0</v></c></row>";
    const CsvImport imported = readVariableWorkbook(
        zipOf(minimalWorkbook(rows, "<si><t>Int16</t></si><si><t>Speed</t></si><si><t>Type</t></si>"
                                    "<si><t>Name</t></si>")),
        Direction::MasterToSlave);
    ASSERT_FALSE(imported.failure) << imported.failure->message(englishTexts());
    const ImportedVariable speed{true, "Int16", "2", "Speed", "", ""};
    // Three equal rows show that one shared string gives the same text to every cell that refers
    // to it, and Length "2" comes from the Int16 type.
    EXPECT_THAT(imported.variables, testing::ElementsAre(speed, speed, speed));
}

// What other writers put in the parts: a declaration and comments, CDATA,
// entities and character references, line ends as CR LF, and phonetic
// guides beside rich-text runs, which are not part of the text.
TEST(VariableWorkbook, ReadsThePartsAsAnyWriterMayWriteThem)
{
    // String 0 is "Type" in a CDATA section and string 1 is "Name" spelled with character
    // references. String 2 joins two runs around a phonetic guide, which is left out, giving
    // "Kanji & co".
    test::Parts parts = minimalWorkbook({}, "<si><t><![CDATA[Type]]></t></si><si><t>N&#97;m&#x65;</t></si>"
                                            "<si><r><t>Kan</t></r><rPh sb=\"0\" eb=\"1\"><t>KANA</t></rPh>"
                                            "<r><rPr/><t>ji &amp; co</t></r></si>");
    parts["xl/worksheets/sheet1.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<!-- by hand -->\r\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\r\n<sheetData>\r\n"
        "<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c "
        "t=\"inlineStr\"><is><t>Mnemonic</t></is></c>"
        "</row>\r\n<row r=\"2\"><c t=\"inlineStr\"><is><t>&#x49;nt8</t></is></c><c t=\"s\"><v>2</v></c></row>"
        "<row r=\"3\"><c t=\"inlineStr\"><is><t>Int8</t></is></c><c t=\"s\"><v>2</v></c>"
        "<c t=\"inlineStr\"><is><t xml:space=\"preserve\">two\r\nlines</t></is></c></row>\r\n"
        "</sheetData></worksheet>";

    const CsvImport imported = readVariableWorkbook(zipOf(parts), Direction::MasterToSlave);
    ASSERT_FALSE(imported.failure) << imported.failure->message(englishTexts());
    EXPECT_THAT(imported.variables,
                testing::ElementsAre(ImportedVariable{true, "Int8", "1", "Kanji & co", "", ""},
                                     ImportedVariable{true, "Int8", "1", "Kanji & co", "", "two\nlines"}));
}

TEST(VariableWorkbook, NumberFormatsThatShowNoDateAreNumbers)
{
    // Style 3 is a custom format with no date part and style 4 is built-in format 49. Both numbers
    // are taken as text, "12" as the name and "7" as the init value.
    const CsvImport imported = readVariableWorkbook(
        withSheet("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Int16</t></is></c>"
                  "<c r=\"B2\" s=\"3\"><v>12</v></c><c r=\"C2\" s=\"4\"><v>7</v></c></row>",
                  kDateStyles),
        Direction::SlaveToMaster);
    ASSERT_FALSE(imported.failure) << imported.failure->message(englishTexts());
    EXPECT_THAT(imported.variables,
                testing::ElementsAre(ImportedVariable{true, "Int16", "2", "12", "7", ""}));
}

} // namespace
} // namespace cfq
