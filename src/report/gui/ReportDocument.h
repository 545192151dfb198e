#pragma once

#include "base/Result.h"
#include "report/ReportContent.h"

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cfq {
class TextTable;
}

// The configuration report as the file the user keeps: an HTML document with
// the map pictures inside it, or a PDF of A4 pages laid out from the same
// content.
namespace cfq {

// Each direction's process-data map as pictures of consecutive lines.
struct MapImages
{
    std::vector<QImage> slaveToMaster;
    std::vector<QImage> masterToSlave;
};

// The HTML document, the pictures as PNG data URIs.
Result<std::string> reportHtmlDocument(const ReportContent& content, const MapImages& maps);

// A PDF of A4 pages, the variable tables on pages turned sideways. Told how
// many pages are drawn; false stops it (an empty error).
Result<std::string> reportPdfDocument(const ReportContent& content, const MapImages& maps,
                                      const TextTable& texts,
                                      const std::function<bool(int drawn, int pages)>& progress = {});

// Whether a report file is a PDF: its name ends in ".pdf" (in any case);
// every other name gets HTML.
bool isPdfFile(const std::filesystem::path& target);

} // namespace cfq
