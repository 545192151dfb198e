#pragma once

#include "outputs/ConfigurationReport.h"
#include "platform/Result.h"

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

namespace cfq {
class TextTable;
}

// The configuration report as the file the user keeps: an HTML document with
// the map pictures inside it, or a PDF laid out from the same HTML.
namespace cfq::outputs {

// Each direction's process-data map as pictures of consecutive lines.
struct MapImages
{
    std::vector<QImage> slaveToMaster;
    std::vector<QImage> masterToSlave;
};

// The HTML document, the pictures as PNG data URIs.
Result<std::string> reportHtmlDocument(const ConfigurationReport& report, const TextTable& texts,
                                       const std::string& date, const MapImages& maps);

// A PDF of A4 pages.
Result<std::string> reportPdfDocument(const ConfigurationReport& report, const TextTable& texts,
                                      const std::string& date, const MapImages& maps);

// Whether a report file is a PDF: its name ends in ".pdf" (in any case);
// every other name gets HTML.
bool isPdfFile(const std::filesystem::path& target);

} // namespace cfq::outputs
