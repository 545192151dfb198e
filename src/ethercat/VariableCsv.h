#pragma once

#include "ethercat/CsvText.h"
#include "ethercat/Direction.h"
#include "ethercat/VariableTable.h"
#include "i18n/CheckFailure.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The variable table of one direction as a CSV file, for I/O lists kept in
// spreadsheets. The header line names the columns Enable, Type, Length, Name,
// InitValue (Slave To Master only) and Mnemonic; an export adds Position,
// StartBit and Group for reference, which an import ignores as they are
// computed.
namespace cfq {

// The largest CSV file read: 256 variables take a small part of it.
inline constexpr std::uintmax_t kLargestCsvFile = std::uintmax_t(16) << 20;

// How many columns an export writes: Enable, Type, Length, Name, InitValue,
// Mnemonic, Position, StartBit and Group.
inline constexpr std::size_t kCsvColumnCount = 9;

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

// How imports and pastes read a text into a variable's cells, in the
// spellings spreadsheets use (a type name: findVarTypeIgnoringCase); nothing
// when the text is refused.
// Y, N, 1, 0, true or false, in any case, blanks around ignored.
std::optional<bool> enableFromText(std::string_view text);
// The Length of an Array or a String: a whole number from 1 to 255.
std::optional<int> lengthFromText(std::string_view text);

// The variables of a file, or why the import stopped: a reason about a line
// of the file, with a value quoted from the file or a column name.
struct CsvImport
{
    std::vector<ImportedVariable> variables;
    CheckResult failure;
    // Variables whose initial value the file holds but the direction has no
    // column for (Master To Slave): the import leaves those values out.
    int initialValuesLeftOut = 0;
};

// What an editor asks before it replaces a table by an import's variables:
// how many come and which initial values stay behind. A file without
// variables replaces nothing: then `text` says so and there is nothing to ask.
struct ImportConfirmation
{
    bool ask = false;
    std::string text;
};
ImportConfirmation importConfirmation(const CsvImport& imported, const TextTable& texts);

// Every text an import may show, its question before replacing a table first.
std::vector<TextId> csvImportTexts();

// The table proper of one direction as an export writes it: a header record
// naming the columns, then one record per row, every cell as its text.
std::vector<std::vector<std::string>> exportedRecords(const VariableTable& table, Direction direction);

// Whether an exported column, named by its header, holds whole numbers
// (Length, Position, StartBit); the others hold texts.
bool isNumberColumn(std::string_view header);

// The table proper of one direction as CSV text: UTF-8 with a byte-order
// mark, ";" between fields, CR LF after every line, as spreadsheets open it.
std::string writeVariableCsv(const VariableTable& table, Direction direction);

// Reads the bytes of a CSV file (a file of nothing but blanks and line breaks
// is refused as empty): UTF-8 with or without a byte-order mark
// (other text as Windows-1252), a tab, ";" or "," between fields as the
// header line uses (or the separator a first line "sep=X" names), columns
// found by their header name ignoring case, records whose fields are all blank
// skipped. An Array's initial value that a spreadsheet turned into a number
// is refused, as its digits cannot be told any more, and so is a NUL
// character in a text. Stops at the first fault with no variables.
CsvImport readVariableCsv(std::string_view bytes, Direction direction);

// One record of an import as its reader keeps it: the texts of the fields the
// import reads, by their position, beside how many fields it has.
struct ImportRecord
{
    int line = 0; // the line of the file, or the sheet's row, it starts on
    std::size_t width = 0;
    bool blank = true; // whether every field, kept or not, is blank
    std::vector<std::pair<std::size_t, std::string>> fields;
};

// Reads a table of text records as an import does, one record at a time, so
// that a reader keeps only the fields the import reads: first the header
// record naming the columns (empty when the source has none), then the
// variables, blank records skipped. A failure names its record's line after
// text notImported.
class RecordImport
{
  public:
    RecordImport(Direction direction, TextId notImported) : m_direction(direction), m_notImported(notImported)
    {
        m_positions.fill(-1);
    }

    // A field of the header record: the field at the lowest position that
    // names a column, ignoring case and blanks around it, is that column's.
    void nameField(std::size_t position, std::string_view name);
    // Ends the header record; fails when it names no Type or Name column.
    CheckResult endHeader(int line, std::size_t width);

    // Whether the import reads a record's field at the position.
    bool reads(std::size_t position) const;
    // Reads the next record after the header into a variable; fails on a
    // record that cannot be one, and on the 257th variable.
    CheckResult read(ImportRecord record);

    std::vector<ImportedVariable> takeVariables() { return std::move(m_variables); }
    // The variables read so far whose initial value the direction leaves out.
    int initialValuesLeftOut() const { return m_initialValuesLeftOut; }

  private:
    // Whether the record holds an initial value that is not blank.
    bool holdsInitialValue(const ImportRecord& record) const;

    Direction m_direction;
    TextId m_notImported;
    // Of each column in the order an export writes them, or -1.
    std::array<int, kCsvColumnCount> m_positions{};
    std::size_t m_headerWidth = 0;
    std::vector<ImportedVariable> m_variables;
    int m_initialValuesLeftOut = 0;
};

// Replaces the table's rows by the imported variables (every cell of the
// other rows emptied); groups and placement are then the caller's to assign.
void applyImportedVariables(VariableTable& table, const std::vector<ImportedVariable>& variables);

} // namespace cfq
