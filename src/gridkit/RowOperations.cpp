/*
 * Carries out the table editors' row commands on the Grid interfaces. Delete and insert shift rows
 * cell by cell, copy fills a RowClipboard, and paste checks the clipboard and writes it back. The
 * string-grid versions move check states and read-only flags with the texts; the column-grid
 * versions move texts only. Both paste versions run the same checks through pasteAccepted, so
 * errors and the question come in one order and nothing is written unless all pass.
 */
#include "gridkit/RowOperations.h"

#include "base/MessageService.h"
#include "base/TextTrim.h"
#include "base/WholeNumber.h"
#include "gridkit/RowClipboard.h"
#include "i18n/TextTable.h"

namespace cfq {
namespace {

// Copies one string-grid cell of row `from` to row `to`: the check state of a
// check-box cell, the text of any other, and always the read-only flag.
void moveStringCell(StringGrid& grid, int column, int from, int to)
{
    if (grid.hasCheckBox(column, from))
        grid.setChecked(column, to, grid.isChecked(column, from));
    else
        grid.setCellText(column, to, grid.cellText(column, from));
    grid.setReadOnly(column, to, grid.isReadOnly(column, from));
}

// Empties a string-grid row: texts emptied, check boxes cleared except column
// 1 when `tick` is set, then every cell given the read-only flag.
void clearStringRow(StringGrid& grid, int row, bool tick, bool readOnly)
{
    for (int column = 1; column <= grid.dataColumnCount(); ++column) {
        if (grid.hasCheckBox(column, row))
            grid.setChecked(column, row, tick && column == 1);
        else
            grid.setCellText(column, row, std::string());
        grid.setReadOnly(column, row, readOnly);
    }
}

void copyTexts(Grid& grid, int from, int to)
{
    for (int column = 1; column <= grid.dataColumnCount(); ++column)
        grid.setCellText(column, to, grid.cellText(column, from));
}

// The tests of a paste shared by both kinds, in their order: a valid copy, a
// clipboard of the grid's width, then the overwrite question for a used row.
bool pasteAccepted(const Grid& grid, bool copied, bool rowUsed, const RowClipboard& clipboard,
                   const TextTable& texts, MessageService& messages)
{
    if (!copied) {
        messages.error(texts[TextId::CopyFirst]);
        return false;
    }
    // Only the texts are counted; Row_Clipboard_Check may be shorter, which isCheckEntry allows
    // for.
    if (static_cast<std::size_t>(grid.dataColumnCount()) != clipboard.Row_Clipboard.size()) {
        messages.error(texts[TextId::CopyDoesNotFit]);
        return false;
    }
    return !rowUsed || messages.question(texts[TextId::OverwriteRowQuestion]);
}

bool isCheckEntry(const RowClipboard& clipboard, std::size_t index)
{
    // The column-grid copy leaves the check entries untouched, so they may be stale or missing; an
    // index past their end counts as text.
    return index < clipboard.Row_Clipboard_Check.size() && clipboard.Row_Clipboard_Check[index];
}

} // namespace

void deleteGridRow(int row, StringGrid& grid, bool tick)
{
    // Walks down from `row`, each row taking the next one's cells, so every row is read before it
    // is overwritten. With lastRow 5 and row 2, rows 3, 4 and 5 move to 2, 3 and 4, and row 5 is
    // then cleared.
    for (int i = row; i <= grid.lastRow() - 1; ++i)
        for (int column = 1; column <= grid.dataColumnCount(); ++column)
            moveStringCell(grid, column, i + 1, i);
    clearStringRow(grid, grid.lastRow(), tick, true);
}

void insertGridRow(int row, StringGrid& grid, bool tick)
{
    // Walks up from the second-last row so that no row is overwritten before it has moved. With
    // lastRow 5 and row 2, rows 4, 3 and 2 go to 5, 4 and 3.
    for (int i = grid.lastRow() - 1; i >= row; --i)
        for (int column = 1; column <= grid.dataColumnCount(); ++column)
            moveStringCell(grid, column, i, i + 1);
    clearStringRow(grid, row, tick, false);
}

void copyGridRow(const StringGrid& grid, int row, RowClipboard& clipboard)
{
    const int columns = grid.dataColumnCount();
    clipboard.Row_Clipboard.clear();
    // Every check entry starts false and only check-box cells set theirs, so both vectors get one
    // entry per data column.
    clipboard.Row_Clipboard_Check.assign(static_cast<std::size_t>(columns), false);
    for (int column = 1; column <= columns; ++column) {
        if (grid.hasCheckBox(column, row)) {
            clipboard.Row_Clipboard_Check[static_cast<std::size_t>(column - 1)] = true;
            clipboard.Row_Clipboard.emplace_back(grid.isChecked(column, row) ? kTickedText : kClearedText);
        } else {
            clipboard.Row_Clipboard.push_back(grid.cellText(column, row));
        }
    }
}

bool pasteGridRow(StringGrid& grid, int row, bool copied, const RowClipboard& clipboard,
                  const TextTable& texts, MessageService& messages)
{
    bool used = false;
    // Stops at the first cell with text; check-box cells never make the row used, while a text of
    // blanks does.
    for (int column = 1; column <= grid.dataColumnCount() && !used; ++column)
        used = !grid.hasCheckBox(column, row) && !grid.cellText(column, row).empty();
    if (!pasteAccepted(grid, copied, used, clipboard, texts, messages))
        return false;

    for (int column = 1; column <= grid.dataColumnCount(); ++column) {
        const auto index = static_cast<std::size_t>(column - 1);
        const std::string& entry = clipboard.Row_Clipboard[index];
        if (isCheckEntry(clipboard, index))
            grid.setChecked(column, row, entry == kTickedText);
        else
            grid.setCellText(column, row, entry);
    }
    return true;
}

std::vector<TextId> rowPasteTexts()
{
    return {TextId::OverwriteRowQuestion, TextId::CopyDoesNotFit, TextId::CopyFirst};
}

void deleteGridRow(int row, ColumnGrid& grid)
{
    for (int i = row; i <= grid.lastRow() - 1; ++i)
        copyTexts(grid, i + 1, i);
    // The column kind has no read-only flags, so the freed last row only gets empty texts.
    for (int column = 1; column <= grid.dataColumnCount(); ++column)
        grid.setCellText(column, grid.lastRow(), std::string());
}

void insertGridRow(int row, ColumnGrid& grid, bool tick)
{
    for (int i = grid.lastRow() - 1; i >= row; --i)
        copyTexts(grid, i, i + 1);
    for (int column = 1; column <= grid.dataColumnCount(); ++column)
        grid.setCellText(column, row, tick && column == 1 ? kTickedText : "");
}

void copyGridRow(const ColumnGrid& grid, int row, RowClipboard& clipboard)
{
    clipboard.Row_Clipboard.clear();
    for (int column = 1; column <= grid.dataColumnCount(); ++column)
        clipboard.Row_Clipboard.push_back(grid.cellText(column, row));
}

bool pasteGridRow(ColumnGrid& grid, int row, bool copied, const RowClipboard& clipboard,
                  const TextTable& texts, MessageService& messages)
{
    bool used = false;
    for (int column = 1; column <= grid.dataColumnCount() && !used; ++column)
        used = !grid.isCheckBoxColumn(column) && !trimBlanks(grid.cellText(column, row)).empty();
    if (!pasteAccepted(grid, copied, used, clipboard, texts, messages))
        return false;

    for (int column = 1; column <= grid.dataColumnCount(); ++column)
        grid.setCellText(column, row, clipboard.Row_Clipboard[static_cast<std::size_t>(column - 1)]);
    return true;
}

void fitColumnOnHeaderDoubleClick(Grid& grid, int row, int column, bool autoSize)
{
    if (autoSize && row == 0)
        grid.fitColumnWidth(column);
}

bool moveOnEnter(Grid& grid, int key, bool jumpFieldTables)
{
    if (!jumpFieldTables || key != kEnterKey)
        return false;
    const int column = grid.currentColumn();
    const int row = grid.currentRow();
    // With no current cell, or with one in the header row or fixed column, the key is consumed
    // without moving.
    if (column >= 1 && row >= 1) {
        // visibleColumnCount includes column 0, so the last visible data column is
        // visibleColumnCount() - 1, and hidden columns are never reached. With 5 visible columns,
        // Enter at column 3 goes to column 4, and at column 4 it goes to column 1 of the next row.
        if (column < grid.visibleColumnCount() - 1)
            grid.setCurrentCell(column + 1, row);
        else
            grid.setCurrentCell(1, row < grid.lastRow() ? row + 1 : 1);
    }
    return true;
}

} // namespace cfq
