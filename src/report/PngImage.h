#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cfq {

// An opaque picture in memory: `height` rows of `width` pixels 0xffRRGGBB,
// each row `rowPixels` pixels after the one before.
struct Rgb32Picture
{
    int width;
    int height;
    std::size_t rowPixels;
    const std::uint32_t* pixels;
};

// The picture as the bytes of a PNG file (8-bit RGB). Every row is filtered
// against the row above it, which suits the report's maps: their rows repeat
// within each line of the map, so the filter leaves zeros that compress to
// almost nothing without trying every filter on every row.
std::string encodePng(const Rgb32Picture& picture);

} // namespace cfq
