/*
 * Trims and compares text byte by byte. Each trimming function runs through one template that
 * takes the test for the bytes to drop, and the case helpers change only a to z, so the bytes of
 * UTF-8 sequences pass unchanged.
 */
#include "base/TextTrim.h"

#include <algorithm>

namespace cfq {
namespace {

template <typename Drop> std::string_view trimWith(std::string_view text, Drop drop)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The cast keeps bytes from 0x80 up above 0x20, so a signed char never looks like a control
    // character and UTF-8 sequences are never cut.
    while (begin < end && drop(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && drop(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

bool isBlankOrControl(unsigned char c)
{
    return c <= 0x20;
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string trimControl(std::string_view text)
{
    return std::string(trimmedOfControl(text));
}

std::string_view trimmedOfControl(std::string_view text)
{
    return trimWith(text, isBlankOrControl);
}

std::string trimBlanks(std::string_view text)
{
    return std::string(trimWith(text, [](unsigned char c) { return c == ' '; }));
}

std::string asciiUpper(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upper);
    return result;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The size test comes first because std::equal with three iterators reads as many characters
    // of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

} // namespace cfq
