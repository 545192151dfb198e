#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The first worksheet of an Excel workbook (.xlsx: a zip archive of XML
// parts) as the texts its cells show. Only values are read: texts (shared or
// inline), numbers and booleans. Anything that is not a plain value is kept
// as its kind, so that the caller can refuse it by the cell's reference.
namespace cfq::workbook {

// The largest part of a workbook read, unpacked: a sheet of 256 variables
// takes a small part of it.
inline constexpr std::int64_t kLargestPart = std::int64_t(64) << 20;

enum class CellKind
{
    Value,   // a text, a number (written as its shortest decimal form) or a boolean ("true"/"false")
    Formula, // a formula, whatever value it last computed
    Date,    // a number shown as a date or a time
    Error,   // an error value such as #N/A, or a value that cannot be read
};

struct Cell
{
    int column = 0; // from 0 (column A)
    CellKind kind = CellKind::Value;
    std::string text;
};

struct Row
{
    int number = 0;          // the sheet's row number, from 1
    std::vector<Cell> cells; // in column order
};

enum class Fault
{
    None,
    NotAWorkbook,   // no zip archive
    NoWorksheet,    // no workbook part, or a workbook without a worksheet
    UnreadablePart, // a part that is missing, too large or no well-formed XML
};

struct Sheet
{
    std::vector<Row> rows; // the rows holding at least one cell, in order
    Fault fault = Fault::None;
    std::string faultPart; // the part an UnreadablePart names
};

Sheet readFirstSheet(std::string_view bytes);

// The reference of a cell as a spreadsheet shows it: column letters, then
// the row number ("C5").
std::string cellReference(int column, int row);

} // namespace cfq::workbook
