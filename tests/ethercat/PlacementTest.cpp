/*
 * Checks placeVariables, which walks the enabled rows and writes each row's byte Position and
 * StartBit. Bools share a byte, eight to a byte. Every other type starts a fresh byte after any
 * Bool run and takes its size: fixed types by type, a String its Length plus a zero byte, and an
 * Array or unknown type its Length. Rows are given as type strings, where ":" adds a Length and a
 * leading "-" unticks the row; places read as position/bit.
 */
#include "ethercat/Placement.h"

#include "TableRows.h"
#include "support/CaseNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::placesOf;
using test::tableOf;
using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(placeVariables, PlacesTheWorkedExample)
{
    MemoryVariableTable table = tableOf({"Bool", "Bool", "Int16", "-Bool", "String:4", "Bool", "Bool", "Bool",
                                         "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "UInt8"});
    // Traced: two Bools share byte 0 and Int16 starts a fresh byte at 1, taking bytes 1-2; the
    // unticked Bool shows 0/0. String:4 takes 4 + 1 bytes at 3..7, eight Bools fill byte 8, the
    // ninth starts byte 9 and UInt8 lands at 10.
    placeVariables(table);
    EXPECT_THAT(placesOf(table, 15), ElementsAre("0/0", "0/1", "1/0", "0/0", "3/0", "8/0", "8/1", "8/2",
                                                 "8/3", "8/4", "8/5", "8/6", "8/7", "9/0", "10/0"));
}

struct PlacementCase
{
    const char* what;
    std::vector<std::string_view> rows;
    std::vector<std::string> places;
};

class Placement : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, GivesEachRowItsByteAndBit)
{
    MemoryVariableTable table = tableOf(GetParam().rows);
    placeVariables(table);
    // Only as many rows as the case lists are compared.
    const int count = static_cast<int>(GetParam().places.size());
    EXPECT_THAT(placesOf(table, count), ElementsAreArray(GetParam().places)) << GetParam().what;
}

std::string describe(const PlacementCase& c)
{
    return c.what;
}

// $10 reads as 16, so Array:007 takes 7 bytes and Array:$10 takes 16, putting Int8 at 23. A Length
// that is text or negative takes no bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    testing::Values(
        PlacementCase{"nine Bools take two bytes",
                      {"Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Int8"},
                      {"0/0", "0/1", "0/2", "0/3", "0/4", "0/5", "0/6", "0/7", "1/0", "2/0"}},
        PlacementCase{"a full byte of Bools is not counted twice",
                      {"Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Int8", "Int8"},
                      {"0/0", "0/1", "0/2", "0/3", "0/4", "0/5", "0/6", "0/7", "1/0", "2/0"}},
        PlacementCase{"a String takes its zero byte", {"String:10", "Int8"}, {"0/0", "11/0"}},
        PlacementCase{"an Array takes its Length", {"Array:10", "Int8"}, {"0/0", "10/0"}},
        PlacementCase{
            "a disabled row does not break a Bool run", {"Bool", "-Int32", "Bool"}, {"0/0", "0/0", "0/1"}},
        PlacementCase{"a Bool after a byte variable starts a fresh byte",
                      {"Int8", "Bool", "UInt16", "Bool", "Bool"},
                      {"0/0", "1/0", "2/0", "4/0", "4/1"}},
        PlacementCase{"sizes of the fixed types",
                      {"Int8", "UInt8", "Int16", "UInt16", "Int32", "UInt32", "Float32", "Int8"},
                      {"0/0", "1/0", "2/0", "4/0", "6/0", "10/0", "14/0", "18/0"}},
        PlacementCase{"a fixed type ignores its Length cell", {"Int16:99", "Int8"}, {"0/0", "2/0"}},
        PlacementCase{"a type outside the list is placed like an Array", {"Word:3", "Int8"}, {"0/0", "3/0"}},
        PlacementCase{"a Length that is no number counts as 0",
                      {"Array:abc", "String:x", "Int8"},
                      {"0/0", "0/0", "1/0"}},
        PlacementCase{
            "a negative Length takes no space", {"Word:-9", "String:-5", "Int8"}, {"0/0", "0/0", "1/0"}},
        PlacementCase{
            "a Length is a whole number", {"Array:007", "Array:$10", "Int8"}, {"0/0", "7/0", "23/0"}},
        PlacementCase{
            "disabled rows at the start take no space", {"-Int32", "-Bool", "Int8"}, {"0/0", "0/0", "0/0"}}),
    cfq::test::DescribedCase());

TEST(placeVariables, LeavesTheRowsAfterTheEndOfTheTableAlone)
{
    // The blank type of row 1 ends the table, so rows 1 and 2 keep the cells set below, including
    // row 1's empty StartBit, and the Int8 after the blank row is never placed.
    MemoryVariableTable table = tableOf({"Int32", " ", "Int8"});
    table.setCell(1, VarField::Position, "5");
    table.setCell(2, VarField::Position, "7");
    table.setCell(2, VarField::StartBit, "3");
    placeVariables(table);
    EXPECT_THAT(placesOf(table, 3), ElementsAre("0/0", "5/", "7/3"));
}

TEST(placeVariables, ReportsOnlyTheRowsWhoseCellsChanged)
{
    MemoryVariableTable table = tableOf({"Bool", "Bool", "Bool", "Int16", "Int8"});
    // A fresh table has no places yet, so all five rows change; a second call writes the same
    // values and reports no change.
    EXPECT_EQ(placeVariables(table).count(), 5u);
    EXPECT_TRUE(placeVariables(table).none());

    table.setEnabled(1, false);
    const ChangedRows changed = placeVariables(table);
    EXPECT_THAT(placesOf(table, 5), ElementsAre("0/0", "0/0", "0/1", "1/0", "3/0"));
    // Read highest row first: unticking row 1 moves its place to 0/0 and pulls row 2 back from bit
    // 2 to bit 1, while the Int16 and Int8 keep bytes 1 and 3.
    EXPECT_EQ(changed.to_string().substr(kVariableRows - 5), "00110");
}

TEST(placeVariables, HandlesAFullTableOfLongStrings)
{
    MemoryVariableTable table;
    // Each String of length 255 takes 256 bytes with its zero byte, so the last row starts at 255
    // × 256 = 65280; this expectation holds only with 256 rows.
    for (int index = 0; index < kVariableRows; ++index) {
        table.setCell(index, VarField::Type, "String");
        table.setCell(index, VarField::Length, "255");
    }
    placeVariables(table);
    EXPECT_EQ(table.cell(kVariableRows - 1, VarField::Position), std::to_string(255 * 256));
}

} // namespace
} // namespace cfq
