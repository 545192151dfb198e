#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cfq {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One character of a UTF-8 text: its code point and the number of bytes it
// takes. A byte that does not start a valid sequence is the replacement
// character, one byte long, with `valid` false.
struct Utf8Character
{
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

// Decodes the character starting at text[i] (i < text.size()).
Utf8Character decodeUtf8(std::string_view text, std::size_t i);

// The UTF-16 code units of a UTF-8 text: the "characters" that the device
// counts and stores, a character beyond U+FFFF as two. Every byte that does
// not belong to a valid sequence becomes one U+FFFD, so the variable editor's
// length check and the device images count a text alike.
std::u16string utf16Units(std::string_view utf8);
std::size_t utf16Length(std::string_view utf8);

// The value of a hexadecimal digit (0-9, A-F, a-f); -1 for any other character.
int hexDigitValue(char16_t c);

// The characters of a UTF-8 text, a byte that starts no valid sequence
// counted as one.
std::size_t characterCount(std::string_view text);

// The text up to its `count`th character; the whole text when it has no more.
std::string_view firstCharacters(std::string_view text, std::size_t count);

// Appends the UTF-8 bytes of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// Whether XML 1.0 allows the character in a document: tab, line feed,
// carriage return and everything from the blank on except U+FFFE and U+FFFF.
bool isXmlCharacter(char32_t c);

// Whether every character of the text is valid UTF-8 that XML 1.0 allows.
bool isXmlText(std::string_view text);

// The text with every byte that is no valid UTF-8 and every character that
// XML 1.0 forbids replaced by U+FFFD, so that any XML reader accepts it.
std::string xmlSafeText(std::string_view text);

} // namespace cfq
