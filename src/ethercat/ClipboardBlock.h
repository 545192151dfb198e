#pragma once

#include "ethercat/CsvText.h"
#include "i18n/CheckFailure.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A block of cells as spreadsheets put it on the clipboard: a tab between
// cells, a line break (CR LF, LF or CR) after each row, a cell that holds a
// tab, a line break or starts with a quote in double quotes with its quotes
// doubled.
namespace cfq::clipboard {

// The rows of the block, each with the clipboard line it starts on. The line
// break after the last row, and empty lines at the end, end the block. Text
// whose quotes do not pair up is taken as it stands, quotes included.
std::vector<csv::Record> parseBlock(std::string_view text);

// Cells as a block: rows of cells, each row ended by CR LF.
std::string blockText(const std::vector<std::vector<std::string>>& rows);

// The widest row of the block, in cells.
std::size_t blockWidth(const std::vector<csv::Record>& block);

// Why a paste of a block changed nothing: a reason about a line of the
// block, with a value quoted from it.
inline CheckFailure notPasted(int line, TextId reason, std::string quoted = {})
{
    return CheckFailure::inLine(TextId::BlockNotPastedLine, line, reason, std::move(quoted));
}

// The failures every grid's paste shares: the block reaches past the last
// data row, or past the last column from the current one.
CheckResult blockFits(const std::vector<csv::Record>& block, int firstRow, int lastRow, int firstColumn,
                      int lastColumn);

} // namespace cfq::clipboard
