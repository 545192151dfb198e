/*
 * Moves a grid row by swapping its contents with a neighbour's. swapRows exchanges the tick
 * column's check state and, one cell at a time, the text of every later data column. moveGridRow
 * picks the neighbour and refuses to step outside rows 1 to lastRow.
 */
#include "ethercat/MoveRow.h"

#include "gridkit/Grid.h"

#include <string>

namespace cfq {
namespace {

constexpr int kTickColumn = 1;

void swapRows(StringGrid& grid, int row, int other)
{
    // The row's own tick is saved before it is overwritten with the neighbour's.
    const bool ticked = grid.isChecked(kTickColumn, row);
    grid.setChecked(kTickColumn, row, grid.isChecked(kTickColumn, other));
    grid.setChecked(kTickColumn, other, ticked);
    for (int column = kTickColumn + 1; column <= grid.dataColumnCount(); ++column) {
        std::string text = grid.cellText(column, row);
        grid.setCellText(column, row, grid.cellText(column, other));
        grid.setCellText(column, other, text);
    }
}

} // namespace

int moveGridRow(StringGrid& grid, int row, MoveDirection direction)
{
    const int other = direction == MoveDirection::Up ? row - 1 : row + 1;
    // Data rows count from 1: moving row 1 up gives other 0 and returns 1 with nothing swapped.
    if (other < 1 || other > grid.lastRow())
        return row;
    swapRows(grid, row, other);
    return other;
}

} // namespace cfq
