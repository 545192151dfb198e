/*
 * Reads a project's configuration report, draws its process-data maps as pictures and writes the
 * report as PDF or HTML, by the target's extension, through an atomic file write.
 */
#include "outputs/gui/ProjectReport.h"

#include "i18n/TextTable.h"
#include "outputs/ConfigurationReport.h"
#include "outputs/gui/ReportDocument.h"
#include "outputs/gui/ReportMaps.h"
#include "platform/AtomicFile.h"

namespace cfq::outputs {

Status writeProjectReport(const ProjectFiles& files, const std::string& projectName, const TextTable& texts,
                          const std::filesystem::path& target, std::time_t moment)
{
    const auto report = readConfigurationReport(files, projectName);
    if (!report)
        return Status::failure(report.error());
    // The map pictures take the MapByteAndBit text from the same text table as the rest of the
    // report.
    const MapImages maps =
        reportMapImages(report.value(), QString::fromStdString(texts[TextId::MapByteAndBit]));
    const std::string date = reportDate(moment);
    // An error from either builder, such as a PDF that could not be laid out, ends the call before
    // the target is written.
    const auto document = isPdfFile(target) ? reportPdfDocument(report.value(), texts, date, maps)
                                            : reportHtmlDocument(report.value(), texts, date, maps);
    if (!document)
        return Status::failure(document.error());
    return writeFileAtomically(target, document.value());
}

} // namespace cfq::outputs
