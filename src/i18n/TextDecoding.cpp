/*
 * Turns the raw bytes of a text file into UTF-8 and cuts the result into lines. decodeTextFile
 * tries the UTF-8 and UTF-16 marks first, dropping the mark, then keeps valid UTF-8 as it is, and
 * maps anything else byte by byte as Windows-1252. readsAsWindows1252 repeats the same tests, so
 * the two must change together.
 */
#include "i18n/TextDecoding.h"

#include "base/Utf8.h"

#include <cstdint>

namespace cfq {
namespace {

// Reads two-byte units in the given byte order and writes each code point as UTF-8.
std::string decodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8u) | second : (second << 8u) | first;
    };
    // The loop needs both bytes of a unit, so an odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t unit = unitAt(i);
        // A high surrogate is paired only when a full second unit follows it.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const std::uint32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // For example, units D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                // Skips the low unit that was just used; the loop's own step then moves past the
                // pair.
                i += 2;
            }
        }
        // Catches both a high surrogate left unpaired and a lone low surrogate.
        if (unit >= 0xD800 && unit < 0xE000)
            unit = 0xFFFD;
        appendUtf8(out, unit);
    }
    return out;
}

// Windows-1252 code points of the bytes 0x80 to 0x9F; 0 where the code page
// leaves the byte undefined (such bytes become U+FFFD).
constexpr std::uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::uint32_t windows1252CodePoint(unsigned char byte)
{
    // Outside 0x80 to 0x9F, a Windows-1252 byte has the same value as its Unicode code point.
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    const std::uint16_t mapped = kCp1252High[byte - 0x80];
    return mapped ? mapped : 0xFFFD;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text, so a text shorter than the prefix simply compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

} // namespace

std::string decodeWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, windows1252CodePoint(static_cast<unsigned char>(c)));
    return out;
}

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        // Stops at the first character that decodeUtf8 marks invalid; empty input counts as valid.
        const Utf8Character character = decodeUtf8(bytes, i);
        if (!character.valid)
            return false;
        i += character.length;
    }
    return true;
}

std::string decodeTextFile(std::string_view bytes)
{
    if (startsWith(bytes, kUtf8Mark))
        return std::string(bytes.substr(kUtf8Mark.size()));
    if (startsWith(bytes, kUtf16LeMark))
        return decodeUtf16(bytes.substr(kUtf16LeMark.size()), false);
    if (startsWith(bytes, kUtf16BeMark))
        return decodeUtf16(bytes.substr(kUtf16BeMark.size()), true);
    // Plain ASCII and empty input also land here and are returned unchanged.
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return decodeWindows1252(bytes);
}

bool readsAsWindows1252(std::string_view bytes)
{
    return !startsWith(bytes, kUtf8Mark) && !startsWith(bytes, kUtf16LeMark) &&
           !startsWith(bytes, kUtf16BeMark) && !isValidUtf8(bytes);
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // CR LF counts as one break, and a lone CR or LF each ends a line, so "a\n\nb" gives "a", "",
    // "b". The views point into text, which must outlive them.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no break after it; a final break adds no empty line.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace cfq
