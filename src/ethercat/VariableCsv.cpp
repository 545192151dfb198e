#include "ethercat/VariableCsv.h"

#include "ethercat/CsvText.h"
#include "ethercat/VariableDocument.h"
#include "ethercat/VariableTypes.h"
#include "i18n/TextDecoding.h"
#include "i18n/TextTable.h"
#include "platform/TextTrim.h"
#include "platform/WholeNumber.h"

#include <array>
#include <span>

namespace cfq {
namespace {

constexpr char kExportSeparator = ';';
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// The reasons an import stops.
constexpr TextId kReasonTexts[] = {
    TextId::CsvUnknownType,   TextId::CsvBadLength,      TextId::CsvTooManyRows,
    TextId::CsvUnclosedQuote, TextId::CsvTextAfterQuote, TextId::CsvFieldCount,
    TextId::CsvBadEnable,     TextId::CsvMissingColumn,  TextId::CsvArrayBecameNumber};

// The columns of the file in the order an export writes them.
enum class Column
{
    Enable,
    Type,
    Length,
    Name,
    InitValue,
    Mnemonic,
    Position,
    StartBit,
    Group,
};

// A column's header name and the cell it holds; none for Enable, which holds
// the tick.
struct ColumnName
{
    Column column;
    std::string_view name;
    std::optional<VarField> field;
};

constexpr std::array<ColumnName, 9> kColumnNames = {{
    {Column::Enable, "Enable", std::nullopt},
    {Column::Type, "Type", VarField::Type},
    {Column::Length, "Length", VarField::Length},
    {Column::Name, "Name", VarField::Name},
    {Column::InitValue, "InitValue", VarField::InitValue},
    {Column::Mnemonic, "Mnemonic", VarField::Mnemonic},
    {Column::Position, "Position", VarField::Position},
    {Column::StartBit, "StartBit", VarField::StartBit},
    {Column::Group, "Group", VarField::Group},
}};

// Without these an import cannot build a row; the others default to ticked,
// the type's length and empty text.
constexpr std::array<Column, 2> kRequiredColumns = {Column::Type, Column::Name};

bool carries(Column column, Direction direction)
{
    return direction == Direction::SlaveToMaster || column != Column::InitValue;
}

std::string_view nameOf(Column column)
{
    return kColumnNames[static_cast<std::size_t>(column)].name;
}

std::string exportedCell(const VariableTable& table, int index, const ColumnName& column)
{
    if (!column.field)
        return table.enabled(index) ? "Y" : "N";
    return table.cell(index, *column.field);
}

void appendLine(std::string& text, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text.push_back(kExportSeparator);
        text += csv::quoted(fields[i], kExportSeparator);
    }
    text += kLineEnd;
}

// Where each imported column stands in a record: its field number, or -1
// when the header line does not name it.
using ColumnPositions = std::array<int, kColumnNames.size()>;

ColumnPositions findColumns(const csv::Record& header)
{
    ColumnPositions positions;
    positions.fill(-1);
    for (std::size_t field = 0; field < header.fields.size(); ++field) {
        const std::string name = trimControl(header.fields[field]);
        for (const ColumnName& column : kColumnNames) {
            int& position = positions[static_cast<std::size_t>(column.column)];
            if (position < 0 && equalsIgnoringAsciiCase(name, column.name))
                position = static_cast<int>(field);
        }
    }
    return positions;
}

bool allBlank(const csv::Record& record)
{
    for (const std::string& field : record.fields) {
        if (!trimControl(field).empty())
            return false;
    }
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether an Array's initial value is a number as a spreadsheet writes one
// that it read from hexadecimal digits: with a sign, a decimal point, an
// exponent or an odd number of digits, some digits were lost or changed on
// the way ("00000000" comes back as "0", "0012" as "12"), and the value
// cannot be told any more. An even number of plain digits is taken as it
// stands.
bool isRewrittenByASpreadsheet(std::string_view text)
{
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at - start;
    };
    bool rewritten = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        rewritten = true;
        ++at;
    }
    const std::size_t whole = digits();
    if (whole == 0)
        return false;
    if (at < text.size() && text[at] == '.') {
        rewritten = true;
        ++at;
        digits();
    }
    // Spreadsheets write an exponent with its sign ("1.23457E+19"); "1E05"
    // is hexadecimal.
    if (at + 1 < text.size() && (text[at] == 'E' || text[at] == 'e') &&
        (text[at + 1] == '+' || text[at + 1] == '-')) {
        at += 2;
        if (digits() == 0)
            return false;
        rewritten = true;
    }
    return at == text.size() && (rewritten || whole % 2 != 0);
}

// Turns one record into a variable, or tells why it cannot be one.
class RecordReader
{
  public:
    RecordReader(const ColumnPositions& positions, Direction direction, TextId notImported)
        : m_positions(positions), m_direction(direction), m_notImported(notImported)
    {
    }

    CheckResult read(const csv::Record& record, ImportedVariable& variable) const
    {
        if (const auto fault = readEnable(record, variable))
            return fault;
        const VarType* type = findVarTypeIgnoringCase(field(record, Column::Type));
        if (!type)
            return failure(record, TextId::CsvUnknownType, "\"" + field(record, Column::Type) + "\"");
        variable.type = type->name;
        variable.length = type->lengthText;
        if (type->lengthEditable) {
            const auto length = lengthFromText(field(record, Column::Length));
            if (!length)
                return failure(record, TextId::CsvBadLength, "\"" + field(record, Column::Length) + "\"");
            variable.length = std::to_string(*length);
        }
        variable.name = field(record, Column::Name);
        if (m_direction == Direction::SlaveToMaster) {
            variable.initValue = field(record, Column::InitValue);
            if (type->name == kArrayType && isRewrittenByASpreadsheet(trimControl(variable.initValue)))
                return failure(record, TextId::CsvArrayBecameNumber, "\"" + variable.initValue + "\"");
        }
        variable.mnemonic = field(record, Column::Mnemonic);
        return std::nullopt;
    }

  private:
    CheckResult readEnable(const csv::Record& record, ImportedVariable& variable) const
    {
        if (position(Column::Enable) < 0)
            return std::nullopt;
        const auto enabled = enableFromText(field(record, Column::Enable));
        if (!enabled)
            return failure(record, TextId::CsvBadEnable, "\"" + field(record, Column::Enable) + "\"");
        variable.enabled = *enabled;
        return std::nullopt;
    }

    int position(Column column) const { return m_positions[static_cast<std::size_t>(column)]; }

    std::string field(const csv::Record& record, Column column) const
    {
        const int at = position(column);
        return at < 0 ? std::string() : record.fields[static_cast<std::size_t>(at)];
    }

    CheckFailure failure(const csv::Record& record, TextId reason, std::string quoted) const
    {
        return CheckFailure::inLine(m_notImported, record.line, reason, std::move(quoted));
    }

    const ColumnPositions& m_positions;
    Direction m_direction;
    TextId m_notImported;
};

CsvImport stopped(TextId notImported, int line, TextId reason, std::string quoted = {})
{
    return {{}, CheckFailure::inLine(notImported, line, reason, std::move(quoted))};
}

TextId faultText(csv::Fault fault)
{
    return fault == csv::Fault::UnclosedQuote ? TextId::CsvUnclosedQuote : TextId::CsvTextAfterQuote;
}

} // namespace

std::optional<bool> enableFromText(std::string_view text)
{
    const std::string value = trimControl(text);
    for (std::string_view yes : {"Y", "1", "true"}) {
        if (equalsIgnoringAsciiCase(value, yes))
            return true;
    }
    for (std::string_view no : {"N", "0", "false"}) {
        if (equalsIgnoringAsciiCase(value, no))
            return false;
    }
    return std::nullopt;
}

std::optional<int> lengthFromText(std::string_view text)
{
    const auto length = readInt32(trimControl(text));
    if (!length || *length < 1 || *length > kMaxVarLength)
        return std::nullopt;
    return *length;
}

std::vector<TextId> csvImportTexts()
{
    std::vector<TextId> texts{TextId::CsvReplaceQuestion, TextId::CsvNotImportedLine};
    texts.insert(texts.end(), std::begin(kReasonTexts), std::end(kReasonTexts));
    return texts;
}

std::vector<std::vector<std::string>> exportedRecords(const VariableTable& table, Direction direction)
{
    std::vector<ColumnName> columns;
    std::vector<std::vector<std::string>> records(1);
    for (const ColumnName& column : kColumnNames) {
        if (carries(column.column, direction)) {
            columns.push_back(column);
            records.front().emplace_back(column.name);
        }
    }
    const int rows = tableLength(table);
    for (int index = 0; index < rows; ++index) {
        std::vector<std::string>& fields = records.emplace_back();
        for (const ColumnName& column : columns)
            fields.push_back(exportedCell(table, index, column));
    }
    return records;
}

bool isNumberColumn(std::string_view header)
{
    return header == nameOf(Column::Length) || header == nameOf(Column::Position) ||
           header == nameOf(Column::StartBit);
}

std::string writeVariableCsv(const VariableTable& table, Direction direction)
{
    std::string text(kUtf8ByteOrderMark);
    for (const std::vector<std::string>& record : exportedRecords(table, direction))
        appendLine(text, record);
    return text;
}

CsvImport readVariableCsv(std::string_view bytes, Direction direction)
{
    const std::string text = decodeTextFile(bytes);
    const csv::Text parsed = csv::parse(text, csv::separatorOf(text));
    const TextId notImported = TextId::CsvNotImportedLine;
    if (parsed.fault != csv::Fault::None && parsed.records.empty())
        return stopped(notImported, parsed.faultLine, faultText(parsed.fault));

    std::span<const csv::Record> records = parsed.records;
    if (!records.empty() && csv::isSeparatorLine(records.front()))
        records = records.subspan(1);
    const csv::Record missingHeader{static_cast<int>(parsed.records.size()) + 1, {}};
    if (records.empty())
        records = std::span(&missingHeader, 1);
    CsvImport result = readVariableRecords(records, direction, notImported);
    if (!result.failure && parsed.fault != csv::Fault::None)
        return stopped(notImported, parsed.faultLine, faultText(parsed.fault));
    return result;
}

CsvImport readVariableRecords(std::span<const csv::Record> records, Direction direction, TextId notImported)
{
    const csv::Record& header = records.front();
    const ColumnPositions positions = findColumns(header);
    for (Column column : kRequiredColumns) {
        if (positions[static_cast<std::size_t>(column)] < 0)
            return stopped(notImported, header.line, TextId::CsvMissingColumn, std::string(nameOf(column)));
    }

    const RecordReader reader(positions, direction, notImported);
    CsvImport result;
    for (const csv::Record& record : records.subspan(1)) {
        if (allBlank(record))
            continue;
        if (record.fields.size() != header.fields.size())
            return stopped(notImported, record.line, TextId::CsvFieldCount);
        if (result.variables.size() == static_cast<std::size_t>(kVariableRows))
            return stopped(notImported, record.line, TextId::CsvTooManyRows);
        ImportedVariable variable;
        if (auto failure = reader.read(record, variable))
            return {{}, std::move(failure)};
        result.variables.push_back(std::move(variable));
    }
    return result;
}

void applyImportedVariables(VariableTable& table, const std::vector<ImportedVariable>& variables)
{
    resetTable(table);
    for (std::size_t at = 0; at < variables.size(); ++at) {
        const int index = static_cast<int>(at);
        const ImportedVariable& variable = variables[at];
        table.setEnabled(index, variable.enabled);
        table.setCell(index, VarField::Type, variable.type);
        VarSetLength(table, index, variable.type);
        table.setCell(index, VarField::Length, variable.length);
        table.setCell(index, VarField::Name, variable.name);
        table.setCell(index, VarField::InitValue, variable.initValue);
        table.setCell(index, VarField::Mnemonic, variable.mnemonic);
    }
}

} // namespace cfq
