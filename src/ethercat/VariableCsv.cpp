#include "ethercat/VariableCsv.h"

#include "base/TextTrim.h"
#include "base/Utf8.h"
#include "base/WholeNumber.h"
#include "ethercat/CsvText.h"
#include "ethercat/VariableDocument.h"
#include "ethercat/VariableTypes.h"
#include "i18n/TextDecoding.h"
#include "i18n/TextTable.h"

#include <algorithm>
#include <array>
#include <functional>

namespace cfq {
namespace {

constexpr char kExportSeparator = ';';
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
// The most characters of a value from the file that a message quotes.
constexpr std::size_t kLongestQuotedValue = 100;

// The reasons an import stops.
constexpr TextId kReasonTexts[] = {
    TextId::CsvUnknownType,       TextId::CsvBadLength,   TextId::CsvTooManyRows, TextId::CsvUnclosedQuote,
    TextId::CsvTextAfterQuote,    TextId::CsvFieldCount,  TextId::CsvBadEnable,   TextId::CsvMissingColumn,
    TextId::CsvArrayBecameNumber, TextId::CsvNulCharacter};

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

constexpr std::array<ColumnName, kCsvColumnCount> kColumnNames = {{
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

// Where each column stands in a record: its field number, or -1 when the
// header record does not name it.
using ColumnPositions = std::array<int, kColumnNames.size()>;

// The columns whose texts an import reads, in the order it checks them.
constexpr Column kImportedColumns[] = {Column::Enable, Column::Type,      Column::Length,
                                       Column::Name,   Column::InitValue, Column::Mnemonic};

// The texts of a record by column: those of the columns an import reads.
using ColumnTexts = std::array<std::string, kColumnNames.size()>;

// Turns one record into a variable, or tells why it cannot be one. The texts
// move from the record into the variable.
class RecordReader
{
  public:
    RecordReader(const ColumnPositions& positions, Direction direction, TextId notImported)
        : m_positions(positions), m_direction(direction), m_notImported(notImported)
    {
    }

    CheckResult read(ImportRecord& record, ImportedVariable& variable) const
    {
        ColumnTexts texts = textsOf(record);
        const auto text = [&texts](Column column) -> std::string& {
            return texts[static_cast<std::size_t>(column)];
        };
        const auto failure = [this, &record](TextId reason, std::string quoted) {
            return CheckFailure::inLine(m_notImported, record.line, reason, std::move(quoted));
        };
        for (Column column : kImportedColumns) {
            // A NUL would cut the text short wherever the table's texts go.
            if (text(column).find('\0') != std::string::npos)
                return failure(TextId::CsvNulCharacter, std::string(nameOf(column)));
        }
        if (position(Column::Enable) >= 0) {
            const auto enabled = enableFromText(text(Column::Enable));
            if (!enabled)
                return failure(TextId::CsvBadEnable, quoted(text(Column::Enable)));
            variable.enabled = *enabled;
        }
        const VarType* type = findVarTypeIgnoringCase(text(Column::Type));
        if (!type)
            return failure(TextId::CsvUnknownType, quoted(text(Column::Type)));
        variable.type = type->name;
        variable.length = type->lengthText;
        if (type->lengthEditable) {
            const auto length = lengthFromText(text(Column::Length));
            if (!length)
                return failure(TextId::CsvBadLength, quoted(text(Column::Length)));
            variable.length = std::to_string(*length);
        }
        variable.name = std::move(text(Column::Name));
        variable.initValue = std::move(text(Column::InitValue));
        if (type->name == kArrayType && isRewrittenByASpreadsheet(trimControl(variable.initValue)))
            return failure(TextId::CsvArrayBecameNumber, quoted(variable.initValue));
        variable.mnemonic = std::move(text(Column::Mnemonic));
        return std::nullopt;
    }

  private:
    int position(Column column) const { return m_positions[static_cast<std::size_t>(column)]; }

    ColumnTexts textsOf(ImportRecord& record) const
    {
        ColumnTexts texts;
        for (auto& [fieldPosition, text] : record.fields) {
            for (Column column : kImportedColumns) {
                // A field names one column at most.
                if (carries(column, m_direction) && position(column) == static_cast<int>(fieldPosition)) {
                    texts[static_cast<std::size_t>(column)] = std::move(text);
                    break;
                }
            }
        }
        return texts;
    }

    // A value quoted from the file, as much of it as tells it apart: a
    // message box holds no field of megabytes.
    static std::string quoted(std::string_view value)
    {
        const std::string_view shown = firstCharacters(value, kLongestQuotedValue);
        return "\"" + std::string(shown) + (shown.size() < value.size() ? "\u2026" : "") + "\"";
    }

    const ColumnPositions& m_positions;
    Direction m_direction;
    TextId m_notImported;
};

constexpr TextId kNotImportedLine = TextId::CsvNotImportedLine;

// The fault that stopped the reader, on the line of the record it broke.
CheckFailure faultOf(const csv::Reader& reader)
{
    const TextId reason =
        reader.fault() == csv::Fault::UnclosedQuote ? TextId::CsvUnclosedQuote : TextId::CsvTextAfterQuote;
    return CheckFailure::inLine(kNotImportedLine, reader.line(), reason);
}

// The text of a CSV file as an import reads it. A Windows-1252 file is split
// as it stands, each field kept decoded on its own, so that no decoded copy
// of the whole file is made (it may take three times the bytes of the file);
// other files are decoded whole.
class FileText
{
  public:
    explicit FileText(std::string_view bytes)
        : m_windows1252(readsAsWindows1252(bytes)),
          m_decoded(m_windows1252 ? std::string() : decodeTextFile(bytes)),
          m_text(m_windows1252 ? bytes : std::string_view(m_decoded))
    {
    }

    std::string_view text() const { return m_text; }

    std::string fieldText(const csv::Field& field) const
    {
        std::string text = csv::textOf(field);
        if (m_windows1252)
            return decodeWindows1252(text);
        return text;
    }

  private:
    bool m_windows1252;
    std::string m_decoded;
    std::string_view m_text;
};

// Reads one record, handing its fields with their positions to `take`; how
// many fields it has, or nothing at the end of the text or a fault.
std::optional<std::size_t> readFields(csv::Reader& reader,
                                      const std::function<void(std::size_t, const csv::Field&)>& take)
{
    std::size_t width = 0;
    if (!reader.readRecord([&](const csv::Field& field) { take(width++, field); }))
        return std::nullopt;
    return width;
}

CheckFailure emptyFile()
{
    return CheckFailure::inFile(TextId::CsvNotImported, TextId::CsvFileEmpty);
}

// Names the import's columns by the header record, the first record or the
// one after a "sep=" line. A text that ends before it is empty; one that
// breaks before it has an empty header, on the line after the records read.
CheckResult readHeader(csv::Reader& reader, const FileText& file, RecordImport& import)
{
    // The names count once the header record is whole.
    RecordImport named = import;
    const auto name = [&](std::size_t position, const csv::Field& field) {
        named.nameField(position, file.fieldText(field));
    };
    int recordsRead = 0;
    if (csv::startsWithSeparatorLine(file.text())) {
        if (!readFields(reader, [](std::size_t, const csv::Field&) {}))
            return faultOf(reader);
        recordsRead = 1;
    }
    if (const auto width = readFields(reader, name)) {
        import = std::move(named);
        return import.endHeader(reader.line(), *width);
    }
    if (reader.fault() != csv::Fault::None && recordsRead == 0)
        return faultOf(reader);
    // Nothing but a separator line.
    if (reader.fault() == csv::Fault::None)
        return emptyFile();
    return import.endHeader(recordsRead + 1, 0);
}

// Reads the next record after the header, keeping the fields the import
// reads; false at the end of the text or a fault.
bool readRecord(csv::Reader& reader, const FileText& file, const RecordImport& import, ImportRecord& record)
{
    record = {};
    const auto keep = [&](std::size_t position, const csv::Field& field) {
        if (import.reads(position))
            record.fields.emplace_back(position, file.fieldText(field));
        record.blank = record.blank && csv::isBlank(field);
    };
    const auto width = readFields(reader, keep);
    record.line = reader.line();
    record.width = width.value_or(0);
    return width.has_value();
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
    std::vector<TextId> texts{TextId::CsvReplaceQuestion,     TextId::ImportReplaceLeavingOut,
                              TextId::ImportHoldsNoVariables, TextId::CsvNotImportedLine,
                              TextId::CsvNotImported,         TextId::CsvFileEmpty};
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
    const FileText file(bytes);
    if (file.text().find_first_not_of(" \t\r\n") == std::string_view::npos)
        return {{}, emptyFile()};
    csv::Reader reader(file.text(), csv::separatorOf(file.text()));
    RecordImport import(direction, kNotImportedLine);
    if (CheckResult failure = readHeader(reader, file, import))
        return {{}, std::move(failure)};
    ImportRecord record;
    while (readRecord(reader, file, import, record)) {
        if (CheckResult failure = import.read(std::move(record)))
            return {{}, std::move(failure)};
    }
    if (reader.fault() != csv::Fault::None)
        return {{}, faultOf(reader)};
    const int leftOut = import.initialValuesLeftOut();
    return {import.takeVariables(), std::nullopt, leftOut};
}

ImportConfirmation importConfirmation(const CsvImport& imported, const TextTable& texts)
{
    const int count = static_cast<int>(imported.variables.size());
    if (count == 0)
        return {false, texts[TextId::ImportHoldsNoVariables]};
    if (imported.initialValuesLeftOut == 0)
        return {true, withNumber(texts[TextId::CsvReplaceQuestion], count)};
    return {true, withNumber(withNumber(texts[TextId::ImportReplaceLeavingOut], count),
                             imported.initialValuesLeftOut)};
}

void RecordImport::nameField(std::size_t position, std::string_view name)
{
    const std::string trimmed = trimControl(name);
    for (const ColumnName& column : kColumnNames) {
        int& found = m_positions[static_cast<std::size_t>(column.column)];
        if (equalsIgnoringAsciiCase(trimmed, column.name) &&
            (found < 0 || position < static_cast<std::size_t>(found)))
            found = static_cast<int>(position);
    }
}

CheckResult RecordImport::endHeader(int line, std::size_t width)
{
    m_headerWidth = width;
    for (Column column : kRequiredColumns) {
        if (m_positions[static_cast<std::size_t>(column)] < 0)
            return CheckFailure::inLine(m_notImported, line, TextId::CsvMissingColumn,
                                        std::string(nameOf(column)));
    }
    return std::nullopt;
}

bool RecordImport::reads(std::size_t position) const
{
    // The initial values a direction has no column for are read to be
    // counted, never kept.
    return std::ranges::any_of(kImportedColumns, [&](Column column) {
        return m_positions[static_cast<std::size_t>(column)] == static_cast<int>(position);
    });
}

CheckResult RecordImport::read(ImportRecord record)
{
    if (record.blank)
        return std::nullopt;
    const auto refuse = [&](TextId reason) {
        return CheckFailure::inLine(m_notImported, record.line, reason);
    };
    if (record.width != m_headerWidth)
        return refuse(TextId::CsvFieldCount);
    if (m_variables.size() == static_cast<std::size_t>(kVariableRows))
        return refuse(TextId::CsvTooManyRows);
    const bool leavesOutInitialValue = !carries(Column::InitValue, m_direction) && holdsInitialValue(record);
    ImportedVariable variable;
    if (auto failure = RecordReader(m_positions, m_direction, m_notImported).read(record, variable))
        return failure;
    m_variables.push_back(std::move(variable));
    if (leavesOutInitialValue)
        ++m_initialValuesLeftOut;
    return std::nullopt;
}

bool RecordImport::holdsInitialValue(const ImportRecord& record) const
{
    const int at = m_positions[static_cast<std::size_t>(Column::InitValue)];
    return std::ranges::any_of(record.fields, [at](const auto& field) {
        return static_cast<int>(field.first) == at && !trimControl(field.second).empty();
    });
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
