#pragma once

#include "base/Result.h"
#include "i18n/TextId.h"
#include "report/ConfigurationReport.h"
#include "report/ReportContent.h"

#include <string>
#include <string_view>
#include <vector>

namespace cfq {
class TextTable;
}

// The configuration report as one self-contained HTML document, from the
// template in the resources: the report's content as headings, tables of
// fields and tables of rows.
namespace cfq {

// A picture of a part of a direction's process-data map: where the document
// finds it (a data URI in an HTML file) and its size in pixels.
struct ReportPicture
{
    std::string source;
    int width = 0;
    int height = 0;
};

// Each direction's map as pictures of consecutive lines, top to bottom, so
// that a long map breaks across pages.
struct ReportPictures
{
    std::vector<ReportPicture> slaveToMaster;
    std::vector<ReportPicture> masterToSlave;
};

// Every value taken from the documents is escaped.
Result<std::string> reportHtml(const ReportContent& content, const ReportPictures& pictures);

// The same from the report read from the documents; `date` is shown as given.
Result<std::string> reportHtml(const ConfigurationReport& report, const TextTable& texts,
                               const std::string& date, const ReportPictures& pictures);

// The texts of the report's own headings and values (it shows the captions
// of the windows whose values it lists as well).
std::vector<TextId> reportTexts();

// A data URI of PNG bytes, for a picture inside the document.
std::string pngDataUri(std::string_view png);

} // namespace cfq
