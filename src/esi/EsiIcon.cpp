/*
 * Builds the ESI icon as an uncompressed 24-bit BMP from a character picture, and also gives it as
 * hexadecimal text. esiIconBitmap writes the two headers and then the pixel rows. esiIconHex
 * encodes those bytes once and returns the same string on later calls.
 */
#include "esi/EsiIcon.h"

#include <array>
#include <string_view>

namespace cfq {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 14;
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRowSize = kWidth * 3; // a multiple of 4: no padding
// 48 bytes per row times 14 rows gives 672 bytes of pixels.
constexpr std::uint32_t kPixelBytes = kRowSize * kHeight;
constexpr std::uint32_t kPixelsPerMetre = 2835; // 72 dpi

// Top row first.
constexpr std::array<std::string_view, kHeight> kPicture = {
    "..############..", //
    ".#BBBBBBBBBBBB#.", //
    "#BBBBBBBBBWBBBB#", //
    "#BBBBBBBBBWWBBB#", //
    "#BBWWWWWWWWWWBB#", //
    "#BBBBBBBBBWWBBB#", //
    "#BBBBBBBBBWBBBB#", //
    "#BBBBOBBBBBBBBB#", //
    "#BBBOOBBBBBBBBB#", //
    "#BBOOOOOOOOOOBB#", //
    "#BBBOOBBBBBBBBB#", //
    "#BBBBOBBBBBBBBB#", //
    ".#BBBBBBBBBBBB#.", //
    "..############..", //
};

// Checked at compile time so that each row yields exactly kRowSize bytes and the sizes in the
// headers match the pixel data.
constexpr bool everyRowIsFull()
{
    for (std::string_view row : kPicture) {
        if (row.size() != kWidth)
            return false;
    }
    return true;
}
static_assert(everyRowIsFull());

struct Colour
{
    std::uint8_t red, green, blue;
};

// Any character not listed, such as '.' and 'W', is white.
Colour colourOf(char pixel)
{
    switch (pixel) {
    case '#':
        return {0, 32, 96};
    case 'B':
        return {0, 90, 170};
    case 'O':
        return {255, 150, 0};
    default:
        return {255, 255, 255};
    }
}

} // namespace

Bytes esiIconBitmap()
{
    Bytes bmp;
    bmp.push_back('B');
    bmp.push_back('M');
    // The whole file size is 14 + 40 + 672 = 726 bytes.
    appendLittleEndian(bmp, kFileHeaderSize + kInfoHeaderSize + kPixelBytes, 4);
    appendLittleEndian(bmp, 0, 4);
    // The pixel data starts right after both headers, at offset 54.
    appendLittleEndian(bmp, kFileHeaderSize + kInfoHeaderSize, 4);

    appendLittleEndian(bmp, kInfoHeaderSize, 4);
    appendLittleEndian(bmp, kWidth, 4);
    appendLittleEndian(bmp, kHeight, 4); // positive: rows stored bottom-up
    appendLittleEndian(bmp, 1, 2);       // planes
    appendLittleEndian(bmp, 24, 2);      // bits per pixel
    appendLittleEndian(bmp, 0, 4);       // no compression
    appendLittleEndian(bmp, kPixelBytes, 4);
    appendLittleEndian(bmp, kPixelsPerMetre, 4);
    appendLittleEndian(bmp, kPixelsPerMetre, 4);
    appendLittleEndian(bmp, 0, 4); // colours used
    appendLittleEndian(bmp, 0, 4); // important colours

    // Walks the picture from its last row up, as the positive height requires.
    for (auto row = kPicture.rbegin(); row != kPicture.rend(); ++row) {
        for (char pixel : *row) {
            const Colour colour = colourOf(pixel);
            // BMP stores each pixel as blue, green, red.
            bmp.push_back(colour.blue);
            bmp.push_back(colour.green);
            bmp.push_back(colour.red);
        }
    }
    return bmp;
}

const std::string& esiIconHex()
{
    // Computed on the first call only, since a function-local static is initialised once even with
    // concurrent callers; the string is 1452 digits long.
    static const std::string hex = [] {
        constexpr std::string_view kDigits = "0123456789abcdef";
        std::string text;
        for (std::uint8_t byte : esiIconBitmap()) {
            text.push_back(kDigits[byte >> 4]);
            text.push_back(kDigits[byte & 0x0F]);
        }
        return text;
    }();
    return hex;
}

} // namespace cfq
