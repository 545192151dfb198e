#pragma once

#include "ethercat/Direction.h"
#include "i18n/TextId.h"
#include "report/ConfigurationReport.h"

#include <string>
#include <vector>

namespace cfq {
class TextTable;
}

// The configuration report as content, independent of HTML or paper: a
// title, running facts for each page and a sequence of blocks. Both the HTML
// document and the PDF pages are drawn from it, so what the report says is
// decided once.
namespace cfq {

// How a table column's cells are set.
enum class ColumnKind
{
    // Wraps inside its cell when it is wider than the column: after "_", at
    // spaces, or anywhere when a word is longer than the column.
    Text,
    // Never breaks: numbers, row numbers, hexadecimal values, types, Yes/No.
    Fixed,
};

struct ReportColumn
{
    std::string header;
    ColumnKind kind = ColumnKind::Fixed;
    // The widest a Text column grows, in average character widths of the
    // table's font; 0 for no limit of its own.
    int maxCharacters = 0;
};

struct ReportTable
{
    std::vector<ReportColumn> columns;
    std::vector<std::vector<std::string>> rows; // each of columns.size() cells
    std::vector<bool> dimmed;                   // a row per row: a disabled variable
};

struct ReportField
{
    std::string label;
    std::string value;
};

struct ReportBlock
{
    enum class Kind
    {
        Heading,    // a section: text
        Subheading, // a part of a section: text
        Note,       // a paragraph: text
        Fields,     // labels beside values: fields
        Table,      // table
        Map,        // the pictures of direction's process-data map, after text
        SignOff,    // labels with room to write beside them: fields (values empty)
    };
    Kind kind = Kind::Note;
    std::string text;
    std::vector<ReportField> fields;
    ReportTable table;
    Direction direction = Direction::SlaveToMaster;
    // Set on a paper page turned sideways, for the tables with many columns;
    // a change of orientation starts a new page.
    bool landscape = false;
};

struct ReportContent
{
    std::string title;       // "Configuration report"
    std::string projectName; // cut to a bounded length
    std::string version;     // the configurator's, "1.001"
    std::string date;
    // The facts each printed page repeats above and below its content.
    std::string runningHeader; // "Configuration report – project"
    std::string runningFooter; // "CFQ4410 configurator 1.001 – date"
    std::vector<ReportBlock> blocks;
};

// The content of a report in the language of the texts, dated `date`.
ReportContent buildReportContent(const ConfigurationReport& report, const TextTable& texts,
                                 const std::string& date);

// "Page 3 of 12" in the language of the texts.
std::string pageNumberText(const TextTable& texts, int page, int pages);

// Every text the report's content and its writing show.
std::vector<TextId> reportContentTexts();

} // namespace cfq
