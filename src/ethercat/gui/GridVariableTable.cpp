/*
 * Adapts the VariableTable interface to one direction's string grid: table index i is grid row i +
 * 1, each field reaches its column through column(), and Enable and Length editability are the
 * grid's check-box and read-only flags. Every read and write goes straight to the grid, so the
 * object keeps only the grid reference and the direction.
 */
#include "ethercat/gui/GridVariableTable.h"

#include "gridkit/gui/StringGridWidget.h"

namespace cfq {

GridVariableTable::GridVariableTable(StringGridWidget& grid, Direction direction)
    : m_grid(grid), m_direction(direction)
{
}

int GridVariableTable::column(VarField field) const
{
    // Slave To Master: Type 2, Length 3, Name 4, Init Value 5, Position 6,
    // Start Bit 7, Group 8, Mnemonic 9; Master To Slave the same without
    // Init Value.
    const int slot = static_cast<int>(field);
    const int initValue = static_cast<int>(VarField::InitValue);
    if (m_direction == Direction::SlaveToMaster || slot < initValue)
        return kTypeColumn + slot;
    // Fields after Init Value shift one column left in Master To Slave: Position, slot 4, lands in
    // column 2 + 4 - 1 = 5. Init Value itself yields 0, which cell and setCell read as no such
    // column.
    return slot == initValue ? 0 : kTypeColumn + slot - 1;
}

bool GridVariableTable::enabled(int index) const
{
    return m_grid.isChecked(kEnableColumn, index + 1);
}

void GridVariableTable::setEnabled(int index, bool ticked)
{
    m_grid.setChecked(kEnableColumn, index + 1, ticked);
}

std::string GridVariableTable::cell(int index, VarField field) const
{
    const int at = column(field);
    // A field without a column reads as empty text, never as a grid cell.
    return at == 0 ? std::string() : m_grid.gridText(at, index + 1).toStdString();
}

bool GridVariableTable::setCell(int index, VarField field, std::string_view text)
{
    const int at = column(field);
    if (at == 0)
        return false;
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The result is true only when the grid was actually written, so an absent column or identical
    // text both report no change.
    if (m_grid.gridText(at, index + 1) == value)
        return false;
    m_grid.setGridText(at, index + 1, value);
    return true;
}

bool GridVariableTable::lengthEditable(int index) const
{
    return !m_grid.isReadOnly(kLengthColumn, index + 1);
}

void GridVariableTable::setLengthEditable(int index, bool editable)
{
    m_grid.setReadOnly(kLengthColumn, index + 1, !editable);
}

void refreshRows(GridWidget& grid, const ChangedRows& rows)
{
    if (rows.none())
        return;
    const int width = grid.viewport()->width();
    for (int index = 0; index < kVariableRows; ++index) {
        if (rows.test(static_cast<std::size_t>(index))) {
            const int top = grid.rowViewportPosition(index);
            const int height = grid.rowHeight(index);
            // Only rows that overlap the viewport vertically are repainted; rows scrolled out of
            // view are skipped.
            if (top + height > 0 && top < grid.viewport()->height())
                grid.viewport()->update(0, top, width, height);
        }
    }
}

} // namespace cfq
