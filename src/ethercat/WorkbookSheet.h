#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The first worksheet of an Excel workbook (.xlsx: a zip archive of XML
// parts) as the texts its cells show. Only values are read: texts (shared or
// inline), numbers and booleans. Anything that is not a plain value is kept
// as its kind, so that the caller can refuse it by the cell's reference.
//
// The sheet and its shared strings are read as streams, row by row, so that
// memory follows what the caller keeps rather than the size of the parts: a
// shared string's text is read only for the cells that need it, once however
// many cells show it.
namespace cfq::workbook {

// The largest part of a workbook read, unpacked: a sheet of 256 variables
// takes a small part of it.
inline constexpr std::int64_t kLargestPart = std::int64_t(64) << 20;

// The most characters a cell holds.
inline constexpr std::size_t kLongestCellText = 32767;

enum class CellKind
{
    Value,   // a text, a number (written as its shortest decimal form) or a boolean ("true"/"false")
    Formula, // a formula, whatever value it last computed
    Date,    // a number shown as a date or a time
    Error,   // an error value such as #N/A, or a value that cannot be read
    TooLong, // a text longer than a cell holds
};

// A cell that shows something: one whose value is an empty text is none.
struct Cell
{
    int column = 0; // from 0 (column A)
    CellKind kind = CellKind::Value;
    bool blank = false;                      // a value of blanks and control characters only
    std::string text;                        // a value's own text, unless it shows a shared string
    std::optional<std::size_t> sharedString; // the shared string a value shows, by index
};

// Takes the rows of a sheet one at a time.
class RowReader
{
  public:
    // A cell of the row, in column order.
    virtual void cell(int row, Cell cell) = 0;
    // The row ends; it may have shown no cell.
    virtual void endRow(int row) = 0;

  protected:
    ~RowReader() = default;
};

enum class Fault
{
    None,
    NotAWorkbook,   // no zip archive
    NoWorksheet,    // no workbook part, or a workbook without a worksheet
    UnreadablePart, // a part that is missing, too large or no well-formed XML
};

class Workbook
{
  public:
    // Opens the workbook, finds its first worksheet and reads its styles and
    // which shared strings are blank or too long.
    explicit Workbook(std::string_view bytes);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Fault fault() const { return m_fault; }
    // The part an UnreadablePart names.
    const std::string& faultPart() const { return m_faultPart; }

    // Reads the first worksheet to its end, row by row in order; fails with
    // an UnreadablePart when a row or cell reference is malformed or out of
    // order or the part is no well-formed XML, whatever the reader was given
    // before.
    bool readRows(RowReader& reader);

    // Hands the text of each shared string at the indices, which are
    // ascending, to `take`.
    bool readSharedStrings(std::span<const std::size_t> indices,
                           const std::function<void(std::size_t, std::string)>& take);

  private:
    struct Contents;

    bool open();
    bool readSharedStringLooks();
    bool readDateStyles(const std::string& part);
    bool fails(Fault fault, std::string part = {});

    std::unique_ptr<Contents> m_contents;
    Fault m_fault = Fault::None;
    std::string m_faultPart;
};

// The reference of a cell as a spreadsheet shows it: column letters, then
// the row number ("C5").
std::string cellReference(int column, int row);

} // namespace cfq::workbook
