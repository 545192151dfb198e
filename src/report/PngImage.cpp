/*
 * Encodes an in-memory picture as an 8-bit RGB PNG file: the signature, then IHDR, IDAT and IEND
 * chunks, each framed by its length and CRC. encodePng converts each row from 32-bit pixels to RGB
 * bytes, applies the Up filter against the previous row and feeds the result to RowDeflater.
 * RowDeflater streams the bytes through zlib into one growing buffer. Only after the last row does
 * finish close the stream, so all compressed data goes into a single IDAT chunk.
 */
#include "report/PngImage.h"

#include <array>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace cfq {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kColourTypeRgb = 2;
constexpr unsigned char kFilterUp = 2;
constexpr int kCompressionLevel = 1;
constexpr std::size_t kDeflateChunk = 1 << 16;

// Writes the most significant byte first, as PNG stores its integers: 258 becomes 00 00 01 02.
void appendBigEndian(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// The CRC covers the chunk type and data but not the length, so it starts at typeAt. Only four
// bytes of type are copied; the array's fifth is the string terminator.
void appendChunk(std::string& png, const char (&type)[5], const std::string& data)
{
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.append(type, 4);
    png += data;
    const auto* checked = reinterpret_cast<const Bytef*>(png.data() + typeAt);
    appendBigEndian(png,
                    static_cast<std::uint32_t>(crc32(0L, checked, static_cast<uInt>(png.size() - typeAt))));
}

// Deflates the rows one by one, each as its filter byte and the differences
// of its red, green and blue bytes to those of the row above.
class RowDeflater
{
  public:
    RowDeflater()
    {
        // Window bits 15 selects the zlib wrapper, which IDAT data carries in PNG; level 1 favours
        // speed over size.
        if (deflateInit2(&m_stream, kCompressionLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("zlib: deflateInit failed");
    }
    ~RowDeflater() { deflateEnd(&m_stream); }
    RowDeflater(const RowDeflater&) = delete;
    RowDeflater& operator=(const RowDeflater&) = delete;

    void add(const std::vector<unsigned char>& row) { run(row.data(), row.size(), Z_NO_FLUSH); }
    std::string finish()
    {
        run(nullptr, 0, Z_FINISH);
        return std::move(m_deflated);
    }

  private:
    // Feeds the input and drains deflate's output in 64 KiB pieces. A piece filled to the end
    // means more output may be waiting, so the loop goes on until a piece comes back partly empty.
    void run(const unsigned char* data, std::size_t size, int flush)
    {
        m_stream.next_in = const_cast<Bytef*>(data);
        m_stream.avail_in = static_cast<uInt>(size);
        // deflate writes the chunk before it is read; clearing 64 KiB per call would be waste.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
        std::array<Bytef, kDeflateChunk> out;
        do {
            m_stream.next_out = out.data();
            m_stream.avail_out = static_cast<uInt>(out.size());
            deflate(&m_stream, flush);
            m_deflated.append(reinterpret_cast<const char*>(out.data()), out.size() - m_stream.avail_out);
        } while (m_stream.avail_out == 0);
    }

    z_stream m_stream{};
    std::string m_deflated;
};

} // namespace

std::string encodePng(const Rgb32Picture& picture)
{
    const auto width = static_cast<std::size_t>(picture.width);
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(picture.width));
    appendBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header += static_cast<char>(8);
    header += static_cast<char>(kColourTypeRgb);
    header.append(3, '\0'); // deflate, adaptive filtering, no interlace

    RowDeflater deflater;
    std::vector<unsigned char> above(width * 3, 0);
    std::vector<unsigned char> current(width * 3);
    std::vector<unsigned char> filtered(1 + width * 3);
    filtered[0] = kFilterUp;
    for (int y = 0; y < picture.height; ++y) {
        // rowPixels lets rows lie further apart than width, e.g. a sub-rectangle of a larger
        // buffer.
        const std::uint32_t* pixel = picture.pixels + static_cast<std::size_t>(y) * picture.rowPixels;
        for (std::size_t x = 0; x < width; ++x) {
            // The top byte, alpha, is dropped.
            current[3 * x] = static_cast<unsigned char>(pixel[x] >> 16);
            current[3 * x + 1] = static_cast<unsigned char>(pixel[x] >> 8);
            current[3 * x + 2] = static_cast<unsigned char>(pixel[x]);
        }
        for (std::size_t at = 0; at < current.size(); ++at)
            filtered[1 + at] = static_cast<unsigned char>(current[at] - above[at]);
        deflater.add(filtered);
        // The swap makes this row the next row's above; current's old bytes are all overwritten
        // before they are read.
        above.swap(current);
    }

    std::string png(kSignature.begin(), kSignature.end());
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", deflater.finish());
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace cfq
