// Row operations of the string-grid kind over small in-memory grids.

#include "gridkit/RowClipboard.h"
#include "gridkit/RowOperations.h"
#include "i18n/TextTable.h"
#include "support/MemoryGrids.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::GridRows;
using test::MemoryStringGrid;
using Kind = test::RecordingMessages::Kind;
using Shown = test::RecordingMessages::Shown;

// These are the English texts loaded by resetToEnglish: the overwrite question, the width mismatch
// and the paste without a copy.
const std::string kOverwrite = "Row Already used. Do you want to overwrite the values?";
const std::string kDoesNotFit = "Error in the Copy values!!! Copy a valid row before Paste it";
const std::string kCopyFirst = "Error!!! Copy a valid row before Paste it";

// Enable, Type, Length, a second check box, Mnemonic (hidden).
const GridRows kFourRows = {
    {"[x]", "Bool", "ro:1", "[ ]", "m1"},
    {"[ ]", "Int16", "ro:2", "[x]", "m2"},
    {"[x]", "String", "10", "[ ]", "m3"},
    {"ro:[ ]", "Array", "20", "[x]", "m4"},
};
// The trailing Mnemonic column is hidden.
constexpr int kHidden = 1;

// row is the 1-based data row, tick is the state that the emptied or new row's Enable box takes,
// and expected holds the data rows afterwards.
struct MoveCase
{
    const char* name;
    int row;
    bool tick;
    GridRows expected;
};

TEST(StringGridRows, DeleteMovesRowsUpAndLeavesAnEmptyReadOnlyLastRow)
{
    // clang-format off
    const MoveCase cases[] = {
        {"middle row, tick", 2, true,
         {{"[x]", "Bool", "ro:1", "[ ]", "m1"},
          {"[x]", "String", "10", "[ ]", "m3"},
          {"ro:[ ]", "Array", "20", "[x]", "m4"},
          {"ro:[x]", "ro:", "ro:", "ro:[ ]", "ro:"}}},
        {"third of four rows, no tick", 3, false,
         {{"[x]", "Bool", "ro:1", "[ ]", "m1"},
          {"[ ]", "Int16", "ro:2", "[x]", "m2"},
          {"ro:[ ]", "Array", "20", "[x]", "m4"},
          {"ro:[ ]", "ro:", "ro:", "ro:[ ]", "ro:"}}},
        {"last row only empties it", 4, true,
         {{"[x]", "Bool", "ro:1", "[ ]", "m1"},
          {"[ ]", "Int16", "ro:2", "[x]", "m2"},
          {"[x]", "String", "10", "[ ]", "m3"},
          {"ro:[x]", "ro:", "ro:", "ro:[ ]", "ro:"}}},
    };
    // clang-format on
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStringGrid grid(kFourRows, kHidden);
        const GridRows before = grid.rows(true);
        // Rows below the deleted one move up with their read-only flags, as the "ro:[ ]" Enable of
        // the Array row shows. The new last row is read-only in every cell, its Enable box follows
        // tick, and the second box is unticked.
        deleteGridRow(c.row, grid, c.tick);
        EXPECT_EQ(grid.rows(), c.expected);
        EXPECT_EQ(grid.rows(true)[0], before[0]) << "header row touched";
    }
}

TEST(StringGridRows, InsertMovesRowsDownAndLeavesAnEditableEmptyRow)
{
    // clang-format off
    const MoveCase cases[] = {
        {"middle row, tick", 2, true,
         {{"[x]", "Bool", "ro:1", "[ ]", "m1"},
          {"[x]", "", "", "[ ]", ""},
          {"[ ]", "Int16", "ro:2", "[x]", "m2"},
          {"[x]", "String", "10", "[ ]", "m3"}}},
        {"first row over read-only cells, no tick", 1, false,
         {{"[ ]", "", "", "[ ]", ""},
          {"[x]", "Bool", "ro:1", "[ ]", "m1"},
          {"[ ]", "Int16", "ro:2", "[x]", "m2"},
          {"[x]", "String", "10", "[ ]", "m3"}}},
        {"last row only empties it and makes it editable", 4, true,
         {{"[x]", "Bool", "ro:1", "[ ]", "m1"},
          {"[ ]", "Int16", "ro:2", "[x]", "m2"},
          {"[x]", "String", "10", "[ ]", "m3"},
          {"[x]", "", "", "[ ]", ""}}},
    };
    // clang-format on
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStringGrid grid(kFourRows, kHidden);
        const GridRows before = grid.rows(true);
        // The new row is editable, its Enable box follows tick and its second box is unticked. The
        // rows below move down with their flags, and the Array row falls off; inserting at row 4
        // empties that row and clears its read-only Enable.
        insertGridRow(c.row, grid, c.tick);
        EXPECT_EQ(grid.rows(), c.expected);
        EXPECT_EQ(grid.rows(true)[0], before[0]) << "header row touched";
    }
}

TEST(StringGridRows, DeleteOfTheLastRowAfterAnInsertMakesTheRowReadOnlyAgain)
{
    MemoryStringGrid grid({{"[x]", "Bool"}, {"[x]", "Int8"}});
    // With only two rows, inserting at row 2 replaces the Int8 row with an editable row whose
    // Enable box is ticked.
    insertGridRow(2, grid, true);
    EXPECT_EQ(grid.rows(), (GridRows{{"[x]", "Bool"}, {"[x]", ""}}));
    // Deleting row 1 moves the inserted row up, and the freed last row is read-only again, ticked
    // because tick is true.
    deleteGridRow(1, grid, true);
    EXPECT_EQ(grid.rows(), (GridRows{{"[x]", ""}, {"ro:[x]", "ro:"}}));
}

class StringGridPaste : public ::testing::Test
{
  protected:
    StringGridPaste() { texts.resetToEnglish(); }

    RowClipboard clipboard;
    TextTable texts;
    test::ScriptedMessages messages;
};

TEST_F(StringGridPaste, CopyTakesCheckBoxesAsYAndNAndEveryColumnIncludingHiddenOnes)
{
    MemoryStringGrid grid(kFourRows, kHidden);
    copyGridRow(grid, 2, clipboard);
    // Check boxes are copied as "Y" or "N", and Row_Clipboard_Check marks which entries came from
    // check boxes: columns 1 and 4 here. The "ro:" flag is dropped ("ro:2" becomes "2"), and the
    // hidden m2 is copied too.
    EXPECT_EQ(clipboard.Row_Clipboard, (std::vector<std::string>{"N", "Int16", "2", "Y", "m2"}));
    EXPECT_EQ(clipboard.Row_Clipboard_Check, (std::vector<bool>{true, false, false, true, false}));

    copyGridRow(grid, 1, clipboard);
    // Row 1's Enable box is ticked, so its first entry is "Y".
    EXPECT_EQ(clipboard.Row_Clipboard.front(), "Y");
}

TEST_F(StringGridPaste, PasteTicksFromYAndKeepsTheTargetsReadOnlyFlags)
{
    MemoryStringGrid grid({{"[x]", "Array", "20", "AB"}, {"[ ]", "", "ro:", ""}});
    copyGridRow(grid, 1, clipboard);

    EXPECT_TRUE(pasteGridRow(grid, 2, true, clipboard, texts, messages));
    // The source row's "Y" ticks the target box. The texts land in the target's cells, and the
    // target's read-only Length stays read-only, so it shows "ro:20".
    EXPECT_EQ(grid.rows()[1], (std::vector<std::string>{"[x]", "Array", "ro:20", "AB"}));
}

TEST_F(StringGridPaste, RefusedPastesLeaveTheGridUnchanged)
{
    struct Case
    {
        const char* name;
        bool copied;
        std::vector<std::string> clipboard;
        std::string message;
    };
    // Without a copy the refusal is the same whatever the width, so the copy check comes before
    // the width check. A copy of nine entries into three columns gets the width message.
    const Case cases[] = {
        {"no copy made", false, {"Y", "Bool", "1"}, kCopyFirst},
        {"no copy made, clipboard of another width", false, {"Y"}, kCopyFirst},
        {"nine entries into three columns", true, {"Y", "Int8", "1", "n", "", "", "", "", "m"}, kDoesNotFit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStringGrid grid({{"[ ]", "", ""}});
        clipboard.Row_Clipboard = c.clipboard;
        // No entry is marked as a check box, so a width mismatch is the only reason left for the
        // third refusal.
        clipboard.Row_Clipboard_Check.assign(c.clipboard.size(), false);
        EXPECT_FALSE(pasteGridRow(grid, 1, c.copied, clipboard, texts, messages));
        EXPECT_EQ(grid.rows(), (GridRows{{"[ ]", "", ""}}));
        EXPECT_EQ(messages.takeShown(), (std::vector<Shown>{{Kind::Error, c.message}}));
    }
}

TEST_F(StringGridPaste, OverwriteQuestionIsAskedOnlyForTextInCellsWithoutCheckBox)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> target;
        bool asked;
    };
    // Unlike the column grid, blanks count as content here; a ticked check box alone does not. The
    // target's Enable box is ticked only in the second and fourth cases.
    const Case cases[] = {
        {"empty row", {"[ ]", "", ""}, false},
        {"only content a ticked check box", {"[x]", "", ""}, false},
        {"blanks count as content", {"[ ]", "", "  "}, true},
        {"a Type", {"[x]", "Int8", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pasted row's unticked Enable replaces even a ticked target box, as the expected row
        // shows.
        MemoryStringGrid grid({{"[ ]", "Int16", "2"}, c.target});
        copyGridRow(grid, 1, clipboard);
        if (c.asked)
            messages.answerQuestion(true);
        EXPECT_TRUE(pasteGridRow(grid, 2, true, clipboard, texts, messages));
        EXPECT_EQ(grid.rows()[1], (std::vector<std::string>{"[ ]", "Int16", "2"}));
        const std::vector<Shown> expected =
            c.asked ? std::vector<Shown>{{Kind::Question, kOverwrite}} : std::vector<Shown>{};
        EXPECT_EQ(messages.takeShown(), expected);
    }
}

TEST_F(StringGridPaste, NoToTheOverwriteQuestionLeavesTheRow)
{
    MemoryStringGrid grid({{"[ ]", "Int16", "2"}, {"[x]", "Bool", "ro:1"}});
    copyGridRow(grid, 1, clipboard);
    messages.answerQuestion(false);
    // No returns false, and row 2 keeps its texts and its read-only Length.
    EXPECT_FALSE(pasteGridRow(grid, 2, true, clipboard, texts, messages));
    EXPECT_EQ(grid.rows()[1], (std::vector<std::string>{"[x]", "Bool", "ro:1"}));
    EXPECT_EQ(messages.takeShown(), (std::vector<Shown>{{Kind::Question, kOverwrite}}));
}

TEST_F(StringGridPaste, ClipboardOfTheColumnGridKindPastesAsTexts)
{
    // A column-grid copy leaves the check entries of an earlier string-grid
    // copy; entries beyond them count as texts.
    clipboard.Row_Clipboard = {"Y", "Bool", "1"};
    // Only entry 0 is marked as a check box, so "Y" ticks Enable, while "Bool" and "1" are pasted
    // as plain texts into the editable cells.
    clipboard.Row_Clipboard_Check = {true};
    MemoryStringGrid grid({{"[ ]", "", ""}});
    EXPECT_TRUE(pasteGridRow(grid, 1, true, clipboard, texts, messages));
    EXPECT_EQ(grid.rows(), (GridRows{{"[x]", "Bool", "1"}}));
}

} // namespace
} // namespace cfq
