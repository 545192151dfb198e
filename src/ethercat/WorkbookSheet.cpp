#include "ethercat/WorkbookSheet.h"

#include "base/Utf8.h"
#include "ethercat/WorkbookXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <zip.h>

namespace cfq::workbook {

namespace {

constexpr int kMaxColumns = 16384; // column XFD
constexpr int kMaxRows = 1048576;  // the last row of a sheet
constexpr int kFirstCustomFormat = 164;

// The largest workbook or relationships part read. They list the sheets and
// the parts of a workbook, a few kilobytes in any spreadsheet's file, and are
// read whole as a tree, which takes many times the size of the part.
constexpr std::int64_t kLargestListingPart = std::int64_t(2) << 20;

// The most bytes a cell's text takes as stored: each of its characters at
// most as the seven of an "_xHHHH_" escape. A longer text is too long
// whatever it holds, and is not read further.
constexpr std::size_t kLongestStoredText = 7 * kLongestCellText;

// The parts are unpacked and read a piece of this size at a time.
constexpr std::size_t kReadChunk = std::size_t{64} * 1024;

// How a shared string shows in a cell, read once for all of them.
enum class Look : std::uint8_t
{
    Empty,
    Blank, // blanks and control characters only
    Text,
    TooLong,
};

bool isBlank(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

int toInt(std::string_view text, int fallback)
{
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// The value of the first attribute of that local name; empty when there is
// none.
std::string_view attributeValue(std::span<const XmlAttribute> attributes, std::string_view name)
{
    for (const XmlAttribute& attribute : attributes) {
        if (localName(attribute.name) == name)
            return attribute.value;
    }
    return {};
}

bool hasAttributeNamed(std::span<const XmlAttribute> attributes, std::string_view name)
{
    return std::ranges::any_of(attributes,
                               [name](const XmlAttribute& attribute) { return attribute.name == name; });
}

// A part read as a stream: each element gets a role from its parent's role
// and its name, and the reader acts on the roles it knows. An element of no
// known role is skipped with all it holds.
enum class Role
{
    Document,
    Skipped,
    Worksheet,
    SheetData,
    Row,
    Cell,
    Value,
    SharedStringTable,
    StringItem,
    ItemText,
    Run,
    RunText,
    StyleSheet,
    NumberFormats,
    NumberFormat,
    CellStyles,
    CellStyle,
};

class PartReader : public XmlHandler
{
  public:
    // Whether the reader found the part unreadable, however well-formed.
    bool failed() const { return m_failed; }

    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) final
    {
        const Role parent = m_roles.empty() ? Role::Document : m_roles.back();
        m_roles.push_back(parent == Role::Skipped ? Role::Skipped
                                                  : open(parent, localName(name), attributes));
    }

    void endElement() final
    {
        const Role role = m_roles.back();
        m_roles.pop_back();
        close(role);
    }

    void text(std::string_view characters) final { read(m_roles.back(), characters); }

  protected:
    ~PartReader() = default;

    virtual Role open(Role parent, std::string_view name, std::span<const XmlAttribute> attributes) = 0;
    virtual void close(Role role) = 0;
    virtual void read(Role role, std::string_view characters) = 0;
    void fail() { m_failed = true; }

  private:
    std::vector<Role> m_roles;
    bool m_failed = false;
};

// The zip archive of a workbook held in memory.
class ZipArchive
{
  public:
    explicit ZipArchive(std::string_view bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (!m_zip)
                zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    ~ZipArchive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // An archive without any entry (an empty file among them) is no workbook
    // either.
    bool isOpen() const { return m_zip != nullptr && zip_get_num_entries(m_zip, 0) > 0; }
    bool has(const std::string& name) const
    {
        return zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE) >= 0;
    }

    // The unpacked part; nothing when it is missing, cannot be unpacked or
    // is larger than `largest`.
    std::optional<std::string> read(const std::string& name, std::int64_t largest) const
    {
        std::string content;
        const bool read = unpack(name, largest, [&content](std::string_view piece) {
            content += piece;
            return true;
        });
        return read ? std::optional(std::move(content)) : std::nullopt;
    }

    // Reads the part as XML, a piece at a time; false when it is missing,
    // cannot be unpacked, is larger than kLargestPart, is no well-formed XML
    // or the reader finds it unreadable.
    bool stream(const std::string& name, PartReader& reader) const
    {
        XmlStream xml(reader);
        return unpack(name, kLargestPart,
                      [&](std::string_view piece) { return xml.feed(piece) && !reader.failed(); }) &&
               xml.finish();
    }

  private:
    template <typename Take> bool unpack(const std::string& name, std::int64_t largest, Take take) const
    {
        const zip_int64_t index = zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
        if (index < 0)
            return false;
        zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
        if (!file)
            return false;
        std::string buffer(kReadChunk, '\0');
        std::int64_t total = 0;
        zip_int64_t got = 0;
        bool taken = true;
        while (taken && (got = zip_fread(file, buffer.data(), buffer.size())) > 0) {
            total += got;
            taken = total <= largest && take(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        }
        zip_fclose(file);
        return taken && got == 0;
    }

    zip_t* m_zip = nullptr;
};

// The workbook and relationships parts, read whole as trees.

pugi::xml_node child(pugi::xml_node parent, std::string_view name)
{
    for (pugi::xml_node node : parent.children()) {
        if (node.type() == pugi::node_element && localName(node.name()) == name)
            return node;
    }
    return {};
}

std::vector<pugi::xml_node> children(pugi::xml_node parent, std::string_view name)
{
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node node : parent.children()) {
        if (node.type() == pugi::node_element && localName(node.name()) == name)
            found.push_back(node);
    }
    return found;
}

std::string attribute(pugi::xml_node node, std::string_view name)
{
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (localName(attribute.name()) == name)
            return attribute.value();
    }
    return {};
}

// The relationship id of a sheet: the id attribute in the relationships
// namespace, whatever its prefix (a plain "id" is not it).
std::string relationshipId(pugi::xml_node sheet)
{
    for (pugi::xml_attribute attribute : sheet.attributes()) {
        const std::string_view name(attribute.name());
        if (name.find(':') != std::string_view::npos && localName(attribute.name()) == "id")
            return attribute.value();
    }
    return {};
}

std::optional<pugi::xml_document> parsePart(const ZipArchive& archive, const std::string& name)
{
    const auto text = archive.read(name, kLargestListingPart);
    if (!text)
        return std::nullopt;
    std::optional<pugi::xml_document> document(std::in_place);
    if (!document->load_buffer(text->data(), text->size()))
        return std::nullopt;
    return document;
}

std::string folderOf(const std::string& part)
{
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship's target as a part name: absolute targets start at the
// archive's root, others at the source part's folder; "." and ".." resolved.
std::string resolveTarget(const std::string& sourceFolder, const std::string& target)
{
    const std::string joined = target.starts_with('/') ? target.substr(1) : sourceFolder + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string name;
    for (const std::string& segment : segments)
        name += (name.empty() ? "" : "/") + segment;
    return name;
}

struct Relationship
{
    std::string id;
    std::string type; // the last segment of the type URI ("worksheet", "sharedStrings", …)
    std::string part;
};

// The relationships of a part, from its .rels part beside it; none when
// there is no such part.
std::optional<std::vector<Relationship>> relationshipsOf(const ZipArchive& archive, const std::string& part)
{
    const std::string folder = folderOf(part);
    const std::string rels = folder + "_rels/" + part.substr(folder.size()) + ".rels";
    if (!archive.has(rels))
        return std::vector<Relationship>{};
    const auto document = parsePart(archive, rels);
    if (!document)
        return std::nullopt;
    std::vector<Relationship> found;
    for (pugi::xml_node node : children(child(*document, "Relationships"), "Relationship")) {
        const std::string type = attribute(node, "Type");
        found.push_back({attribute(node, "Id"), type.substr(type.rfind('/') + 1),
                         resolveTarget(folder, attribute(node, "Target"))});
    }
    return found;
}

const Relationship* findByType(const std::vector<Relationship>& relationships, std::string_view type)
{
    for (const Relationship& relationship : relationships) {
        if (relationship.type == type)
            return &relationship;
    }
    return nullptr;
}

// The relationship ids of the workbook's sheets, in order.
std::optional<std::vector<std::string>> sheetIds(const ZipArchive& archive, const std::string& workbook)
{
    const auto document = parsePart(archive, workbook);
    if (!document)
        return std::nullopt;
    std::vector<std::string> ids;
    for (pugi::xml_node sheet : children(child(child(*document, "workbook"), "sheets"), "sheet"))
        ids.push_back(relationshipId(sheet));
    return ids;
}

const Relationship* firstWorksheet(const std::vector<std::string>& ids,
                                   const std::vector<Relationship>& relationships)
{
    for (const std::string& id : ids) {
        for (const Relationship& relationship : relationships) {
            if (relationship.id == id && relationship.type == "worksheet")
                return &relationship;
        }
    }
    return nullptr;
}

// The workbook part: the office document the package's relationships name,
// or where Excel puts it.
std::string workbookPart(const ZipArchive& archive)
{
    if (const auto relationships = relationshipsOf(archive, "")) {
        if (const Relationship* document = findByType(*relationships, "officeDocument"))
            return document->part;
    }
    return "xl/workbook.xml";
}

// Excel's control-character escapes in texts: "_xHHHH_" stands for the
// character U+HHHH ("_x005F_" for the underscore that starts such a text).
std::string decodeEscapes(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        unsigned code = 0;
        if (text.size() - at >= 7 && text.substr(at, 2) == "_x" && text[at + 6] == '_' &&
            std::from_chars(text.data() + at + 2, text.data() + at + 6, code, 16).ptr ==
                text.data() + at + 6) {
            if (code >= 0xD800 && code <= 0xDFFF)
                code = 0xFFFD;
            appendUtf8(decoded, code);
            at += 7;
        } else {
            decoded.push_back(text[at++]);
        }
    }
    return decoded;
}

// A text of a cell as it is stored, gathered piece by piece; past what the
// longest cell text can take as stored, only its being too long is kept.
class StoredText
{
  public:
    void append(std::string_view piece)
    {
        m_tooLong = m_tooLong || m_text.size() + piece.size() > kLongestStoredText;
        if (!m_tooLong)
            m_text += piece;
    }
    void clear()
    {
        m_text.clear();
        m_tooLong = false;
    }
    bool tooLong() const { return m_tooLong; }
    // The text as stored: escapes not replaced.
    const std::string& stored() const { return m_text; }

    // The text a cell shows, with its escapes replaced; nothing when it is
    // longer than a cell holds.
    std::optional<std::string> shown() const
    {
        if (m_tooLong)
            return std::nullopt;
        std::string text = decodeEscapes(m_text);
        if (characterCount(text) > kLongestCellText)
            return std::nullopt;
        return text;
    }

  private:
    std::string m_text;
    bool m_tooLong = false;
};

// The text of a string item (<si> or <is>) as its elements are read: its
// first <t>, or else the first <t> of each rich-text run; phonetic guides are
// not part of it.
class StringItemText
{
  public:
    void clear()
    {
        m_plain.clear();
        m_runs.clear();
        m_hasPlain = false;
    }

    // The role of an element inside the item.
    Role open(Role parent, std::string_view name)
    {
        if (parent == Role::StringItem && name == "t" && !m_hasPlain) {
            m_hasPlain = true;
            return Role::ItemText;
        }
        if (parent == Role::StringItem && name == "r") {
            m_runHasText = false;
            return Role::Run;
        }
        if (parent == Role::Run && name == "t" && !m_runHasText) {
            m_runHasText = true;
            return Role::RunText;
        }
        return Role::Skipped;
    }

    void read(Role role, std::string_view characters)
    {
        if (role == Role::ItemText)
            m_plain.append(characters);
        else if (role == Role::RunText)
            m_runs.append(characters);
    }

    std::optional<std::string> shown() const { return m_hasPlain ? m_plain.shown() : m_runs.shown(); }

  private:
    StoredText m_plain;
    StoredText m_runs;
    bool m_hasPlain = false;
    bool m_runHasText = false;
};

// The shared string table: the text of each string item in turn, to `take`.
class SharedStringReader final : public PartReader
{
  public:
    using Take = std::function<void(std::size_t, std::optional<std::string>)>;

    explicit SharedStringReader(Take take) : m_take(std::move(take)) {}

  private:
    Role open(Role parent, std::string_view name, std::span<const XmlAttribute>) override
    {
        if (parent == Role::Document && name == "sst" && !m_tableRead) {
            m_tableRead = true;
            return Role::SharedStringTable;
        }
        if (parent == Role::SharedStringTable && name == "si") {
            m_item.clear();
            return Role::StringItem;
        }
        return m_item.open(parent, name);
    }

    void close(Role role) override
    {
        if (role == Role::StringItem)
            m_take(m_count++, m_item.shown());
    }

    void read(Role role, std::string_view characters) override { m_item.read(role, characters); }

    Take m_take;
    StringItemText m_item;
    std::size_t m_count = 0;
    bool m_tableRead = false;
};

bool isBuiltinDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// Whether a number format shows a date or a time: it holds d, m, y, h or s
// outside quoted text, escaped characters and [colour]/[$currency] sections
// ([h], [mm] and [ss] are elapsed times).
bool isDateFormatCode(std::string_view code)
{
    for (std::size_t at = 0; at < code.size(); ++at) {
        const char c = code[at];
        if (c == '"') {
            at = code.find('"', at + 1);
            if (at == std::string_view::npos)
                return false;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++at;
        } else if (c == '[') {
            const std::size_t end = code.find(']', at);
            if (end == std::string_view::npos)
                return false;
            const std::string_view inside = code.substr(at + 1, end - at - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                return true;
            at = end;
        } else if (std::string_view("dmyhsDMYHS").find(c) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// The styles part, read twice: first the number formats that show dates,
// then for each cell style whether its format is one of them or a built-in
// date format.
class StyleReader final : public PartReader
{
  public:
    // Reads the number formats; the cell styles once they are known.
    explicit StyleReader(const std::vector<int>* dateFormats = nullptr) : m_dateFormats(dateFormats) {}

    std::vector<int> takeDateFormats()
    {
        std::ranges::sort(m_foundDateFormats);
        return std::move(m_foundDateFormats);
    }
    std::vector<bool> takeDateStyles() { return std::move(m_dateStyles); }

  private:
    Role open(Role parent, std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        if (parent == Role::Document && name == "styleSheet" && !m_styleSheetRead) {
            m_styleSheetRead = true;
            return Role::StyleSheet;
        }
        if (parent == Role::StyleSheet && name == "numFmts" && !m_formatsRead) {
            m_formatsRead = true;
            return Role::NumberFormats;
        }
        if (parent == Role::StyleSheet && name == "cellXfs" && !m_stylesRead) {
            m_stylesRead = true;
            return Role::CellStyles;
        }
        if (parent == Role::NumberFormats && name == "numFmt" && !m_dateFormats) {
            if (isDateFormatCode(attributeValue(attributes, "formatCode")))
                m_foundDateFormats.push_back(toInt(attributeValue(attributes, "numFmtId"), -1));
        } else if (parent == Role::CellStyles && name == "xf" && m_dateFormats) {
            const int id = toInt(attributeValue(attributes, "numFmtId"), 0);
            m_dateStyles.push_back(id < kFirstCustomFormat ? isBuiltinDateFormat(id)
                                                           : std::ranges::binary_search(*m_dateFormats, id));
        }
        return Role::Skipped;
    }
    void close(Role) override {}
    void read(Role, std::string_view) override {}

    const std::vector<int>* m_dateFormats;
    std::vector<int> m_foundDateFormats;
    std::vector<bool> m_dateStyles;
    bool m_styleSheetRead = false;
    bool m_formatsRead = false;
    bool m_stylesRead = false;
};

// A number as its shortest decimal text that reads back as the same value;
// whole numbers without exponent.
std::optional<std::string> numberText(std::string_view stored)
{
    double value = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    if (error != std::errc() || end != stored.data() + stored.size() || !std::isfinite(value))
        return std::nullopt;
    char buffer[400];
    const bool whole = value == std::trunc(value) && std::fabs(value) < 1e21;
    const auto written = whole
                             ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                             : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// Column letters and row digits of a reference such as "C5".
bool parseReference(std::string_view reference, int& column, int& row)
{
    std::size_t at = 0;
    int letters = 0;
    while (at < reference.size() && reference[at] >= 'A' && reference[at] <= 'Z') {
        letters = letters * 26 + (reference[at] - 'A' + 1);
        if (letters > kMaxColumns)
            return false;
        ++at;
    }
    if (at == 0)
        return false;
    int number = 0;
    const auto [end, error] =
        std::from_chars(reference.data() + at, reference.data() + reference.size(), number);
    if (error != std::errc() || end != reference.data() + reference.size() || number < 1 || number > kMaxRows)
        return false;
    column = letters - 1;
    row = number;
    return true;
}

Look lookOf(const std::optional<std::string>& text)
{
    if (!text)
        return Look::TooLong;
    if (text->empty())
        return Look::Empty;
    return isBlank(*text) ? Look::Blank : Look::Text;
}

// What a cell element holds, gathered until it closes.
struct CellElement
{
    int column = 0;
    std::string type;
    int style = 0;
    bool formula = false;
    bool hasValue = false;
    bool hasInlineString = false;
    StoredText value;
    StringItemText inlineString;
};

// The worksheet: its rows and the cells that show something, in order, to a
// row reader. Row and cell references must ascend.
class SheetReader final : public PartReader
{
  public:
    SheetReader(const std::vector<Look>& sharedStrings, const std::vector<bool>& dateStyles, RowReader& rows)
        : m_sharedStrings(sharedStrings), m_dateStyles(dateStyles), m_rows(rows)
    {
    }

  private:
    Role open(Role parent, std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        if (parent == Role::Document && name == "worksheet" && !m_worksheetRead) {
            m_worksheetRead = true;
            return Role::Worksheet;
        }
        if (parent == Role::Worksheet && name == "sheetData" && !m_sheetDataRead) {
            m_sheetDataRead = true;
            return Role::SheetData;
        }
        if (parent == Role::SheetData && name == "row") {
            openRow(attributes);
            return Role::Row;
        }
        if (parent == Role::Row && name == "c") {
            openCell(attributes);
            return Role::Cell;
        }
        if (parent == Role::Cell)
            return openInCell(name);
        return m_cell.inlineString.open(parent, name);
    }

    void close(Role role) override
    {
        if (failed())
            return;
        if (role == Role::Cell)
            closeCell();
        else if (role == Role::Row)
            m_rows.endRow(m_row);
    }

    void read(Role role, std::string_view characters) override
    {
        if (role == Role::Value)
            m_cell.value.append(characters);
        else
            m_cell.inlineString.read(role, characters);
    }

    // A row is numbered by its r attribute, or follows the one before.
    void openRow(std::span<const XmlAttribute> attributes)
    {
        const int number =
            hasAttributeNamed(attributes, "r") ? toInt(attributeValue(attributes, "r"), 0) : m_row + 1;
        if (number <= m_row || number > kMaxRows)
            fail();
        m_row = number;
        m_lastColumn = -1;
    }

    // A cell is placed by its r attribute, or follows the one before.
    void openCell(std::span<const XmlAttribute> attributes)
    {
        int column = m_lastColumn + 1;
        int row = m_row;
        const std::string_view reference = attributeValue(attributes, "r");
        if (!reference.empty() && !parseReference(reference, column, row))
            fail();
        if (row != m_row || column <= m_lastColumn || column >= kMaxColumns)
            fail();
        m_lastColumn = column;
        m_cell.column = column;
        m_cell.type = attributeValue(attributes, "t");
        m_cell.style = toInt(attributeValue(attributes, "s"), 0);
        m_cell.formula = false;
        m_cell.hasValue = false;
        m_cell.hasInlineString = false;
        m_cell.value.clear();
        m_cell.inlineString.clear();
    }

    Role openInCell(std::string_view name)
    {
        if (name == "v" && !m_cell.hasValue) {
            m_cell.hasValue = true;
            return Role::Value;
        }
        if (name == "is" && !m_cell.hasInlineString) {
            m_cell.hasInlineString = true;
            return Role::StringItem;
        }
        m_cell.formula = m_cell.formula || name == "f";
        return Role::Skipped;
    }

    void closeCell()
    {
        Cell cell;
        cell.column = m_cell.column;
        const std::string& type = m_cell.type;
        const StoredText& value = m_cell.value;
        if (m_cell.formula) {
            cell.kind = CellKind::Formula;
        } else if (type == "inlineStr") {
            if (m_cell.hasInlineString)
                takeText(m_cell.inlineString.shown(), cell);
        } else if (type == "s") {
            readSharedString(cell);
        } else if (type == "str") {
            takeText(value.shown(), cell);
        } else if (type == "b") {
            cell.text = !value.tooLong() && value.stored() == "1" ? "true" : "false";
        } else if (type == "d") {
            cell.kind = CellKind::Date;
        } else if (type == "e" || (!type.empty() && type != "n")) {
            cell.kind = CellKind::Error;
        } else if (value.tooLong() || !value.stored().empty()) {
            readNumber(cell);
        }
        if (cell.kind == CellKind::Value && cell.text.empty() && !cell.sharedString)
            return;
        if (!cell.sharedString)
            cell.blank = cell.kind == CellKind::Value && isBlank(cell.text);
        m_rows.cell(m_row, std::move(cell));
    }

    static void takeText(std::optional<std::string> text, Cell& cell)
    {
        if (text)
            cell.text = std::move(*text);
        else
            cell.kind = CellKind::TooLong;
    }

    // A shared string is only referred to: its text is read once the caller
    // knows which ones it needs.
    void readSharedString(Cell& cell) const
    {
        const StoredText& value = m_cell.value;
        const int index = value.tooLong() ? -1 : toInt(value.stored(), -1);
        if (index < 0 || static_cast<std::size_t>(index) >= m_sharedStrings.size()) {
            cell.kind = CellKind::Error;
            return;
        }
        switch (m_sharedStrings[static_cast<std::size_t>(index)]) {
        case Look::Empty:
            break;
        case Look::TooLong:
            cell.kind = CellKind::TooLong;
            break;
        case Look::Blank:
        case Look::Text:
            cell.sharedString = static_cast<std::size_t>(index);
            cell.blank = m_sharedStrings[static_cast<std::size_t>(index)] == Look::Blank;
            break;
        }
    }

    void readNumber(Cell& cell) const
    {
        const int style = m_cell.style;
        if (style >= 0 && static_cast<std::size_t>(style) < m_dateStyles.size() &&
            m_dateStyles[static_cast<std::size_t>(style)]) {
            cell.kind = CellKind::Date;
            return;
        }
        const auto text = m_cell.value.tooLong() ? std::nullopt : numberText(m_cell.value.stored());
        if (text)
            cell.text = *text;
        else
            cell.kind = CellKind::Error;
    }

    const std::vector<Look>& m_sharedStrings;
    const std::vector<bool>& m_dateStyles;
    RowReader& m_rows;
    bool m_worksheetRead = false;
    bool m_sheetDataRead = false;
    int m_row = 0;
    int m_lastColumn = -1;
    CellElement m_cell;
};

} // namespace

struct Workbook::Contents
{
    explicit Contents(std::string_view bytes) : archive(bytes) {}

    ZipArchive archive;
    std::string sheetPart;
    std::string sharedStringsPart;
    std::vector<Look> sharedStrings;
    std::vector<bool> dateStyles; // for each cell style index: whether it shows numbers as dates
};

Workbook::Workbook(std::string_view bytes) : m_contents(std::make_unique<Contents>(bytes))
{
    open();
}

Workbook::~Workbook() = default;

bool Workbook::open()
{
    const ZipArchive& archive = m_contents->archive;
    if (!archive.isOpen())
        return fails(Fault::NotAWorkbook);
    const std::string workbook = workbookPart(archive);
    if (!archive.has(workbook))
        return fails(Fault::NoWorksheet);
    const auto ids = sheetIds(archive, workbook);
    if (!ids)
        return fails(Fault::UnreadablePart, workbook);
    const auto relationships = relationshipsOf(archive, workbook);
    if (!relationships)
        return fails(Fault::UnreadablePart, workbook);
    const Relationship* worksheet = firstWorksheet(*ids, *relationships);
    if (!worksheet)
        return fails(Fault::NoWorksheet);
    m_contents->sheetPart = worksheet->part;

    if (const Relationship* strings = findByType(*relationships, "sharedStrings")) {
        m_contents->sharedStringsPart = strings->part;
        if (!readSharedStringLooks())
            return fails(Fault::UnreadablePart, strings->part);
    }
    if (const Relationship* styles = findByType(*relationships, "styles");
        styles && !readDateStyles(styles->part))
        return fails(Fault::UnreadablePart, styles->part);
    return true;
}

bool Workbook::readSharedStringLooks()
{
    std::vector<Look>& looks = m_contents->sharedStrings;
    SharedStringReader reader(
        [&looks](std::size_t, const std::optional<std::string>& text) { looks.push_back(lookOf(text)); });
    return m_contents->archive.stream(m_contents->sharedStringsPart, reader);
}

bool Workbook::readDateStyles(const std::string& part)
{
    StyleReader formats;
    if (!m_contents->archive.stream(part, formats))
        return false;
    const std::vector<int> dateFormats = formats.takeDateFormats();
    StyleReader styles(&dateFormats);
    if (!m_contents->archive.stream(part, styles))
        return false;
    m_contents->dateStyles = styles.takeDateStyles();
    return true;
}

bool Workbook::readRows(RowReader& rows)
{
    SheetReader reader(m_contents->sharedStrings, m_contents->dateStyles, rows);
    return m_contents->archive.stream(m_contents->sheetPart, reader) ||
           fails(Fault::UnreadablePart, m_contents->sheetPart);
}

bool Workbook::readSharedStrings(std::span<const std::size_t> indices,
                                 const std::function<void(std::size_t, std::string)>& take)
{
    if (indices.empty())
        return true;
    std::size_t next = 0;
    SharedStringReader reader([&](std::size_t index, std::optional<std::string> text) {
        if (next == indices.size() || indices[next] != index)
            return;
        if (text)
            take(index, std::move(*text));
        while (next < indices.size() && indices[next] == index)
            ++next;
    });
    return m_contents->archive.stream(m_contents->sharedStringsPart, reader) ||
           fails(Fault::UnreadablePart, m_contents->sharedStringsPart);
}

bool Workbook::fails(Fault fault, std::string part)
{
    m_fault = fault;
    m_faultPart = std::move(part);
    return false;
}

std::string cellReference(int column, int row)
{
    std::string letters;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    return letters + std::to_string(row);
}

} // namespace cfq::workbook
