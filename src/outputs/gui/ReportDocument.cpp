#include "outputs/gui/ReportDocument.h"

#include "outputs/ReportHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cctype>

namespace cfq::outputs {
namespace {

constexpr double kPageMarginMillimetres = 15;
// The resolution the PDF lays the document out at: pictures keep the size in
// pixels they have on the screen.
constexpr int kPdfResolution = 96;

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

ReportPicture pictureOf(const QImage& image, std::string source)
{
    return {std::move(source), image.width(), image.height()};
}

// The pictures as data URIs (HTML) or as resource names of the document that
// lays them out (PDF).
template <typename Source> ReportPictures picturesOf(const MapImages& maps, Source source)
{
    ReportPictures pictures;
    for (std::size_t at = 0; at < maps.slaveToMaster.size(); ++at)
        pictures.slaveToMaster.push_back(
            pictureOf(maps.slaveToMaster[at], source(maps.slaveToMaster[at], "s2m", at)));
    for (std::size_t at = 0; at < maps.masterToSlave.size(); ++at)
        pictures.masterToSlave.push_back(
            pictureOf(maps.masterToSlave[at], source(maps.masterToSlave[at], "m2s", at)));
    return pictures;
}

} // namespace

Result<std::string> reportHtmlDocument(const ConfigurationReport& report, const TextTable& texts,
                                       const std::string& date, const MapImages& maps)
{
    const ReportPictures pictures = picturesOf(maps, [](const QImage& image, const char*, std::size_t) {
        const QByteArray png = pngOf(image);
        return pngDataUri(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    });
    return reportHtml(report, texts, date, pictures);
}

Result<std::string> reportPdfDocument(const ConfigurationReport& report, const TextTable& texts,
                                      const std::string& date, const MapImages& maps)
{
    QTextDocument document;
    const ReportPictures pictures =
        picturesOf(maps, [&document](const QImage& image, const char* direction, std::size_t at) {
            const std::string name = "map-" + std::string(direction) + "-" + std::to_string(at) + ".png";
            document.addResource(QTextDocument::ImageResource, QUrl(QString::fromStdString(name)), image);
            return name;
        });
    const auto html = reportHtml(report, texts, date, pictures);
    if (!html)
        return html;

    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("CFQ4410"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(kPageMarginMillimetres, kPageMarginMillimetres,
                                        kPageMarginMillimetres, kPageMarginMillimetres),
                              QPageLayout::Millimeter);
        writer.setResolution(kPdfResolution);
        // Laid out on the page's printable area as it is, without the margin
        // a document that has no pages of its own would get. The page is set
        // before the content arrives: every change of page or margin lays a
        // document out anew, and a long report takes most of its time there.
        document.setDocumentMargin(0);
        document.documentLayout()->setPaintDevice(&writer);
        document.setPageSize(QSizeF(writer.width(), writer.height()));
        document.setHtml(QString::fromStdString(html.value()));
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        document.print(&writer);
    }
    return std::string(pdf.constData(), static_cast<std::size_t>(pdf.size()));
}

bool isPdfFile(const std::filesystem::path& target)
{
    std::string extension = target.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".pdf";
}

} // namespace cfq::outputs
