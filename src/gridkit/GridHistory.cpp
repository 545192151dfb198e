/*
 * Snapshots a grid's data rows as GridCell vectors and turns the difference between the last
 * snapshot and the grid into a step of whole changed rows. Both grid kinds share the templates
 * rowOf, contentOf, recordChanges and apply; only cellOf and write differ per kind. m_rows must
 * mirror the grid as of the last reset, record, undo or redo, so apply updates it together with
 * the grid and record replaces it.
 */
#include "gridkit/GridHistory.h"

namespace cfq {
namespace {

GridCell cellOf(const StringGrid& grid, int column, int row)
{
    // A check-box cell keeps an empty text, so only its state and read-only flag are compared and
    // restored.
    if (grid.hasCheckBox(column, row))
        return {{}, grid.isChecked(column, row), grid.isReadOnly(column, row)};
    return {grid.cellText(column, row), false, grid.isReadOnly(column, row)};
}

GridCell cellOf(const ColumnGrid& grid, int column, int row)
{
    // Check-box columns of this kind hold their state as text, so checked and readOnly stay false
    // and only the text can differ.
    return {grid.cellText(column, row), false, false};
}

template <typename Kind> GridRowContent rowOf(const Kind& grid, int row)
{
    GridRowContent content;
    const int columns = grid.dataColumnCount();
    content.reserve(static_cast<std::size_t>(columns));
    for (int column = 1; column <= columns; ++column)
        content.push_back(cellOf(grid, column, row));
    return content;
}

template <typename Kind> std::vector<GridRowContent> contentOf(const Kind& grid)
{
    std::vector<GridRowContent> rows;
    for (int row = 1; row <= grid.lastRow(); ++row)
        rows.push_back(rowOf(grid, row));
    return rows;
}

void write(StringGrid& grid, int row, const GridRowContent& content)
{
    for (std::size_t at = 0; at < content.size(); ++at) {
        const int column = static_cast<int>(at) + 1;
        const GridCell& cell = content[at];
        if (grid.hasCheckBox(column, row))
            grid.setChecked(column, row, cell.checked);
        else
            grid.setCellText(column, row, cell.text);
        grid.setReadOnly(column, row, cell.readOnly);
    }
}

void write(ColumnGrid& grid, int row, const GridRowContent& content)
{
    for (std::size_t at = 0; at < content.size(); ++at)
        grid.setCellText(static_cast<int>(at) + 1, row, content[at].text);
}

template <typename Kind> GridStep recordChanges(std::vector<GridRowContent>& last, const Kind& grid)
{
    GridStep step;
    std::vector<GridRowContent> now = contentOf(grid);
    for (std::size_t at = 0; at < now.size(); ++at) {
        // Rows past the old snapshot count as new. For example, a snapshot of 3 rows and a grid of
        // 4 give row 4 with an empty before. Rows the grid no longer has make no entry.
        if (at >= last.size() || now[at] != last[at])
            step.rows.push_back(
                {static_cast<int>(at) + 1, at < last.size() ? last[at] : GridRowContent{}, now[at]});
    }
    last = std::move(now);
    return step;
}

template <typename Kind>
void apply(std::vector<GridRowContent>& last, const GridStep& step, Kind& grid, bool after)
{
    for (const GridRowChange& change : step.rows) {
        const GridRowContent& content = after ? change.after : change.before;
        write(grid, change.row, content);
        // Rows count from 1, so row 1 is m_rows[0]; at() throws for a row outside the snapshot,
        // after the grid has already been written.
        last.at(static_cast<std::size_t>(change.row) - 1) = content;
    }
}

} // namespace

void GridHistory::reset(const StringGrid& grid)
{
    m_rows = contentOf(grid);
}

void GridHistory::reset(const ColumnGrid& grid)
{
    m_rows = contentOf(grid);
}

GridStep GridHistory::record(const StringGrid& grid)
{
    return recordChanges(m_rows, grid);
}

GridStep GridHistory::record(const ColumnGrid& grid)
{
    return recordChanges(m_rows, grid);
}

void GridHistory::undo(const GridStep& step, StringGrid& grid)
{
    apply(m_rows, step, grid, false);
}

void GridHistory::undo(const GridStep& step, ColumnGrid& grid)
{
    apply(m_rows, step, grid, false);
}

void GridHistory::redo(const GridStep& step, StringGrid& grid)
{
    apply(m_rows, step, grid, true);
}

void GridHistory::redo(const GridStep& step, ColumnGrid& grid)
{
    apply(m_rows, step, grid, true);
}

} // namespace cfq
