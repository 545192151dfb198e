/*
 * Checks checkGroupLists, which returns the first broken rule of the two group lists as a
 * CheckFailure, or no value when both pass. Slave to Master is checked before Master to Slave, and
 * each direction is walked for at most sixteen rows. A row without a name above a named row is
 * reported before any size; after that, each size must be a whole number from 1 to 256, and the
 * sizes of a direction may total 256 at most. The last test renders failures through an English
 * TextTable.
 */
#include "ethercat/GroupValidation.h"

#include "i18n/TextTable.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

// Names the rows G1, G2 and so on, so that every row has a name and only the sizes vary.
std::vector<GroupRow> groupsOfSize(const std::vector<std::string>& sizes)
{
    std::vector<GroupRow> rows;
    for (const std::string& size : sizes)
        rows.push_back({"G" + std::to_string(rows.size() + 1), size, ""});
    return rows;
}

struct GroupValidationCase
{
    const char* what;
    GroupLists lists;
    CheckResult expected;
};

class GroupValidation : public testing::TestWithParam<GroupValidationCase>
{
};

TEST_P(GroupValidation, ReportsTheFirstBrokenRule)
{
    EXPECT_EQ(checkGroupLists(GetParam().lists), GetParam().expected) << GetParam().what;
}

// Sixteen groups of 16 total exactly 256, the largest sum that passes.
const std::vector<std::string> kSixteenOf16(16, "16");

// Raising the last size to 17 gives a total of 257, one over the limit, while every row stays
// within its own range.
std::vector<std::string> withSeventeenth()
{
    std::vector<std::string> sizes = kSixteenOf16;
    sizes.back() = "17";
    return sizes;
}

std::string describe(const GroupValidationCase& c)
{
    return c.what;
}

// 007 counts as 7, so 7 + 249 = 256 passes and 7 + 250 = 257 fails the total. A name of only
// spaces counts as none: blank rows below the last name are ignored, but a blank row above a named
// one is a gap. Names are checked over all rows before any size, so the gap in row 2 is reported
// ahead of row 1's size of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupValidation,
    testing::Values(
        GroupValidationCase{"empty grids pass", {}, std::nullopt},
        GroupValidationCase{"0 is refused",
                            {groupsOfSize({"0"}), {}},
                            CheckFailure::inRow(TextId::GroupErrorRow, 1, TextId::StmNumVariablesRange)},
        GroupValidationCase{"257 is refused",
                            {groupsOfSize({"5", "257"}), {}},
                            CheckFailure::inRow(TextId::GroupErrorRow, 2, TextId::StmNumVariablesRange)},
        GroupValidationCase{"text is refused",
                            {groupsOfSize({"1", "2", "abc"}), {}},
                            CheckFailure::inRow(TextId::GroupErrorRow, 3, TextId::StmNumVariablesRange)},
        GroupValidationCase{"an empty number is refused",
                            {groupsOfSize({""}), {}},
                            CheckFailure::inRow(TextId::GroupErrorRow, 1, TextId::StmNumVariablesRange)},
        GroupValidationCase{"Master To Slave has its own text",
                            {{}, groupsOfSize({"0"})},
                            CheckFailure::inRow(TextId::GroupErrorRow, 1, TextId::MtsNumVariablesRange)},
        GroupValidationCase{"Slave To Master is checked first",
                            {groupsOfSize({"1", "x"}), groupsOfSize({"0"})},
                            CheckFailure::inRow(TextId::GroupErrorRow, 2, TextId::StmNumVariablesRange)},
        GroupValidationCase{"007 passes as 7", {groupsOfSize({"007", "249"}), {}}, std::nullopt},
        GroupValidationCase{"007 counts 7 in the total",
                            {groupsOfSize({"007", "250"}), {}},
                            CheckFailure::plain(TextId::StmNumVariablesTotal)},
        GroupValidationCase{"sixteen groups of 16 pass",
                            {groupsOfSize(kSixteenOf16), groupsOfSize(kSixteenOf16)},
                            std::nullopt},
        GroupValidationCase{"a total of 257 is refused",
                            {groupsOfSize(withSeventeenth()), {}},
                            CheckFailure::plain(TextId::StmNumVariablesTotal)},
        GroupValidationCase{"a total of 257 in Master To Slave",
                            {{}, groupsOfSize(withSeventeenth())},
                            CheckFailure::plain(TextId::MtsNumVariablesTotal)},
        GroupValidationCase{"rows after the last name are ignored",
                            {{{"A", "1", ""}, {"  ", "abc", "x"}, {"", "0", ""}}, {}},
                            std::nullopt},
        GroupValidationCase{"a row without a name above a named row is refused",
                            {{{"A", "1", ""}, {"  ", "", ""}, {"C", "abc", ""}}, {}},
                            CheckFailure::inRow(TextId::GroupErrorRow, 2, TextId::StmRowWithoutName)},
        GroupValidationCase{"a first row without a name above named rows",
                            {{{"", "0", ""}, {"B", "0", ""}}, {}},
                            CheckFailure::inRow(TextId::GroupErrorRow, 1, TextId::StmRowWithoutName)},
        GroupValidationCase{"the gap is found before a bad size above it",
                            {{{"A", "0", ""}, {"", "", ""}, {"C", "1", ""}}, {}},
                            CheckFailure::inRow(TextId::GroupErrorRow, 2, TextId::StmRowWithoutName)},
        GroupValidationCase{"Master To Slave gap has its own text",
                            {groupsOfSize({"1"}), {{"", "1", ""}, {"M", "1", ""}}},
                            CheckFailure::inRow(TextId::GroupErrorRow, 1, TextId::MtsRowWithoutName)},
        GroupValidationCase{"a name beyond row 16 is not looked at",
                            {[] {
                                 // Sixteen rows with empty names and sizes, then a named
                                 // seventeenth row; because only sixteen rows are walked, no gap
                                 // is seen.
                                 std::vector<GroupRow> rows(16);
                                 rows.push_back({"Seventeenth", "1", ""});
                                 return rows;
                             }(),
                             {}},
                            std::nullopt}),
    cfq::test::DescribedCase());

TEST(GroupValidation, OnlySixteenRowsAreWalked)
{
    // The seventeenth size is text, but it lies past row 16 and is never checked, so the sixteen
    // sizes of 1 pass.
    std::vector<std::string> sizes(16, "1");
    sizes.push_back("abc");
    EXPECT_EQ(checkGroupLists({groupsOfSize(sizes), {}}), std::nullopt);
}

TEST(GroupValidation, ComposesTheMessagesFromTheTextTable)
{
    TextTable texts;
    texts.resetToEnglish();
    // A row failure puts the row number, counted from 1, into the GroupErrorRow text before the
    // rule's text; a failure on the total carries no row.
    EXPECT_EQ(checkGroupLists({groupsOfSize({"1", "0"}), {}})->message(texts),
              "Error row 2!! [Slave to Master] Num Variables must be beetween 1 and 256");
    EXPECT_EQ(checkGroupLists({{}, groupsOfSize(withSeventeenth())})->message(texts),
              "Error!! [Master to Slave] Num Variables in total must be minor or equal to 256");
    EXPECT_EQ(checkGroupLists({{{"", "", ""}, {"B", "1", ""}}, {}})->message(texts),
              "Error row 1!! [Slave to Master] Enter the Group Name of this row or delete it");
}

} // namespace
} // namespace cfq
