#include "ethercat/WorkbookSheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <zip.h>

namespace cfq::workbook {
namespace {

constexpr int kMaxColumns = 16384; // column XFD
constexpr int kMaxRows = 1048576;  // the last row of a sheet
constexpr int kFirstCustomFormat = 164;

// The zip archive of a workbook held in memory.
class Archive
{
  public:
    explicit Archive(std::string_view bytes)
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
    ~Archive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // An archive without any entry (an empty file among them) is no workbook
    // either.
    bool isOpen() const { return m_zip != nullptr && zip_get_num_entries(m_zip, 0) > 0; }
    bool has(const std::string& name) const
    {
        return zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE) >= 0;
    }

    // The unpacked part; nothing when it is missing, cannot be unpacked or
    // is larger than kLargestPart.
    std::optional<std::string> read(const std::string& name) const
    {
        const zip_int64_t index = zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
        if (index < 0)
            return std::nullopt;
        zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
        if (!file)
            return std::nullopt;
        std::string content;
        char buffer[65536];
        zip_int64_t got = 0;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
            content.append(buffer, static_cast<std::size_t>(got));
            if (static_cast<std::int64_t>(content.size()) > kLargestPart)
                break;
        }
        zip_fclose(file);
        if (got < 0 || static_cast<std::int64_t>(content.size()) > kLargestPart)
            return std::nullopt;
        return content;
    }

  private:
    zip_t* m_zip = nullptr;
};

// Element and attribute names without their namespace prefix: writers use
// the default namespace or any prefix.
std::string_view localName(const char* name)
{
    const std::string_view full(name);
    const std::size_t colon = full.find(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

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

std::optional<pugi::xml_document> parsePart(const Archive& archive, const std::string& name)
{
    const auto text = archive.read(name);
    if (!text)
        return std::nullopt;
    std::optional<pugi::xml_document> document(std::in_place);
    // A text of blanks only is a value too: keep it.
    if (!document->load_buffer(text->data(), text->size(),
                               pugi::parse_default | pugi::parse_ws_pcdata_single))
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
std::optional<std::vector<Relationship>> relationshipsOf(const Archive& archive, const std::string& part)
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
            if (code < 0x80) {
                decoded.push_back(static_cast<char>(code));
            } else if (code < 0x800) {
                decoded.push_back(static_cast<char>(0xC0 | (code >> 6)));
                decoded.push_back(static_cast<char>(0x80 | (code & 0x3F)));
            } else {
                decoded.push_back(static_cast<char>(0xE0 | (code >> 12)));
                decoded.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                decoded.push_back(static_cast<char>(0x80 | (code & 0x3F)));
            }
            at += 7;
        } else {
            decoded.push_back(text[at++]);
        }
    }
    return decoded;
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of each
// rich-text run; phonetic guides are not part of it.
std::string stringItemText(pugi::xml_node item)
{
    if (const pugi::xml_node plain = child(item, "t"))
        return decodeEscapes(plain.text().get());
    std::string text;
    for (pugi::xml_node run : children(item, "r"))
        text += decodeEscapes(child(run, "t").text().get());
    return text;
}

std::vector<std::string> readSharedStrings(const pugi::xml_document& document)
{
    std::vector<std::string> strings;
    for (pugi::xml_node item : children(child(document, "sst"), "si"))
        strings.push_back(stringItemText(item));
    return strings;
}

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

int toInt(const std::string& text, int fallback)
{
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// For each cell style index: whether it shows numbers as dates.
std::vector<bool> readDateStyles(const pugi::xml_document& document)
{
    const pugi::xml_node styleSheet = child(document, "styleSheet");
    std::vector<int> customDateFormats;
    for (pugi::xml_node format : children(child(styleSheet, "numFmts"), "numFmt")) {
        if (isDateFormatCode(attribute(format, "formatCode")))
            customDateFormats.push_back(toInt(attribute(format, "numFmtId"), -1));
    }
    std::vector<bool> dateStyles;
    for (pugi::xml_node style : children(child(styleSheet, "cellXfs"), "xf")) {
        const int id = toInt(attribute(style, "numFmtId"), 0);
        dateStyles.push_back(id < kFirstCustomFormat ? isBuiltinDateFormat(id)
                                                     : std::ranges::count(customDateFormats, id) > 0);
    }
    return dateStyles;
}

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

class SheetReader
{
  public:
    SheetReader(const std::vector<std::string>& sharedStrings, const std::vector<bool>& dateStyles)
        : m_sharedStrings(sharedStrings), m_dateStyles(dateStyles)
    {
    }

    // False when a row or cell reference is malformed or out of order.
    bool read(const pugi::xml_document& document, std::vector<Row>& rows) const
    {
        const pugi::xml_node data = child(child(document, "worksheet"), "sheetData");
        int lastRow = 0;
        for (pugi::xml_node rowNode : children(data, "row")) {
            Row row;
            row.number = rowNode.attribute("r") ? toInt(attribute(rowNode, "r"), 0) : lastRow + 1;
            if (row.number <= lastRow || row.number > kMaxRows)
                return false;
            lastRow = row.number;
            int lastColumn = -1;
            for (pugi::xml_node cellNode : children(rowNode, "c")) {
                Cell cell;
                int referencedRow = row.number;
                cell.column = lastColumn + 1;
                const std::string reference = attribute(cellNode, "r");
                if (!reference.empty() && !parseReference(reference, cell.column, referencedRow))
                    return false;
                if (referencedRow != row.number || cell.column <= lastColumn || cell.column >= kMaxColumns)
                    return false;
                lastColumn = cell.column;
                readCell(cellNode, cell);
                if (cell.kind != CellKind::Value || !cell.text.empty())
                    row.cells.push_back(std::move(cell));
            }
            if (!row.cells.empty())
                rows.push_back(std::move(row));
        }
        return true;
    }

  private:
    void readCell(pugi::xml_node node, Cell& cell) const
    {
        const std::string type = attribute(node, "t");
        const pugi::xml_node value = child(node, "v");
        if (child(node, "f")) {
            cell.kind = CellKind::Formula;
        } else if (type == "inlineStr") {
            cell.text = stringItemText(child(node, "is"));
        } else if (type == "s") {
            const int index = toInt(value.text().get(), -1);
            if (index < 0 || static_cast<std::size_t>(index) >= m_sharedStrings.size())
                cell.kind = CellKind::Error;
            else
                cell.text = m_sharedStrings[static_cast<std::size_t>(index)];
        } else if (type == "str") {
            cell.text = decodeEscapes(value.text().get());
        } else if (type == "b") {
            cell.text = value.text().get() == std::string_view("1") ? "true" : "false";
        } else if (type == "d") {
            cell.kind = CellKind::Date;
        } else if (type == "e" || (!type.empty() && type != "n")) {
            cell.kind = CellKind::Error;
        } else if (value && *value.text().get() != '\0') {
            readNumber(node, value.text().get(), cell);
        }
    }

    void readNumber(pugi::xml_node node, std::string_view stored, Cell& cell) const
    {
        const int style = toInt(attribute(node, "s"), 0);
        if (style >= 0 && static_cast<std::size_t>(style) < m_dateStyles.size() &&
            m_dateStyles[static_cast<std::size_t>(style)]) {
            cell.kind = CellKind::Date;
            return;
        }
        if (auto text = numberText(stored))
            cell.text = std::move(*text);
        else
            cell.kind = CellKind::Error;
    }

    const std::vector<std::string>& m_sharedStrings;
    const std::vector<bool>& m_dateStyles;
};

Sheet failed(Fault fault, std::string part = {})
{
    Sheet sheet;
    sheet.fault = fault;
    sheet.faultPart = std::move(part);
    return sheet;
}

// The workbook part: the office document the package's relationships name,
// or where Excel puts it.
std::string workbookPart(const Archive& archive)
{
    if (const auto relationships = relationshipsOf(archive, "")) {
        if (const Relationship* document = findByType(*relationships, "officeDocument"))
            return document->part;
    }
    return "xl/workbook.xml";
}

} // namespace

Sheet readFirstSheet(std::string_view bytes)
{
    const Archive archive(bytes);
    if (!archive.isOpen())
        return failed(Fault::NotAWorkbook);
    const std::string workbook = workbookPart(archive);
    if (!archive.has(workbook))
        return failed(Fault::NoWorksheet);
    const auto workbookDocument = parsePart(archive, workbook);
    if (!workbookDocument)
        return failed(Fault::UnreadablePart, workbook);
    const auto relationships = relationshipsOf(archive, workbook);
    if (!relationships)
        return failed(Fault::UnreadablePart, workbook);

    const Relationship* worksheet = nullptr;
    for (pugi::xml_node sheet : children(child(child(*workbookDocument, "workbook"), "sheets"), "sheet")) {
        const std::string id = relationshipId(sheet);
        for (const Relationship& relationship : *relationships) {
            if (!worksheet && relationship.id == id && relationship.type == "worksheet")
                worksheet = &relationship;
        }
    }
    if (!worksheet)
        return failed(Fault::NoWorksheet);

    std::vector<std::string> sharedStrings;
    if (const Relationship* strings = findByType(*relationships, "sharedStrings")) {
        const auto document = parsePart(archive, strings->part);
        if (!document)
            return failed(Fault::UnreadablePart, strings->part);
        sharedStrings = readSharedStrings(*document);
    }
    std::vector<bool> dateStyles;
    if (const Relationship* styles = findByType(*relationships, "styles")) {
        const auto document = parsePart(archive, styles->part);
        if (!document)
            return failed(Fault::UnreadablePart, styles->part);
        dateStyles = readDateStyles(*document);
    }

    const auto sheetDocument = parsePart(archive, worksheet->part);
    if (!sheetDocument)
        return failed(Fault::UnreadablePart, worksheet->part);
    Sheet sheet;
    if (!SheetReader(sharedStrings, dateStyles).read(*sheetDocument, sheet.rows))
        return failed(Fault::UnreadablePart, worksheet->part);
    return sheet;
}

std::string cellReference(int column, int row)
{
    std::string letters;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    return letters + std::to_string(row);
}

} // namespace cfq::workbook
