/*
 * Checks that GridHistory turns each edit of a grid into one step that undo and redo replay
 * exactly. reset takes the starting state, and record returns a GridStep holding the rows that
 * changed since then; the step is empty when nothing changed. undo and redo apply a step backward
 * or forward. The last string-grid test shows that an undo also resets the point from which the
 * next record is taken. String-grid steps restore texts, ticks and read-only flags; column-grid
 * steps restore texts.
 */
#include "gridkit/GridHistory.h"

#include "gridkit/RowOperations.h"
#include "support/MemoryGrids.h"

#include <functional>
#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::GridRows;
using test::MemoryColumnGrid;
using test::MemoryStringGrid;

struct StringGridEdit
{
    const char* what;
    std::function<void(MemoryStringGrid&)> edit;
};

MemoryStringGrid variableLikeGrid()
{
    // "[x]" and "[ ]" are ticked and unticked check boxes, and "ro:" marks a read-only cell. The
    // last row is the empty read-only row that the grids keep at the end.
    return MemoryStringGrid({{"[x]", "Int8", "ro:1", "A", "0/0", "G"},
                             {"[ ]", "String", "10", "B", "1/0", ""},
                             {"[x]", "Bool", "ro:1", "C", "11/0", "G"},
                             {"[x]", "ro:", "ro:", "ro:", "ro:", "ro:"}});
}

TEST(GridHistory, EachEditIsOneStepThatUndoesAndRedoesExactly)
{
    // Each edit may change several cells, read-only flags or whole rows. Because record is called
    // once after an edit, the whole edit must come back as a single step.
    const StringGridEdit edits[] = {
        {"a typed cell", [](MemoryStringGrid& grid) { grid.setCellText(4, 2, "Renamed"); }},
        {"an Enable tick with its placement",
         [](MemoryStringGrid& grid) {
             grid.setChecked(1, 1, false);
             grid.setCellText(5, 1, "0/0");
             grid.setCellText(6, 1, "");
         }},
        {"a Type pick with its Length and editability",
         [](MemoryStringGrid& grid) {
             grid.setCellText(2, 2, "Int16");
             grid.setCellText(3, 2, "2");
             grid.setReadOnly(3, 2, true);
         }},
        {"Delete Row", [](MemoryStringGrid& grid) { deleteGridRow(1, grid, true); }},
        {"Insert Row", [](MemoryStringGrid& grid) { insertGridRow(2, grid, true); }},
        {"a pasted block over several rows",
         [](MemoryStringGrid& grid) {
             for (int row = 1; row <= 3; ++row)
                 grid.setCellText(4, row, "P" + std::to_string(row));
         }},
    };
    for (const StringGridEdit& edit : edits) {
        SCOPED_TRACE(edit.what);
        MemoryStringGrid grid = variableLikeGrid();
        GridHistory history;
        history.reset(grid);
        const GridRows before = grid.rows(true);
        edit.edit(grid);
        const GridRows after = grid.rows(true);

        // The step is taken against the state that reset captured.
        const GridStep step = history.record(grid);
        ASSERT_FALSE(step.empty());
        history.undo(step, grid);
        EXPECT_EQ(grid.rows(true), before);
        history.redo(step, grid);
        EXPECT_EQ(grid.rows(true), after);
        // After the redo the history's state matches the grid, so a further record finds no
        // change.
        EXPECT_TRUE(history.record(grid).empty());
    }
}

TEST(GridHistory, StepsUndoInTurnBackToTheStartAndRedoToTheEnd)
{
    MemoryStringGrid grid = variableLikeGrid();
    GridHistory history;
    history.reset(grid);
    std::vector<GridRows> states{grid.rows(true)};
    std::vector<GridStep> steps;
    const std::function<void()> edits[] = {
        [&] { grid.setCellText(4, 1, "X"); }, [&] { insertGridRow(1, grid, true); },
        [&] { grid.setChecked(1, 3, false); }, [&] { deleteGridRow(2, grid, true); }};
    for (const auto& edit : edits) {
        edit();
        steps.push_back(history.record(grid));
        states.push_back(grid.rows(true));
    }
    // The first edit changed one cell, so its step holds just that one row.
    EXPECT_EQ(steps[0].rows.size(), 1u);

    // at-- > 0 visits the steps from the last down to 0. After undoing step at, the grid must
    // equal states[at], the state before that step.
    for (std::size_t at = steps.size(); at-- > 0;) {
        history.undo(steps[at], grid);
        EXPECT_EQ(grid.rows(true), states[at]) << "after undoing step " << at;
    }
    for (std::size_t at = 0; at < steps.size(); ++at) {
        history.redo(steps[at], grid);
        EXPECT_EQ(grid.rows(true), states[at + 1]) << "after redoing step " << at;
    }

    // An edit after undoing starts from the undone state.
    history.undo(steps.back(), grid);
    // After undoing the last step the grid is in states[3]. This edit changes only row 4, so the
    // new step holds one row, and undoing it returns to states[3] rather than to states[4].
    grid.setCellText(6, 4, "new");
    const GridStep next = history.record(grid);
    ASSERT_EQ(next.rows.size(), 1u);
    EXPECT_EQ(next.rows.front().row, 4);
    history.undo(next, grid);
    EXPECT_EQ(grid.rows(true), states[steps.size() - 1]);
}

TEST(GridHistory, ColumnGridStepsCarryTheTexts)
{
    // A column grid built from rows only, with no check-box or hidden column.
    MemoryColumnGrid grid({{"Status", "4", "bits"}, {"Weight", "5", ""}, {"", "", ""}});
    GridHistory history;
    history.reset(grid);
    const GridRows before = grid.rows();
    deleteGridRow(1, grid);
    const GridRows after = grid.rows();
    const GridStep step = history.record(grid);
    // Deleting row 1 moves Weight up into row 1 and empties row 2, while row 3 was already empty,
    // so two rows change.
    EXPECT_EQ(step.rows.size(), 2u);
    history.undo(step, grid);
    EXPECT_EQ(grid.rows(), before);
    history.redo(step, grid);
    EXPECT_EQ(grid.rows(), after);
}

} // namespace
} // namespace cfq
