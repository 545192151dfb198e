/*
 * Writes the project's report in steps: read the documents, draw the maps, build the content, then
 * render a PDF or HTML. The result is staged and then committed, so the target changes only at the
 * end. Progress is reported at fixed percentages, and a false answer returns an empty failure.
 */
#include "report/gui/ProjectReport.h"

#include "i18n/TextTable.h"
#include "platform/AtomicFile.h"
#include "report/ReportContent.h"
#include "report/gui/ReportDocument.h"
#include "report/gui/ReportMaps.h"

namespace cfq {
namespace {

// How far the writing is after each part, in percent: the drawing of the
// pages goes from kMapsDrawn to kDocumentMade.
constexpr int kDocumentsRead = 5;
constexpr int kMapsDrawn = 20;
constexpr int kDocumentMade = 90;
constexpr int kStaged = 95;
constexpr int kDone = 100;

} // namespace

Status writeProjectReport(const ProjectFiles& files, const std::string& projectName, const TextTable& texts,
                          const std::filesystem::path& target, std::time_t moment,
                          const ReportProgress& progress)
{
    // Without a progress callback the writing never stops.
    const auto going = [&progress](int percent) { return !progress || progress(percent); };
    // The empty message is how callers tell a stop apart from a real error.
    Status stopped = Status::failure("");
    const auto report = readConfigurationReport(files, projectName);
    if (!report)
        return Status::failure(report.error());
    if (!going(kDocumentsRead))
        return stopped;
    const MapImages maps =
        reportMapImages(report.value(), QString::fromStdString(texts[TextId::MapByteAndBit]));
    if (!going(kMapsDrawn))
        return stopped;
    const ReportContent content = buildReportContent(report.value(), texts, reportDate(moment));
    const auto document =
        isPdfFile(target)
            ? reportPdfDocument(content, maps, texts,
                                [&going](int drawn, int pages) {
                                    // Maps pages drawn onto 20 to 90 percent with integer
                                    // arithmetic; 3 of 10 pages gives 20 + 70*3/10 = 41.
                                    return going(kMapsDrawn + (kDocumentMade - kMapsDrawn) * drawn / pages);
                                })
            : reportHtmlDocument(content, maps);
    if (!document)
        return Status::failure(document.error());
    if (!going(kDocumentMade))
        return stopped;
    // The document goes into a staged file, and the target is untouched until commit.
    auto staged = stageFile(target, document.value());
    if (!staged)
        return Status::failure(staged.error());
    // A stop now removes the staged file: the target stays as it was.
    if (!going(kStaged))
        return stopped;
    // The staged data is flushed before it is committed, and a failure at either step returns its
    // own status.
    if (Status flushed = staged.value().flush(); !flushed)
        return flushed;
    if (Status committed = staged.value().commit(); !committed)
        return committed;
    // The answer at 100 percent is ignored because the file is already committed and can no longer
    // be undone.
    going(kDone);
    return {};
}

} // namespace cfq
