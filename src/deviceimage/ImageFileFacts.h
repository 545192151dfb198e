#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What a commissioning record notes about the device images a compile left
// in a project's bin folder: each file's size and CRC-32.
namespace cfq {

struct ImageFileFacts
{
    std::string fileName; // "bank1.bin"
    // Nothing when the file is missing or unreadable (not compiled yet).
    std::optional<std::uintmax_t> bytes;
    std::uint32_t crc32 = 0; // of the whole file, as zlib and "crc32" compute it
};

// bank1.bin and bank2.bin of the project folder's bin folder, in this order.
std::vector<ImageFileFacts> readImageFileFacts(const std::filesystem::path& projectFolder);

// A CRC-32 as eight upper-case hexadecimal digits, "0x" before them.
std::string crc32Text(std::uint32_t crc);

} // namespace cfq
