#include "deviceimage/ImageFileFacts.h"

#include "deviceimage/DeviceMemory.h"
#include "platform/AtomicFile.h"

#include <cstdio>
#include <zlib.h>

namespace cfq {
namespace {

// Far above what a compile writes (bank2.bin holds at most two 64 KiB
// process-data images and their descriptions); a larger file is no image.
constexpr std::uintmax_t kLargestImage = std::uintmax_t{16} * 1024 * 1024;

ImageFileFacts factsOf(const std::filesystem::path& folder, const char* name)
{
    ImageFileFacts facts{name, std::nullopt, 0};
    const auto bytes = readWholeFile(folder / name, kLargestImage);
    if (!bytes)
        return facts;
    const std::string& content = bytes.value();
    facts.bytes = content.size();
    facts.crc32 = static_cast<std::uint32_t>(
        crc32_z(0L, reinterpret_cast<const Bytef*>(content.data()), static_cast<z_size_t>(content.size())));
    return facts;
}

} // namespace

std::vector<ImageFileFacts> readImageFileFacts(const std::filesystem::path& projectFolder)
{
    const std::filesystem::path folder = projectFolder / device::kImageFolder;
    return {factsOf(folder, device::kParameterImageFile), factsOf(folder, device::kProcessDataImageFile)};
}

std::string crc32Text(std::uint32_t crc)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(crc));
    return text;
}

} // namespace cfq
