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

// The most characters a cell holds.
constexpr std::size_t kLongestCellText = 32767;
constexpr double kNarrowestColumn = 8;
constexpr double kWidestColumn = 60;

std::size_t characterCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Whether the text at `at` reads as one of Excel's "_xHHHH_" escapes.
bool isEscapeAt(std::string_view text, std::size_t at)
{
    return text.size() - at >= 7 && text.substr(at, 2) == "_x" && text[at + 6] == '_' &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at) + 2,
                       text.begin() + static_cast<std::ptrdiff_t>(at) + 6, isHexDigit);
}

// A text as a cell stores it: control characters (a carriage return among
// them, which XML would turn into a line feed) as "_xHHHH_", and an "_x"
// that would read as such an escape with its underscore escaped, so that
// every character comes back as it was.
std::string cellText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string stored;
    stored.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            stored += "_x00";
            stored.push_back(kHex[c >> 4]);
            stored.push_back(kHex[c & 0xF]);
            stored.push_back('_');
        } else if (c == '_' && isEscapeAt(text, at)) {
            stored += "_x005F_";
        } else {
            stored.push_back(static_cast<char>(c));
        }
    }
    return stored;
}

// A whole number that a number cell gives back as the same text: decimal
// digits without a leading zero, short enough to be exact as a double.
bool isExactNumberText(std::string_view text)
{
    return !text.empty() && text.size() <= 15 &&
           std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) &&
           (text == "0" || text.front() != '0');
}

// A file in the temporary folder that exists only while this object does.
class ScratchFile
{
  public:
    ScratchFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cfq4410-workbook-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
            m_path = pattern;
        }
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove(m_path, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

class WorkbookWriter
{
  public:
    WorkbookWriter(const std::filesystem::path& file, Direction direction)
        : m_workbook(workbook_new(file.string().c_str())),
          m_sheet(workbook_add_worksheet(
              m_workbook, direction == Direction::SlaveToMaster ? "Slave To Master" : "Master To Slave")),
          m_header(workbook_add_format(m_workbook)), m_text(workbook_add_format(m_workbook))
    {
        format_set_bold(m_header);
        format_set_num_format(m_text, "@");
        worksheet_freeze_panes(m_sheet, 1, 0);
    }

    // The row of the table that holds a text too long for a cell, or 0.
    int write(const std::vector<std::vector<std::string>>& records)
    {
        const std::vector<std::string>& header = records.front();
        for (std::size_t column = 0; column < header.size(); ++column) {
            const bool numbers = isNumberColumn(header[column]);
            std::size_t widest = characterCount(header[column]);
            for (std::size_t row = 0; row < records.size(); ++row) {
                const std::string& text = records[row][column];
                widest = std::max(widest, characterCount(text));
                const auto sheetRow = static_cast<lxw_row_t>(row);
                const auto sheetColumn = static_cast<lxw_col_t>(column);
                if (row == 0) {
                    worksheet_write_string(m_sheet, sheetRow, sheetColumn, text.c_str(), m_header);
                } else if (numbers && isExactNumberText(text)) {
                    worksheet_write_number(m_sheet, sheetRow, sheetColumn, std::strtod(text.c_str(), nullptr),
                                           nullptr);
                } else {
                    const std::string stored = cellText(text);
                    if (characterCount(stored) > kLongestCellText)
                        return static_cast<int>(row);
                    worksheet_write_string(m_sheet, sheetRow, sheetColumn, stored.c_str(), m_text);
                }
            }
            const double width = std::clamp(static_cast<double>(widest) + 2, kNarrowestColumn, kWidestColumn);
            worksheet_set_column(m_sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                                 width, numbers ? nullptr : m_text);
        }
        return 0;
    }

    // Writes the file; the library's error text on failure.
    std::optional<std::string> close()
    {
        const lxw_error error = workbook_close(m_workbook);
        m_workbook = nullptr;
        if (error != LXW_NO_ERROR)
            return std::string(lxw_strerror(error));
        return std::nullopt;
    }

    ~WorkbookWriter()
    {
        if (m_workbook)
            workbook_close(m_workbook);
    }
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

  private:
    lxw_workbook* m_workbook;
    lxw_worksheet* m_sheet;
    lxw_format* m_header;
    lxw_format* m_text;
};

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

Result<std::string> writeVariableWorkbook(const VariableTable& table, Direction direction,
                                          const TextTable& texts)
{
    const auto notWritten = [&texts](const std::string& why) {
        return Result<std::string>::failure(texts[TextId::WorkbookNotWritten] + " " + why);
    };
    const ScratchFile scratch;
    if (scratch.path().empty())
        return notWritten(std::filesystem::temp_directory_path().string());
    WorkbookWriter writer(scratch.path(), direction);
    if (const int row = writer.write(exportedRecords(table, direction)); row > 0)
        return notWritten(withNumber(texts[TextId::WorkbookTextTooLong], row));
    if (const auto error = writer.close())
        return notWritten(*error);
    auto bytes = readWholeFile(scratch.path(), std::uintmax_t(1) << 30);
    if (!bytes)
        return notWritten(bytes.error());
    return std::move(bytes).value();
}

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
