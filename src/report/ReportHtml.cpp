/*
 * Builds the configuration report's HTML by turning a ReportContent into a tree of html::Context
 * and html::List values and rendering it with the report template from the resources. Each block
 * becomes one context that carries every kind flag, so the template picks its markup from the
 * single true flag. Field entries, table columns and rows are set for every block whatever its
 * kind, while map pictures are filled only for map blocks. pngDataUri is a separate helper that
 * base64-encodes PNG bytes so pictures can be embedded in the document.
 */
#include "report/ReportHtml.h"

#include "report/HtmlTemplate.h"
#include "resources/ReportTemplate.h"

#include <cstdint>

namespace cfq {
namespace {

// One context per field, in the fields' order, each with its label and its value.
html::List fieldEntries(const std::vector<ReportField>& fields)
{
    html::List entries;
    for (const ReportField& field : fields) {
        html::Context entry;
        // The label goes under the key "label" and the value under "value".
        entry.set("label", field.label).set("value", field.value);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Cells are indexed into table.columns by their position, so a row may not hold more cells than
// the table has columns.
html::List tableRows(const ReportTable& table)
{
    html::List rows;
    for (std::size_t at = 0; at < table.rows.size(); ++at) {
        html::List cells;
        for (std::size_t column = 0; column < table.rows[at].size(); ++column) {
            html::Context cell;
            cell.set("value", table.rows[at][column])
                .set("kind", table.columns[column].kind == ColumnKind::Fixed ? "fixed" : "text");
            cells.push_back(std::move(cell));
        }
        html::Context row;
        // Rows past the end of the dimmed vector are not dimmed.
        row.setFlag("dimmed", at < table.dimmed.size() && table.dimmed[at]).set("cells", std::move(cells));
        rows.push_back(std::move(row));
    }
    return rows;
}

html::List mapPictures(const std::vector<ReportPicture>& pictures)
{
    html::List list;
    for (const ReportPicture& picture : pictures) {
        html::Context context;
        context.set("mapSource", picture.source)
            .set("mapWidth", std::to_string(picture.width))
            .set("mapHeight", std::to_string(picture.height));
        list.push_back(std::move(context));
    }
    return list;
}

html::Context blockContext(const ReportBlock& block, const ReportPictures& pictures)
{
    using Kind = ReportBlock::Kind;
    html::Context context;
    // The seven flags compare against distinct kinds, so at most one of them is true for a block.
    context.set("text", block.text)
        .setFlag("heading", block.kind == Kind::Heading)
        .setFlag("subheading", block.kind == Kind::Subheading)
        .setFlag("note", block.kind == Kind::Note)
        .setFlag("fields", block.kind == Kind::Fields)
        .setFlag("signOff", block.kind == Kind::SignOff)
        .setFlag("table", block.kind == Kind::Table)
        .setFlag("map", block.kind == Kind::Map)
        .set("entries", fieldEntries(block.fields));
    // The header list is built for every block; it is empty when the block's table has no columns.
    html::List columns;
    for (const ReportColumn& column : block.table.columns) {
        html::Context header;
        header.set("header", column.header);
        columns.push_back(std::move(header));
    }
    context.set("columns", std::move(columns)).set("rows", tableRows(block.table));
    // The block's direction chooses which map's pictures it shows.
    const auto& shown =
        block.direction == Direction::SlaveToMaster ? pictures.slaveToMaster : pictures.masterToSlave;
    // Only map blocks get pictures; every other block gets an empty list.
    context.set("mapPictures", block.kind == Kind::Map ? mapPictures(shown) : html::List{});
    return context;
}

} // namespace

Result<std::string> reportHtml(const ReportContent& content, const ReportPictures& pictures)
{
    html::Context root;
    root.set("title", content.title).set("project", content.projectName).set("footer", content.runningFooter);
    html::List blocks;
    for (const ReportBlock& block : content.blocks)
        blocks.push_back(blockContext(block, pictures));
    root.set("blocks", std::move(blocks));
    // A rendering failure comes back as the Result's error.
    return html::render(resources::reportTemplate(), root);
}

Result<std::string> reportHtml(const ConfigurationReport& report, const TextTable& texts,
                               const std::string& date, const ReportPictures& pictures)
{
    // Builds the content first, then renders it through the overload above.
    return reportHtml(buildReportContent(report, texts, date), pictures);
}

std::vector<TextId> reportTexts()
{
    return reportContentTexts();
}

std::string pngDataUri(std::string_view png)
{
    // The standard base64 alphabet: index 0 to 63 maps to one character.
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string uri = "data:image/png;base64,";
    // Four output characters for each started group of three bytes; for 5 bytes that is (5+2)/3*4
    // = 8.
    uri.reserve(uri.size() + (png.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < png.size(); at += 3) {
        const std::size_t left = png.size() - at;
        // The cast through unsigned char keeps bytes of 0x80 and above from being sign-extended
        // into the upper bits.
        std::uint32_t chunk = static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 16;
        if (left > 1)
            chunk |= static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 8;
        if (left > 2)
            chunk |= static_cast<unsigned char>(png[at + 2]);
        uri.push_back(kAlphabet[(chunk >> 18) & 0x3F]);
        uri.push_back(kAlphabet[(chunk >> 12) & 0x3F]);
        // One leftover byte gives two '=' and two leftover bytes give one; for the single byte
        // 0x4D the chunk is 0x4D0000, which encodes as "TQ==".
        uri.push_back(left > 1 ? kAlphabet[(chunk >> 6) & 0x3F] : '=');
        uri.push_back(left > 2 ? kAlphabet[chunk & 0x3F] : '=');
    }
    return uri;
}

} // namespace cfq
