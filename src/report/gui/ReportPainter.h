#pragma once

#include "base/Result.h"
#include "report/ReportContent.h"
#include "report/gui/ReportDocument.h"

#include <functional>
#include <string>

namespace cfq {
class TextTable;
}

namespace cfq {

// Told how many of the pages are drawn; false stops the drawing.
using PageProgress = std::function<bool(int drawn, int pages)>;

// The report as the bytes of a PDF file of A4 pages, laid out by
// layOutReport, each page with the running header and footer and "Page N of
// M". Fails with the text ReportNotLaidOut when the writer cannot make the
// pages, and with an empty error when progress stopped it.
Result<std::string> paintReportPdf(const ReportContent& content, const MapImages& maps,
                                   const TextTable& texts, const PageProgress& progress = {});

} // namespace cfq
