#pragma once

#include "base/Result.h"
#include "ethercat/VariableCsv.h"

#include <filesystem>
#include <string>
#include <string_view>

// The variable table of one direction as an Excel workbook (.xlsx), with the
// columns of the CSV file. Texts (Enable, Type, Name, InitValue, Mnemonic,
// Group) are text cells in columns formatted as text, so leading zeros and
// hexadecimal values survive a spreadsheet; Length, Position and StartBit are
// numbers. The header row is bold and frozen, the columns sized to their
// content.
namespace cfq {

class TextTable;

// The largest workbook file read.
inline constexpr std::uintmax_t kLargestWorkbookFile = kLargestCsvFile;

// Writes the workbook to the target file, replacing it whole or not at all.
// Fails, with texts of the table, when a text is longer than a cell holds or
// the workbook cannot be built, and as every save when the file cannot be
// written.
Status writeVariableWorkbook(const std::filesystem::path& target, const VariableTable& table,
                             Direction direction, const TextTable& texts);

// Reads the first worksheet with the rules of a CSV import: its first row
// holding a value is the header row; rows are named by their sheet row
// number. A file that is no workbook, has no worksheet or an unreadable part
// fails for the file as a whole; a formula, a date or an error value in a
// cell fails naming the cell.
CsvImport readVariableWorkbook(std::string_view bytes, Direction direction);

// Every text a workbook import or export may show beside those of a CSV
// import.
std::vector<TextId> workbookTexts();

} // namespace cfq
