// Enter and double-click conveniences of the grids.

#include "gridkit/RowOperations.h"
#include "support/MemoryGrids.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::MemoryColumnGrid;

// Three data rows, three visible data columns and one hidden column.
MemoryColumnGrid threeByThree()
{
    // The empty set gives the grid no check-box column, and the trailing 1 marks the last column
    // ("h") as the hidden one.
    return MemoryColumnGrid({{"a", "b", "c", "h"}, {"d", "e", "f", "h"}, {"g", "h", "i", "h"}}, {}, 1);
}

TEST(GridKeyPress, EnterMovesToTheNextVisibleCellAndWrapsToRowOne)
{
    struct Case
    {
        const char* name;
        bool option;
        int key;
        int column, row;
        bool consumed;
        int toColumn, toRow;
    };
    // Column 3 counts as the last column here because column 4 is hidden. Cell (0, 0) is the case
    // without a current cell, and Enter is still consumed there. The last two cases leave the cell
    // where it was set.
    const Case cases[] = {
        {"next column", true, kEnterKey, 1, 1, true, 2, 1},
        {"last visible column goes to the next row", true, kEnterKey, 3, 1, true, 1, 2},
        {"last column of the last row goes to row 1", true, kEnterKey, 3, 3, true, 1, 1},
        {"no current cell: consumed, nothing moves", true, kEnterKey, 0, 0, true, 0, 0},
        {"another key passes", true, 'a', 1, 1, false, 1, 1},
        {"option off: Enter passes", false, kEnterKey, 3, 3, false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryColumnGrid grid = threeByThree();
        grid.setCurrentCell(c.column, c.row);
        // moveOnEnter returns whether it took the key; a key it passes on must not move the
        // current cell.
        EXPECT_EQ(moveOnEnter(grid, c.key, c.option), c.consumed);
        EXPECT_EQ(grid.currentColumn(), c.toColumn);
        EXPECT_EQ(grid.currentRow(), c.toRow);
    }
}

TEST(GridDblClickCell, FitsAHeaderColumnOnlyWithTheOptionOn)
{
    MemoryColumnGrid grid = threeByThree();
    // The second argument is the row and the third the column. Row 1 is a data row, and row 0 with
    // the option off is the header without the option, so only the third call fits column 2.
    fitColumnOnHeaderDoubleClick(grid, 1, 2, true);
    fitColumnOnHeaderDoubleClick(grid, 0, 2, false);
    EXPECT_TRUE(grid.fitted.empty());
    fitColumnOnHeaderDoubleClick(grid, 0, 2, true);
    EXPECT_EQ(grid.fitted, std::vector<int>{2});
}

} // namespace
} // namespace cfq
