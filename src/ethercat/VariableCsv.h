#pragma once

#include "ethercat/CsvText.h"
#include "ethercat/VarTypes.h"
#include "ethercat/VariableTable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The variable table of one direction as a CSV file, for I/O lists kept in
// spreadsheets. The header line names the columns Enable, Type, Length, Name,
// InitValue (Slave To Master only) and Mnemonic; an export adds Position,
// StartBit and Group for reference, which an import ignores as they are
// computed.
namespace cfq {

class TextTable;

// The largest CSV file read: 256 variables take a small part of it.
inline constexpr std::uintmax_t kLargestCsvFile = std::uintmax_t(16) << 20;

// One variable read from a CSV file, its Type spelt as in the type list and
// its Length that of the type (Array and String: the file's, 1 to 255).
struct ImportedVariable
{
    bool enabled = true;
    std::string type;
    std::string length;
    std::string name;
    std::string initValue;
    std::string mnemonic;

    bool operator==(const ImportedVariable&) const = default;
};

// Why an import stopped: text reasonText about text line `line` of the file,
// followed by detail (a value quoted from the file or a column name).
struct CsvImportFailure
{
    int line = 0;
    int reasonText = 0;
    std::string detail;

    std::string message(const TextTable& texts) const;
    bool operator==(const CsvImportFailure&) const = default;
};

// How imports and pastes read a text into a variable's cells, in the
// spellings spreadsheets use; nothing when the text is refused, for the
// reason of the text named beside.
inline constexpr int kTextUnknownType = 1071;
inline constexpr int kTextBadLength = 1072;
inline constexpr int kTextBadEnable = 1077;

// Y, N, 1, 0, true or false, in any case, blanks around ignored.
std::optional<bool> enableFromText(std::string_view text);
// A name of the type list in any case, blanks around ignored.
const VarType* typeFromText(std::string_view text);
// The Length of an Array or a String: a whole number from 1 to 255.
std::optional<int> lengthFromText(std::string_view text);

struct CsvImport
{
    std::vector<ImportedVariable> variables;
    std::optional<CsvImportFailure> failure;
};

// The table proper of one direction as an export writes it: a header record
// naming the columns, then one record per row, every cell as its text.
std::vector<std::vector<std::string>> exportedRecords(const VariableTable& table, bool slaveToMaster);

// Whether an exported column, named by its header, holds whole numbers
// (Length, Position, StartBit); the others hold texts.
bool isNumberColumn(std::string_view header);

// The table proper of one direction as CSV text: UTF-8 with a byte-order
// mark, ";" between fields, CR LF after every line, as spreadsheets open it.
std::string writeVariableCsv(const VariableTable& table, bool slaveToMaster);

// Reads the bytes of a CSV file: UTF-8 with or without a byte-order mark
// (other text as Windows-1252), a tab, ";" or "," between fields as the
// header line uses (or the separator a first line "sep=X" names), columns
// found by their header name ignoring case, records whose fields are all blank
// skipped. An Array's initial value that a spreadsheet turned into a number
// is refused, as its digits cannot be told any more. Stops at the first fault
// with no variables.
CsvImport readVariableCsv(std::string_view bytes, bool slaveToMaster);

// Reads a table of text records as an import does: the first record is the
// header line naming the columns (it must be there, empty when the source
// has none), the others the variables, blank ones skipped. Each record's line
// is the one a failure names.
CsvImport readVariableRecords(std::span<const csv::Record> records, bool slaveToMaster);

// Replaces the table's rows by the imported variables (every cell of the
// other rows emptied); groups and placement are then the caller's to assign.
void applyImportedVariables(VariableTable& table, const std::vector<ImportedVariable>& variables);

} // namespace cfq
