#include "ethercat/VariableWorkbook.h"

#include "ethercat/WorkbookSheet.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cfq {
namespace {

// The texts of the workbook's own messages.
constexpr TextId kWorkbookTexts[] = {
    TextId::WorkbookNotImportedRow, TextId::WorkbookNotImported,    TextId::WorkbookNotAWorkbook,
    TextId::WorkbookNoWorksheet,    TextId::WorkbookUnreadablePart, TextId::WorkbookFormula,
    TextId::WorkbookDate,           TextId::WorkbookErrorValue,     TextId::WorkbookNotWritten,
    TextId::WorkbookTextTooLong,    TextId::WorkbookCellTooLong};

TextId reasonOf(workbook::Fault fault)
{
    switch (fault) {
    case workbook::Fault::NotAWorkbook:
        return TextId::WorkbookNotAWorkbook;
    case workbook::Fault::NoWorksheet:
        return TextId::WorkbookNoWorksheet;
    case workbook::Fault::UnreadablePart:
    case workbook::Fault::None:
        break;
    }
    return TextId::WorkbookUnreadablePart;
}

TextId reasonOf(workbook::CellKind kind)
{
    switch (kind) {
    case workbook::CellKind::Formula:
        return TextId::WorkbookFormula;
    case workbook::CellKind::Date:
        return TextId::WorkbookDate;
    case workbook::CellKind::TooLong:
        return TextId::WorkbookCellTooLong;
    case workbook::CellKind::Error:
    case workbook::CellKind::Value:
        break;
    }
    return TextId::WorkbookErrorValue;
}

CheckFailure refusal(int row, int column, workbook::CellKind kind)
{
    return CheckFailure::inLine(TextId::WorkbookNotImportedRow, row, reasonOf(kind),
                                workbook::cellReference(column, row));
}

// Gathers the records of an import from the sheet's rows as they are read:
// the first row showing a cell is the header row, the others are records as
// wide as the header (wider when they show a value beyond it), blank ones
// skipped. A row keeps only the cells the import reads, and a shared string
// stays a reference until the sheet is read; then the texts of the shared
// strings the records show are read, each once. Gathering stops at the first
// cell that holds no plain value, which fails the import after the records
// before it, and once there are more variables than a table holds, which the
// import refuses anyway.
class SheetRecords final : public workbook::RowReader
{
  public:
    SheetRecords(workbook::Workbook& book, RecordImport& import) : m_book(book), m_import(import) {}

    void cell(int row, workbook::Cell cell) override
    {
        if (m_stopped)
            return;
        m_lastColumn = cell.column;
        if (cell.kind != workbook::CellKind::Value) {
            if (!m_failure)
                m_failure = refusal(row, cell.column, cell.kind);
            m_blank = false;
            return;
        }
        m_blank = m_blank && cell.blank;
        const auto column = static_cast<std::size_t>(cell.column);
        if (!m_headerRead && cell.sharedString)
            m_headerSharedStrings.emplace_back(*cell.sharedString, column);
        else if (!m_headerRead)
            m_import.nameField(column, cell.text);
        else if (m_import.reads(column))
            m_fields.push_back({column, std::move(cell.text), cell.sharedString});
    }

    void endRow(int row) override
    {
        if (!m_stopped && m_lastColumn >= 0) {
            const auto width = static_cast<std::size_t>(m_lastColumn) + 1;
            if (!m_headerRead)
                endHeaderRow(row, width);
            else if (!m_blank)
                endRecordRow(row, width);
        }
        m_lastColumn = -1;
        m_blank = true;
        m_fields.clear();
    }

    // The import of the records gathered, after the sheet was read whole.
    CheckResult finish()
    {
        if (!m_headerRead && !m_failure)
            return m_import.endHeader(1, 0);
        if (!readSharedTexts())
            return std::nullopt;
        for (Record& gathered : m_records) {
            if (auto failure = m_import.read(importRecord(gathered)))
                return failure;
        }
        return m_failure;
    }

  private:
    struct Field
    {
        std::size_t column;
        std::string text;
        std::optional<std::size_t> sharedString;
    };
    struct Record
    {
        int line;
        std::size_t width;
        std::vector<Field> fields;
    };
    // The text of a shared string and how many fields still show it.
    struct SharedText
    {
        std::size_t index;
        std::string text;
        std::size_t uses;
    };

    void endHeaderRow(int row, std::size_t width)
    {
        m_headerRead = true;
        m_headerWidth = width;
        m_stopped = m_failure.has_value();
        if (m_stopped)
            return;
        std::ranges::sort(m_headerSharedStrings);
        std::vector<std::size_t> indices;
        for (const auto& [index, column] : m_headerSharedStrings)
            indices.push_back(index);
        m_book.readSharedStrings(indices, [this](std::size_t index, const std::string& text) {
            auto cell = std::ranges::lower_bound(m_headerSharedStrings, index, {}, &HeaderCell::first);
            for (; cell != m_headerSharedStrings.end() && cell->first == index; ++cell)
                m_import.nameField(cell->second, text);
        });
        m_failure = m_import.endHeader(row, width);
        m_stopped = m_failure.has_value();
    }

    void endRecordRow(int row, std::size_t width)
    {
        m_stopped = m_failure.has_value() || m_records.size() > static_cast<std::size_t>(kVariableRows);
        if (!m_stopped)
            m_records.push_back({row, std::max(width, m_headerWidth), std::move(m_fields)});
    }

    bool readSharedTexts()
    {
        std::vector<std::size_t> indices;
        for (const Record& gathered : m_records) {
            for (const Field& field : gathered.fields) {
                if (field.sharedString)
                    indices.push_back(*field.sharedString);
            }
        }
        std::ranges::sort(indices);
        for (std::size_t index : indices) {
            if (m_sharedTexts.empty() || m_sharedTexts.back().index != index)
                m_sharedTexts.push_back({index, {}, 0});
            ++m_sharedTexts.back().uses;
        }
        return m_book.readSharedStrings(indices, [this](std::size_t index, std::string text) {
            sharedText(index).text = std::move(text);
        });
    }

    SharedText& sharedText(std::size_t index)
    {
        return *std::ranges::lower_bound(m_sharedTexts, index, {}, &SharedText::index);
    }

    // A record for the import; a shared string's text moves to the last
    // field showing it.
    ImportRecord importRecord(Record& gathered)
    {
        ImportRecord record{gathered.line, gathered.width, false, {}};
        for (Field& field : gathered.fields) {
            if (!field.sharedString) {
                record.fields.emplace_back(field.column, std::move(field.text));
                continue;
            }
            SharedText& shared = sharedText(*field.sharedString);
            record.fields.emplace_back(field.column,
                                       --shared.uses == 0 ? std::move(shared.text) : shared.text);
        }
        return record;
    }

    workbook::Workbook& m_book;
    RecordImport& m_import;
    bool m_headerRead = false;
    std::size_t m_headerWidth = 0;
    using HeaderCell = std::pair<std::size_t, std::size_t>; // the shared string's index, the column
    std::vector<HeaderCell> m_headerSharedStrings;
    bool m_stopped = false;
    CheckResult m_failure;
    std::vector<Record> m_records;
    std::vector<SharedText> m_sharedTexts;
    // The row being read.
    int m_lastColumn = -1;
    bool m_blank = true;
    std::vector<Field> m_fields;
};

} // namespace

CsvImport readVariableWorkbook(std::string_view bytes, Direction direction)
{
    workbook::Workbook book(bytes);
    RecordImport import(direction, TextId::WorkbookNotImportedRow);
    SheetRecords records(book, import);
    CheckResult failure;
    if (book.fault() == workbook::Fault::None && book.readRows(records))
        failure = records.finish();
    if (book.fault() != workbook::Fault::None)
        return {{},
                CheckFailure::inFile(TextId::WorkbookNotImported, reasonOf(book.fault()), book.faultPart())};
    if (failure)
        return {{}, std::move(failure)};
    const int leftOut = import.initialValuesLeftOut();
    return {import.takeVariables(), std::nullopt, leftOut};
}

std::vector<TextId> workbookTexts()
{
    return {std::begin(kWorkbookTexts), std::end(kWorkbookTexts)};
}

} // namespace cfq
