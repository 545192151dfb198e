#include "base/Utf8.h"
#include "ethercat/VariableWorkbook.h"
#include "ethercat/WorkbookSheet.h"
#include "i18n/TextTable.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <xlsxwriter.h>

namespace cfq {
namespace {

using workbook::kLongestCellText;
constexpr double kNarrowestColumn = 8;
constexpr double kWidestColumn = 60;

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

class WorkbookWriter
{
  public:
    // The library keeps the sheet in scratch files of its own while it
    // builds the workbook: they go beside the workbook too.
    WorkbookWriter(const std::filesystem::path& file, Direction direction)
        : m_folder(utf8FromPath(file.parent_path())), m_options{.constant_memory = LXW_FALSE,
                                                                .tmpdir = m_folder.data(),
                                                                .use_zip64 = LXW_FALSE},
          m_workbook(workbook_new_opt(utf8FromPath(file).c_str(), &m_options)),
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
    std::string m_folder;
    lxw_workbook_options m_options;
    lxw_workbook* m_workbook;
    lxw_worksheet* m_sheet;
    lxw_format* m_header;
    lxw_format* m_text;
};

} // namespace

Status writeVariableWorkbook(const std::filesystem::path& target, const VariableTable& table,
                             Direction direction, const TextTable& texts)
{
    const auto notWritten = [&texts](const std::string& why) {
        return Status::failure(texts[TextId::WorkbookNotWritten] + " " + why);
    };
    // The library writes a workbook only by its file name: it writes the
    // temporary file staged beside the target, which then replaces the
    // target as every save does.
    Result<StagedFile> staged = stageFile(target, {});
    if (!staged)
        return Status::failure(staged.error());
    WorkbookWriter writer(staged.value().temporary(), direction);
    if (const int row = writer.write(exportedRecords(table, direction)); row > 0)
        return notWritten(withNumber(texts[TextId::WorkbookTextTooLong], row));
    if (const auto error = writer.close())
        return notWritten(*error);
    if (Status flushed = staged.value().flush(); !flushed)
        return flushed;
    return staged.value().commit();
}

} // namespace cfq
