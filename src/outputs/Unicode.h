#pragma once

#include "platform/Utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace cfq::outputs {

// The UTF-16 code units of a UTF-8 text: the "characters" that the device
// images count when they cut a name or store one byte per character. A byte
// that does not belong to a valid UTF-8 sequence becomes U+FFFD.
std::u16string utf16Units(std::string_view utf8);

// The value of a hexadecimal digit (0-9, A-F, a-f); -1 for any other character.
int hexDigitValue(char16_t c);

} // namespace cfq::outputs
