/*
 * Decodes and encodes UTF-8 one character at a time. decodeUtf8 is the only reader: counting,
 * cutting, XML cleaning and UTF-16 conversion all step through a text by the length it returns,
 * which is at least one byte, so every loop ends.
 */
#include "base/Utf8.h"

namespace cfq {

Utf8Character decodeUtf8(std::string_view text, std::size_t i)
{
    // One byte long, so callers step past a bad byte and start again at the next.
    constexpr Utf8Character kInvalid = {kReplacementCharacter, 1, false};
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length. For é, bytes C3 A9, C3 masks to C0, so the length
    // is 2 and the value starts at 3; the continuation byte makes it (3 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return kInvalid;
    }
    // A sequence cut off by the end of the text is invalid, and only its lead byte is consumed.
    if (i + length > text.size())
        return kInvalid;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return kInvalid;
        value = (value << 6) | (next & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // The minimum refuses overlong forms: C0 80 decodes to 0 with length 2, and 0 is below 0x80.
    if (value < minimum || value > 0x10FFFF || surrogate)
        return kInvalid;
    return {value, length, true};
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += decodeUtf8(text, at).length)
        ++count;
    return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t taken = 0; taken < count && at < text.size(); ++taken)
        at += decodeUtf8(text, at).length;
    return text.substr(0, at);
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isXmlCharacter(char32_t c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

bool isXmlText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = decodeUtf8(text, i);
        if (!c.valid || !isXmlCharacter(c.codePoint))
            return false;
        i += c.length;
    }
    return true;
}

std::string xmlSafeText(std::string_view text)
{
    std::string out;
    // This is only a lower bound: each bad byte grows from one byte to the three bytes of U+FFFD.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = decodeUtf8(text, i);
        // An invalid byte decodes to U+FFFD, which isXmlCharacter accepts, so it is written as
        // that character.
        appendUtf8(out, isXmlCharacter(c.codePoint) ? c.codePoint : kReplacementCharacter);
        i += c.length;
    }
    return out;
}

std::u16string utf16Units(std::string_view utf8)
{
    std::u16string units;
    units.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Character decoded = decodeUtf8(utf8, i);
        if (decoded.codePoint < 0x10000) {
            units.push_back(static_cast<char16_t>(decoded.codePoint));
        } else {
            const char32_t offset = decoded.codePoint - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
        i += decoded.length;
    }
    return units;
}

std::size_t utf16Length(std::string_view utf8)
{
    return utf16Units(utf8).size();
}

int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace cfq
