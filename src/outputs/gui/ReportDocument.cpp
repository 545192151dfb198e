#include "outputs/gui/ReportDocument.h"

#include "i18n/TextTable.h"
#include "outputs/PngImage.h"
#include "outputs/ReportHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <string_view>
#include <thread>
#include <vector>

namespace cfq::outputs {
namespace {

constexpr double kPageMarginMillimetres = 15;
// The resolution the PDF lays the document out at: pictures keep the size in
// pixels they have on the screen.
constexpr int kPdfResolution = 96;

std::string pngOf(const QImage& image)
{
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    return encodePng({opaque.width(), opaque.height(), static_cast<std::size_t>(opaque.bytesPerLine()) / 4,
                      reinterpret_cast<const std::uint32_t*>(opaque.constBits())});
}

// A data URI of each picture. Compressing the PNGs is most of an HTML
// report's work, so the pictures are compressed side by side, on every
// processor at once.
std::vector<std::string> dataUrisOf(const std::vector<QImage>& images)
{
    std::vector<std::string> uris(images.size());
    std::atomic<std::size_t> next = 0;
    const auto compress = [&] {
        for (std::size_t at = next++; at < images.size(); at = next++) {
            uris[at] = pngDataUri(pngOf(images[at]));
        }
    };
    const std::size_t threads = std::min<std::size_t>(std::thread::hardware_concurrency(), images.size());
    {
        std::vector<std::jthread> helpers;
        for (std::size_t helper = 1; helper < threads; ++helper)
            helpers.emplace_back(compress);
        compress();
    } // joins the helpers
    return uris;
}

// The pictures of both maps with the sources `sources` gives all pictures of
// a map: data URIs (HTML) or resource names of the document that lays them
// out (PDF).
template <typename Sources> ReportPictures picturesOf(const MapImages& maps, Sources sources)
{
    const auto picturesOfMap = [&sources](const std::vector<QImage>& images, const char* direction) {
        std::vector<std::string> named = sources(images, direction);
        std::vector<ReportPicture> pictures;
        for (std::size_t at = 0; at < images.size(); ++at)
            pictures.push_back({std::move(named[at]), images[at].width(), images[at].height()});
        return pictures;
    };
    return {picturesOfMap(maps.slaveToMaster, "s2m"), picturesOfMap(maps.masterToSlave, "m2s")};
}

// The pages a PDF holds: one page object ("/Type /Page") each, beside the
// one page tree ("/Type /Pages").
int pdfPageCount(const QByteArray& pdf)
{
    static const QByteArray kPageType = "/Type /Page";
    int pages = 0;
    for (qsizetype at = pdf.indexOf(kPageType); at >= 0; at = pdf.indexOf(kPageType, at + 1)) {
        const qsizetype after = at + kPageType.size();
        if (after >= pdf.size() || pdf[after] != 's')
            ++pages;
    }
    return pages;
}

} // namespace

Result<std::string> reportHtmlDocument(const ConfigurationReport& report, const TextTable& texts,
                                       const std::string& date, const MapImages& maps)
{
    const ReportPictures pictures =
        picturesOf(maps, [](const std::vector<QImage>& images, const char*) { return dataUrisOf(images); });
    return reportHtml(report, texts, date, pictures);
}

Result<std::string> reportPdfDocument(const ConfigurationReport& report, const TextTable& texts,
                                      const std::string& date, const MapImages& maps)
{
    QTextDocument document;
    const ReportPictures pictures =
        picturesOf(maps, [&document](const std::vector<QImage>& images, const char* direction) {
            std::vector<std::string> names;
            for (std::size_t at = 0; at < images.size(); ++at) {
                names.push_back("map-" + std::string(direction) + "-" + std::to_string(at) + ".png");
                document.addResource(QTextDocument::ImageResource, QUrl(QString::fromStdString(names.back())),
                                     images[at]);
            }
            return names;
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
    // A writer that could not start or stopped on the way leaves no PDF, or
    // fewer pages than the document has: no report rather than a blank one.
    if (pdfPageCount(pdf) != document.pageCount() || document.pageCount() < 1)
        return Result<std::string>::failure(texts[TextId::ReportNotLaidOut]);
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
