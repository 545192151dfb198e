#include "ethercat/VariableWorkbook.h"

#include "ethercat/WorkbookSheet.h"
#include "i18n/TextTable.h"
#include "platform/AtomicFile.h"
#include "platform/TextTrim.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <xlsxwriter.h>

namespace cfq {
namespace {

// The texts of the workbook's own messages.
constexpr TextId kWorkbookTexts[] = {TextId::WorkbookNotImportedRow, TextId::WorkbookNotImported,
                                     TextId::WorkbookNotAWorkbook,   TextId::WorkbookNoWorksheet,
                                     TextId::WorkbookUnreadablePart, TextId::WorkbookFormula,
                                     TextId::WorkbookDate,           TextId::WorkbookErrorValue,
                                     TextId::WorkbookNotWritten,     TextId::WorkbookTextTooLong};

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
    case workbook::CellKind::Error:
    case workbook::CellKind::Value:
        break;
    }
    return TextId::WorkbookErrorValue;
}

bool allBlank(const workbook::Row& row)
{
    return std::ranges::all_of(row.cells, [](const workbook::Cell& cell) {
        return cell.kind == workbook::CellKind::Value && trimControl(cell.text).empty();
    });
}

// Turns sheet rows into the records of an import, header first: each as wide
// as the header (wider when it holds a value beyond it). Stops at the first
// cell that holds no plain value, returning its failure, and once there are
// more variables than a table holds, which the import refuses anyway.
CheckResult toRecords(const std::vector<workbook::Row>& rows, std::vector<csv::Record>& records)
{
    std::size_t width = 0;
    for (const workbook::Row& row : rows) {
        if (!records.empty() && allBlank(row))
            continue;
        if (records.size() > static_cast<std::size_t>(kVariableRows) + 1)
            break;
        for (const workbook::Cell& cell : row.cells) {
            if (cell.kind != workbook::CellKind::Value)
                return CheckFailure::inLine(TextId::WorkbookNotImportedRow, row.number, reasonOf(cell.kind),
                                            workbook::cellReference(cell.column, row.number));
        }
        if (records.empty())
            width = row.cells.empty() ? 0 : static_cast<std::size_t>(row.cells.back().column) + 1;
        csv::Record& record = records.emplace_back();
        record.line = row.number;
        const std::size_t last =
            row.cells.empty() ? 0 : static_cast<std::size_t>(row.cells.back().column) + 1;
        record.fields.resize(std::max(width, last));
        for (const workbook::Cell& cell : row.cells)
            record.fields[static_cast<std::size_t>(cell.column)] = cell.text;
    }
    return std::nullopt;
}

} // namespace

CsvImport readVariableWorkbook(std::string_view bytes, Direction direction)
{
    const workbook::Sheet sheet = workbook::readFirstSheet(bytes);
    if (sheet.fault != workbook::Fault::None)
        return {{},
                CheckFailure::inFile(TextId::WorkbookNotImported, reasonOf(sheet.fault), sheet.faultPart)};
    std::vector<csv::Record> records;
    const CheckResult cellFailure = toRecords(sheet.rows, records);
    if (records.empty() && cellFailure)
        return {{}, cellFailure};
    if (records.empty())
        records.push_back({1, {}});
    CsvImport imported = readVariableRecords(records, direction, TextId::WorkbookNotImportedRow);
    if (!imported.failure && cellFailure)
        return {{}, cellFailure};
    return imported;
}

std::vector<TextId> workbookTexts()
{
    return {std::begin(kWorkbookTexts), std::end(kWorkbookTexts)};
}

} // namespace cfq
