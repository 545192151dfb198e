// Row operations of the column-grid kind over small in-memory grids.

#include "gridkit/RowClipboard.h"
#include "gridkit/RowOperations.h"
#include "i18n/TextTable.h"
#include "support/MemoryGrids.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::GridRows;
using test::MemoryColumnGrid;
using Kind = test::RecordingMessages::Kind;
using Shown = test::RecordingMessages::Shown;

// The expected texts are the English ones, which the fixture loads with resetToEnglish before each
// test.
const std::string kOverwrite = "Row Already used. Do you want to overwrite the values?";

// Flag (check-box editor), Group Name, Num Variables, Mnemonic (hidden).
const GridRows kThreeRows = {
    {"Y", "Inputs", "8", "m1"},
    {"N", "Outputs", "4", "m2"},
    {"Y", "Status", "2", "m3"},
};
// Columns are numbered from 1, so this set makes Flag the only column with a check-box editor.
const std::set<int> kFlagColumn = {1};
// One trailing column is hidden: here Mnemonic, which row operations still move and copy.
constexpr int kHidden = 1;

// row is the 1-based data row to act on, tick is passed as the check state for the new row, and
// expected holds every data row afterwards.
struct MoveCase
{
    const char* name;
    int row;
    bool tick;
    GridRows expected;
};

TEST(ColumnGridRows, DeleteMovesRowsUpAndEmptiesTheLastRow)
{
    // clang-format off
    const MoveCase cases[] = {
        {"first row", 1, false,
         {{"N", "Outputs", "4", "m2"}, {"Y", "Status", "2", "m3"}, {"", "", "", ""}}},
        {"last row", 3, false,
         {{"Y", "Inputs", "8", "m1"}, {"N", "Outputs", "4", "m2"}, {"", "", "", ""}}},
    };
    // clang-format on
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryColumnGrid grid(kThreeRows, kFlagColumn, kHidden);
        // rows(true) includes the header as element 0; rows() gives the data rows only.
        const GridRows before = grid.rows(true);
        // The rows below the deleted one move up one place and the last row is emptied in every
        // column, the hidden one included. Deleting row 3 therefore only empties it.
        deleteGridRow(c.row, grid);
        EXPECT_EQ(grid.rows(), c.expected);
        EXPECT_EQ(grid.rows(true)[0], before[0]) << "header row touched";
    }
}

TEST(ColumnGridRows, InsertMovesRowsDownAndDropsTheLastRow)
{
    // clang-format off
    const MoveCase cases[] = {
        {"middle row, no tick", 2, false,
         {{"Y", "Inputs", "8", "m1"}, {"", "", "", ""}, {"N", "Outputs", "4", "m2"}}},
        {"middle row, tick", 2, true,
         {{"Y", "Inputs", "8", "m1"}, {"Y", "", "", ""}, {"N", "Outputs", "4", "m2"}}},
        {"last row", 3, false,
         {{"Y", "Inputs", "8", "m1"}, {"N", "Outputs", "4", "m2"}, {"", "", "", ""}}},
    };
    // clang-format on
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryColumnGrid grid(kThreeRows, kFlagColumn, kHidden);
        // The rows from the given one move down and the old last row falls off. A tick puts "Y"
        // into the flag column of the new row; at row 3 the Status row is simply replaced by an
        // empty one.
        insertGridRow(c.row, grid, c.tick);
        EXPECT_EQ(grid.rows(), c.expected);
    }
}

// ScriptedMessages records every message shown and supplies the answers a test scripts for
// questions.
class ColumnGridPaste : public ::testing::Test
{
  protected:
    ColumnGridPaste() { texts.resetToEnglish(); }

    RowClipboard clipboard;
    TextTable texts;
    test::ScriptedMessages messages;
};

TEST_F(ColumnGridPaste, CopyTakesEveryTextAndLeavesTheCheckEntries)
{
    // Check entries are preset to show that a column-grid copy leaves them as they were and fills
    // only Row_Clipboard, with all four texts including the hidden Mnemonic.
    clipboard.Row_Clipboard_Check = {true, false};
    MemoryColumnGrid grid(kThreeRows, kFlagColumn, kHidden);
    copyGridRow(grid, 2, clipboard);
    EXPECT_EQ(clipboard.Row_Clipboard, (std::vector<std::string>{"N", "Outputs", "4", "m2"}));
    EXPECT_EQ(clipboard.Row_Clipboard_Check, (std::vector<bool>{true, false}));
}

TEST_F(ColumnGridPaste, OverwriteQuestionIsAskedOnlyForTextThatIsNotBlankOutsideCheckBoxColumns)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> target;
        bool asked;
    };
    // "Y" in the check-box column and whitespace-only cells are not treated as used. A name with a
    // leading blank, or any text in the hidden column, makes the row count as used.
    const Case cases[] = {
        {"empty row", {"", "", "", ""}, false},
        {"blanks only", {"", "  ", " ", ""}, false},
        {"only content in the check-box column", {"Y", "", "", ""}, false},
        {"a name", {"", " Inputs", "", ""}, true},
        {"text in the hidden column", {"", "", "", "m"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryColumnGrid grid({{"N", "Outputs", "4", "m2"}, c.target}, kFlagColumn, kHidden);
        copyGridRow(grid, 1, clipboard);
        // A Yes is scripted only where the overwrite question is expected.
        if (c.asked)
            messages.answerQuestion(true);
        // The third argument says a copy was made. Every case pastes the copied row 1 over row 2
        // and expects row 2 to equal it afterwards.
        EXPECT_TRUE(pasteGridRow(grid, 2, true, clipboard, texts, messages));
        EXPECT_EQ(grid.rows()[1], (std::vector<std::string>{"N", "Outputs", "4", "m2"}));
        const std::vector<Shown> expected =
            c.asked ? std::vector<Shown>{{Kind::Question, kOverwrite}} : std::vector<Shown>{};
        EXPECT_EQ(messages.takeShown(), expected);
    }
}

TEST_F(ColumnGridPaste, NoToTheOverwriteQuestionLeavesTheRow)
{
    MemoryColumnGrid grid(kThreeRows, kFlagColumn, kHidden);
    copyGridRow(grid, 1, clipboard);
    messages.answerQuestion(false);
    // Row 3 holds "Status", so the question comes. The No answer makes paste return false and
    // leaves all three rows as they were.
    EXPECT_FALSE(pasteGridRow(grid, 3, true, clipboard, texts, messages));
    EXPECT_EQ(grid.rows(), kThreeRows);
    EXPECT_EQ(messages.takeShown(), (std::vector<Shown>{{Kind::Question, kOverwrite}}));
}

TEST_F(ColumnGridPaste, RefusedPastesLeaveTheGridUnchanged)
{
    const std::string copyFirst = "Error!!! Copy a valid row before Paste it";
    const std::string doesNotFit = "Error in the Copy values!!! Copy a valid row before Paste it";
    MemoryColumnGrid grid(kThreeRows, kFlagColumn, kHidden);

    clipboard.Row_Clipboard = {"Y", "Inputs", "8", "m1"};
    // When no copy has been made, the paste is refused even though the clipboard holds a row that
    // fits.
    EXPECT_FALSE(pasteGridRow(grid, 3, false, clipboard, texts, messages));
    EXPECT_EQ(messages.takeShown(), (std::vector<Shown>{{Kind::Error, copyFirst}}));

    // A row of the variable editor (nine columns) into the group grid.
    clipboard.Row_Clipboard.assign(9, "x");
    // A copy has been made, but its nine entries do not match the four columns, so the paste is
    // refused with the other message. Neither refusal changes the grid.
    EXPECT_FALSE(pasteGridRow(grid, 3, true, clipboard, texts, messages));
    EXPECT_EQ(messages.takeShown(), (std::vector<Shown>{{Kind::Error, doesNotFit}}));
    EXPECT_EQ(grid.rows(), kThreeRows);
}

} // namespace
} // namespace cfq
