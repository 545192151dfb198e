/*
 * Turns the report content into a file's bytes: HTML with the map images embedded as PNG data
 * URIs, or a PDF drawn by paintReportPdf. The map images are compressed in parallel, with each
 * worker claiming image indices from a shared atomic counter. isPdfFile decides between the two
 * outputs from the target's extension.
 */
#include "report/gui/ReportDocument.h"

#include "report/PngImage.h"
#include "report/ReportHtml.h"
#include "report/gui/ReportPainter.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string_view>
#include <thread>
#include <vector>

namespace cfq {
namespace {

std::string pngOf(const QImage& image)
{
    // In RGB32 every pixel is four bytes, so the row stride in pixels is bytesPerLine / 4.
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
        // Each fetch of the atomic counter hands out an index to exactly one thread, and each
        // thread writes only its own slots, so the uris vector needs no lock.
        for (std::size_t at = next++; at < images.size(); at = next++) {
            uris[at] = pngDataUri(pngOf(images[at]));
        }
    };
    // hardware_concurrency may return 0; then no helpers start and the calling thread compresses
    // everything, and with no images the loop does nothing.
    const std::size_t threads = std::min<std::size_t>(std::thread::hardware_concurrency(), images.size());
    {
        std::vector<std::jthread> helpers;
        // The calling thread works as well, so only threads - 1 helpers are started.
        for (std::size_t helper = 1; helper < threads; ++helper)
            helpers.emplace_back(compress);
        compress();
    } // joins the helpers
    return uris;
}

// The data URIs of each map's pictures.
ReportPictures picturesOf(const MapImages& maps)
{
    const auto picturesOfMap = [](const std::vector<QImage>& images) {
        std::vector<std::string> uris = dataUrisOf(images);
        std::vector<ReportPicture> pictures;
        for (std::size_t at = 0; at < images.size(); ++at)
            pictures.push_back({std::move(uris[at]), images[at].width(), images[at].height()});
        return pictures;
    };
    return {picturesOfMap(maps.slaveToMaster), picturesOfMap(maps.masterToSlave)};
}

} // namespace

Result<std::string> reportHtmlDocument(const ReportContent& content, const MapImages& maps)
{
    return reportHtml(content, picturesOf(maps));
}

Result<std::string> reportPdfDocument(const ReportContent& content, const MapImages& maps,
                                      const TextTable& texts,
                                      const std::function<bool(int drawn, int pages)>& progress)
{
    return paintReportPdf(content, maps, texts, progress);
}

bool isPdfFile(const std::filesystem::path& target)
{
    std::string extension = target.extension().string();
    // Lower-casing through unsigned char makes "Report.PDF" count as a PDF too.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".pdf";
}

} // namespace cfq
