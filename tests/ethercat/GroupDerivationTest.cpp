/*
 * Checks fillGroupColumn, which walks the table rows in order and writes each group's name into
 * the Group cell of as many enabled rows as the group counts, leaving the other rows empty. A
 * leading "-" in a row string marks an unticked row. Parametrised cases cover skipped rows and
 * nameless or empty groups; the plain tests cover groups that outrun the table and the ChangedRows
 * bitset that the call returns.
 */
#include "TableRows.h"
#include "ethercat/Placement.h"
#include "support/CaseNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::groupsOf;
using test::tableOf;
using testing::ElementsAre;
using testing::ElementsAreArray;

struct GroupCase
{
    const char* what;
    std::vector<std::string_view> rows;
    std::vector<TGroup> groups;
    std::vector<std::string> expected;
};

class GroupColumnCases : public testing::TestWithParam<GroupCase>
{
};

TEST_P(GroupColumnCases, AssignsTheEnabledRowsToTheGroupsInOrder)
{
    // Only as many rows as the case expects are compared; the rest of the table is left unchecked.
    MemoryVariableTable table = tableOf(GetParam().rows);
    fillGroupColumn(table, GetParam().groups);
    const int count = static_cast<int>(GetParam().expected.size());
    EXPECT_THAT(groupsOf(table, count), ElementsAreArray(GetParam().expected)) << GetParam().what;
}

std::string describe(const GroupCase& c)
{
    return c.what;
}

// In the fourth case the enabled rows 1 and 3 have no type yet still take A, while the unticked
// row 2 does not, so the walk follows the tick and not the type.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupColumnCases,
    testing::Values(GroupCase{"disabled rows are skipped and belong to no group",
                              {"Int8", "-Int8", "Int8", "Int8", "Int8", "Int8", "Int8"},
                              {{"A", 2}, {"B", 3}},
                              {"A", "", "A", "B", "B", "B", ""}},
                    GroupCase{"a group without a name claims nothing",
                              {"Int8", "Int8", "Int8", "Int8"},
                              {{"", 2}, {"B", 2}},
                              {"B", "B", "", ""}},
                    GroupCase{"groups of no or a negative number of variables claim nothing",
                              {"Int8", "Int8", "Int8"},
                              {{"A", 0}, {"B", -4}, {"C", 1}},
                              {"C", "", ""}},
                    GroupCase{"the walk looks only at the ticks, past the end of the table",
                              {"Int8", "", "-", ""},
                              {{"A", 3}},
                              {"A", "A", "", "A", ""}},
                    GroupCase{"a blank name is a name", {"Int8"}, {{" ", 1}}, {" ", ""}},
                    GroupCase{"no groups empty every Group", {"Int8", "Int8"}, {}, {"", ""}}),
    cfq::test::DescribedCase());

TEST(fillGroupColumn, GroupsLargerThanTheTableStopWhenTheRowsRunOut)
{
    MemoryVariableTable table;
    // A fills rows 0-199, B starts at row 200 and is cut off at the last row, so C gets no row at
    // all.
    fillGroupColumn(table, {{"A", 200}, {"B", 100}, {"C", 5}});
    EXPECT_EQ(table.cell(199, VarField::Group), "A");
    EXPECT_EQ(table.cell(200, VarField::Group), "B");
    EXPECT_EQ(table.cell(kVariableRows - 1, VarField::Group), "B");
}

TEST(fillGroupColumn, UntickingAMemberShiftsTheGroupAndReportsTheChangedRows)
{
    MemoryVariableTable table = tableOf({"Bool", "Bool", "Bool", "Bool"});
    table.setCell(5, VarField::Group, "stale");
    const std::vector<TGroup> groups{{"A", 2}, {"B", 1}};
    // Four rows change on the first fill: the three members and row 5, whose stale name is
    // cleared.
    EXPECT_EQ(fillGroupColumn(table, groups).count(), 4u);
    EXPECT_THAT(groupsOf(table, 6), ElementsAre("A", "A", "B", "", "", ""));

    table.setEnabled(1, false);
    const ChangedRows changed = fillGroupColumn(table, groups);
    EXPECT_THAT(groupsOf(table, 4), ElementsAre("A", "", "A", "B"));
    // to_string puts the highest row first, so the last four characters read rows 3, 2, 1, 0: rows
    // 1 to 3 changed as the members shifted down, and row 0 kept A.
    EXPECT_EQ(changed.to_string().substr(kVariableRows - 4), "1110");
}

} // namespace
} // namespace cfq
