/*
 * Tests pasting a block of spreadsheet cells into the variable table and the group grid.
 * clipboard::parseBlock turns tab-separated CR LF text into csv::Records, and blockText writes
 * rows back. pasteVariableBlock and pasteGroupBlock write a parsed block from a starting row and
 * column. When they refuse one, they return a CheckFailure built by notPasted from the block's
 * line, a text id and the offending value. The refusal tests snapshot the whole table or grid
 * first and expect it unchanged afterwards.
 */
#include "TableRows.h"
#include "ethercat/ClipboardBlock.h"
#include "ethercat/GroupBlockPaste.h"
#include "ethercat/VariableBlockPaste.h"
#include "i18n/TextTable.h"
#include "support/MemoryGrids.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cfq {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Drops each record's line number so only the cells are compared.
Rows cellsOf(const std::vector<csv::Record>& block)
{
    Rows rows;
    for (const csv::Record& record : block)
        rows.push_back(record.fields);
    return rows;
}

TEST(ClipboardBlock, ReadsWhatSpreadsheetsCopy)
{
    // Tabs and CR LF, a quoted cell holding a tab, a line break and quotes,
    // a quote inside an unquoted cell, an empty cell and an empty last line.
    const auto block =
        clipboard::parseBlock("Y\tInt8\t1\tWeight\r\n"
                              "N\t\"a\ttab\"\t\t\"two\r\nlines \"\"q\"\"\"\r\n5\" pipe\tx\r\n\r\n");
    // The quoted cell keeps its tab and its CR LF, and its doubled quotes become single ones. The
    // unquoted 5" pipe keeps its quote as text.
    EXPECT_EQ(
        cellsOf(block),
        (Rows{{"Y", "Int8", "1", "Weight"}, {"N", "a\ttab", "", "two\r\nlines \"q\""}, {"5\" pipe", "x"}}));
    EXPECT_THAT(block, testing::ElementsAre(testing::Field(&csv::Record::line, 1),
                                            testing::Field(&csv::Record::line, 2),
                                            testing::Field(&csv::Record::line, 4)));
    // Width is that of the widest record, four cells.
    EXPECT_EQ(clipboard::blockWidth(block), 4u);

    EXPECT_EQ(cellsOf(clipboard::parseBlock("one")), (Rows{{"one"}}));
    // A bare CR or a bare LF also ends a line.
    EXPECT_EQ(cellsOf(clipboard::parseBlock("a\rb\n")), (Rows{{"a"}, {"b"}}));
    EXPECT_TRUE(clipboard::parseBlock("").empty());
    // Quotes that do not pair up are text.
    EXPECT_EQ(cellsOf(clipboard::parseBlock("\"open\tB\r\nC\n")), (Rows{{"\"open", "B"}, {"C"}}));
}

TEST(ClipboardBlock, CopiedCellsReadBackAsTheyWere)
{
    const Rows rows = {{"Y", "a\ttab", "", "two\r\nlines \"q\""}, {"5\" pipe", " blank "}};
    const std::string text = clipboard::blockText(rows);
    // Cells holding a tab, a line break or a quote are quoted, and an empty cell is nothing
    // between two tabs. The spaces of " blank " survive the round trip.
    EXPECT_EQ(text.substr(0, 21), "Y\t\"a\ttab\"\t\t\"two\r\nline");
    EXPECT_EQ(cellsOf(clipboard::parseBlock(text)), rows);
}

// Every cell, tick and Length editability of all 256 rows.
std::vector<std::string> contentOf(const VariableTable& table)
{
    // Covers the whole table, so a refused paste that changed any row's tick, Length editability
    // or cell would show up in the comparison.
    std::vector<std::string> content;
    for (int index = 0; index < kVariableRows; ++index) {
        content.emplace_back(table.enabled(index) ? "Y" : "N");
        content.emplace_back(table.lengthEditable(index) ? "editable" : "fixed");
        for (int field = 0; field < kVarFieldCount; ++field)
            content.push_back(table.cell(index, static_cast<VarField>(field)));
    }
    return content;
}

// "Enable Type Length Name InitValue Mnemonic" of the first count rows.
Rows variablesOf(const VariableTable& table, int count)
{
    Rows rows;
    for (int index = 0; index < count; ++index) {
        rows.push_back({table.enabled(index) ? "Y" : "N", table.cell(index, VarField::Type),
                        table.cell(index, VarField::Length) + (table.lengthEditable(index) ? "" : " fixed"),
                        table.cell(index, VarField::Name), table.cell(index, VarField::InitValue),
                        table.cell(index, VarField::Mnemonic)});
    }
    return rows;
}

// Pasting a whole exported row from column 1 reads "0" and "true" as N and Y and turns float32
// into Float32. A fixed type ignores the pasted Length 9 and keeps 4, and the cells after
// InitValue do not reach Position or Group.
TEST(VariableBlockPaste, ARowOfAnExportGoesInAsTypedWithoutTheComputedColumns)
{
    MemoryVariableTable table = test::tableOf({"Int8", "Int8"});
    const auto failure =
        pasteVariableBlock(table, Direction::SlaveToMaster, 0, 1,
                           clipboard::parseBlock("0\tfloat32\t9\tGain\t1.5\t99\t7\tStale\tG\r\n"
                                                 "true\tARRAY\t20\tBlock\t00000000\t\t\t\t\r\n"));
    ASSERT_FALSE(failure) << textIndex(failure->detail);
    EXPECT_EQ(variablesOf(table, 2), (Rows{{"N", "Float32", "4 fixed", "Gain", "1.5", "G"},
                                           {"Y", "Array", "20", "Block", "00000000", ""}}));
    EXPECT_EQ(table.cell(0, VarField::Position), "");
    EXPECT_EQ(table.cell(0, VarField::Group), "");
}

TEST(VariableBlockPaste, FillsFromTheCurrentCellDownAndRightwards)
{
    // Starting at row index 1 in column 3, the String takes Length 30, the Bool keeps its fixed
    // Length 1, and row index 0 is untouched.
    MemoryVariableTable table = test::tableOf({"Int16", "String:12", "Bool"});
    // From Length of row 2 on: the String takes its Length, the Bool keeps its own.
    ASSERT_FALSE(pasteVariableBlock(table, Direction::MasterToSlave, 1, 3,
                                    clipboard::parseBlock("30\tId\r\n30\tRun\r\n")));
    EXPECT_EQ(variablesOf(table, 3), (Rows{{"Y", "Int16", "2 fixed", "", "", ""},
                                           {"Y", "String", "30", "Id", "", ""},
                                           {"Y", "Bool", "1 fixed", "Run", "", ""}}));
    // Master To Slave has no Init Value: the column after Name is Position.
    EXPECT_EQ(variableFieldAt(5, Direction::MasterToSlave), VarField::Position);
    EXPECT_EQ(variableFieldAt(5, Direction::SlaveToMaster), VarField::InitValue);
    EXPECT_EQ(variableColumnCount(Direction::MasterToSlave), 8);
}

struct RefusedPaste
{
    const char* what;
    Direction direction;
    int firstIndex;
    int firstColumn;
    std::string block;
    CheckFailure failure;
};

using clipboard::notPasted;

TEST(VariableBlockPaste, ARefusedBlockNamesItsLineAndLeavesTheTableAsItWas)
{
    // Each case fails on its first bad line. From row 254, the third line would land on index 256.
    // From column 7 of the 8 Master To Slave columns, a third cell does not fit. An Array refuses
    // Length 300. The String case writes 12 for index 1, then fails on "ten" for index 2.
    const RefusedPaste cases[] = {
        {"past the 256th row", Direction::SlaveToMaster, 254, 4, "a\r\nb\r\nc\r\n",
         notPasted(3, TextId::BlockPastLastRow)},
        {"past the last column", Direction::MasterToSlave, 0, 7, "G\tM\r\nG\tM\tX\r\n",
         notPasted(2, TextId::BlockPastLastColumn)},
        {"unknown type", Direction::SlaveToMaster, 0, 2, "Int8\r\nInt64\r\n",
         notPasted(2, TextId::CsvUnknownType, "\"Int64\"")},
        {"empty type", Direction::SlaveToMaster, 0, 2, "\tName\r\n",
         notPasted(1, TextId::CsvUnknownType, "\"\"")},
        {"bad Length", Direction::SlaveToMaster, 0, 2, "Array\t300\r\n",
         notPasted(1, TextId::CsvBadLength, "\"300\"")},
        {"bad Length of a String row", Direction::SlaveToMaster, 1, 3, "12\r\nten\r\n",
         notPasted(2, TextId::CsvBadLength, "\"ten\"")},
        {"bad Enable", Direction::MasterToSlave, 0, 1, "Y\r\nmaybe\r\n",
         notPasted(2, TextId::CsvBadEnable, "\"maybe\"")},
    };
    for (const RefusedPaste& refused : cases) {
        SCOPED_TRACE(refused.what);
        MemoryVariableTable table = test::tableOf({"Int8", "String:4", "String:5"});
        table.setCell(0, VarField::Name, "Kept");
        // Snapshot of every row, compared once the paste has been refused.
        const auto before = contentOf(table);
        const auto failure = pasteVariableBlock(table, refused.direction, refused.firstIndex,
                                                refused.firstColumn, clipboard::parseBlock(refused.block));
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, refused.failure);
        EXPECT_EQ(contentOf(table), before);
    }
}

TEST(VariableBlockPaste, FailureMessageNamesTheLineTheReasonAndTheValue)
{
    TextTable texts;
    texts.resetToEnglish();
    // The message is a fixed sentence, then the line, the reason and the quoted value, or just the
    // reason when no value is given.
    EXPECT_EQ(notPasted(2, TextId::CsvUnknownType, "\"Int64\"").message(texts),
              "The block on the clipboard was not pasted. Line 2: unknown type \"Int64\"");
    EXPECT_EQ(notPasted(17, TextId::BlockPastLastRow).message(texts),
              "The block on the clipboard was not pasted. Line 17: the block reaches past the last row of "
              "the table");
}

TEST(GroupBlockPaste, TextsGoInAsTheyStandAndSizesWithoutBlanks)
{
    // Grid rows and columns count from 1 here, so row 2, column 1 writes the second and third grid
    // rows from the first column. Sizes are trimmed (" 4 " becomes "4") and an empty size stays
    // empty, while texts keep their spaces.
    test::MemoryColumnGrid grid({{"A", "1", ""}, {"", "", ""}, {"", "", ""}});
    ASSERT_FALSE(
        pasteGroupBlock(grid, 2, 1, clipboard::parseBlock("Scale\t 4 \t Weight \r\nStatus\t\tbits\r\n")));
    EXPECT_EQ(grid.rows(),
              (test::GridRows{{"A", "1", ""}, {"Scale", "4", " Weight "}, {"Status", "", "bits"}}));
}

TEST(GroupBlockPaste, ARefusedBlockLeavesTheGridAsItWas)
{
    // Sizes 0, 257 and "four" are refused. Starting at row 1 of a two-row grid, a third line is
    // past the end, and four cells do not fit three columns.
    const std::pair<std::string, CheckFailure> cases[] = {
        {"G\t0\r\n", notPasted(1, TextId::GroupBlockBadSize, "\"0\"")},
        {"G\t257\r\n", notPasted(1, TextId::GroupBlockBadSize, "\"257\"")},
        {"G\t4\r\nH\tfour\r\n", notPasted(2, TextId::GroupBlockBadSize, "\"four\"")},
        {"a\r\nb\r\nc\r\n", notPasted(3, TextId::BlockPastLastRow)},
        {"G\t1\tM\tX\r\n", notPasted(1, TextId::BlockPastLastColumn)},
    };
    for (const auto& [block, expected] : cases) {
        SCOPED_TRACE(block);
        test::MemoryColumnGrid grid({{"A", "1", ""}, {"B", "2", ""}});
        const auto failure = pasteGroupBlock(grid, 1, 1, clipboard::parseBlock(block));
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, expected);
        EXPECT_EQ(grid.rows(), (test::GridRows{{"A", "1", ""}, {"B", "2", ""}}));
    }
}

} // namespace
} // namespace cfq
