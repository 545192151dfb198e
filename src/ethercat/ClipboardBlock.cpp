/*
 * Turns spreadsheet clipboard text into rows of cells and back again. parseBlock first tries the
 * quote-aware reader with a tab separator. If that reader reports a fault, it splits the text
 * plainly at every tab and line break instead. Either way, empty lines at the end are dropped.
 * blockText writes rows back using csv::quoted. blockWidth and blockFits measure a parsed block
 * against a grid before any cell is written, so a paste can check the whole block first.
 */
#include "ethercat/ClipboardBlock.h"

#include <algorithm>

namespace cfq::clipboard {
namespace {

constexpr char kTab = '\t';

// The block without quote handling: every tab and line break separates.
std::vector<csv::Record> plainBlock(std::string_view text)
{
    std::vector<csv::Record> rows;
    int line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", at);
        // With no line break left, `end` is npos, and substr with npos takes the rest of the text.
        const std::string_view rowText = text.substr(at, end == std::string_view::npos ? end : end - at);
        csv::Record& row = rows.emplace_back();
        row.line = line++;
        std::size_t cell = 0;
        for (std::size_t tab = rowText.find(kTab); tab != std::string_view::npos;
             tab = rowText.find(kTab, cell)) {
            row.fields.emplace_back(rowText.substr(cell, tab - cell));
            cell = tab + 1;
        }
        // The text after the last tab is always added, so a row with no tab gives one field and an
        // empty row gives one empty field.
        row.fields.emplace_back(rowText.substr(cell));
        if (end == std::string_view::npos)
            break;
        // CR LF counts as one break, so "a\r\nb" gives two rows, not three. A break at the very
        // end moves `at` to the end and adds no empty row.
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return rows;
}

bool isEmptyLine(const csv::Record& row)
{
    // An empty line parses to one empty field, because the last field of a row is always added.
    return row.fields.size() == 1 && row.fields.front().empty();
}

} // namespace

std::vector<csv::Record> parseBlock(std::string_view text)
{
    csv::Text parsed = csv::parse(text, kTab);
    std::vector<csv::Record> rows =
        parsed.fault == csv::Fault::None ? std::move(parsed.records) : plainBlock(text);
    // "a\n\n" ends with an empty record from the second break; it is dropped here, leaving one
    // row.
    while (!rows.empty() && isEmptyLine(rows.back()))
        rows.pop_back();
    return rows;
}

std::string blockText(const std::vector<std::vector<std::string>>& rows)
{
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t cell = 0; cell < row.size(); ++cell) {
            if (cell > 0)
                text.push_back(kTab);
            text += csv::quoted(row[cell], kTab);
        }
        text += "\r\n";
    }
    return text;
}

std::size_t blockWidth(const std::vector<csv::Record>& block)
{
    std::size_t width = 0;
    for (const csv::Record& row : block)
        width = std::max(width, row.fields.size());
    return width;
}

CheckResult blockFits(const std::vector<csv::Record>& block, int firstRow, int lastRow, int firstColumn,
                      int lastColumn)
{
    for (const csv::Record& row : block) {
        // The block's first cell lands in firstColumn, so a row of 4 fields pasted at column 3
        // reaches column 6 and is refused when lastColumn is 5. Columns are checked for every row
        // before the row count.
        if (firstColumn + static_cast<int>(row.fields.size()) - 1 > lastColumn)
            return notPasted(row.line, TextId::BlockPastLastColumn);
    }
    const int rowsLeft = lastRow - firstRow + 1;
    if (static_cast<int>(block.size()) > rowsLeft)
        return notPasted(block[static_cast<std::size_t>(rowsLeft)].line, TextId::BlockPastLastRow);
    return std::nullopt;
}

} // namespace cfq::clipboard
