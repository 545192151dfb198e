/*
 * Reads whole numbers from text, in decimal or hexadecimal. parse splits the common form into
 * sign, base and magnitude and refuses a magnitude above the limit the caller chooses. readInt32
 * and readInt64 then hold decimal values to the signed range and wrap hexadecimal ones to their
 * bit width.
 */
#include "base/WholeNumber.h"

#include <limits>

namespace cfq {
namespace {

struct Parsed
{
    bool negative = false;
    bool hex = false;
    std::uint64_t magnitude = 0;
};

int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the common form; the magnitude is refused once it passes the given
// limit so that the caller can apply its own range.
std::optional<Parsed> parse(std::string_view text, std::uint64_t limit)
{
    std::size_t i = 0;
    // Only blanks are skipped, and only before the sign; a trailing blank fails as a non-digit.
    while (i < text.size() && text[i] == ' ')
        ++i;
    Parsed result;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        result.hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        result.hex = true;
        i += 2;
    }
    // Refuses text with no digits, such as "", "-" or "$".
    if (i == text.size())
        return std::nullopt;
    const std::uint64_t base = result.hex ? 16 : 10;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], result.hex);
        if (digit < 0)
            return std::nullopt;
        // The check comes before the multiplication, so the magnitude never wraps. With limit
        // 4294967295, 429496729 followed by 6 is refused because (4294967295 - 6) / 10 is
        // 429496728; a final 5 is accepted.
        if (result.magnitude > (limit - static_cast<std::uint64_t>(digit)) / base)
            return std::nullopt;
        result.magnitude = result.magnitude * base + static_cast<std::uint64_t>(digit);
    }
    return result;
}

} // namespace

std::optional<std::int32_t> readInt32(std::string_view text)
{
    const auto parsed = parse(text, std::numeric_limits<std::uint32_t>::max());
    if (!parsed)
        return std::nullopt;
    if (parsed->hex) {
        const auto bits = static_cast<std::uint32_t>(parsed->magnitude);
        const auto value = static_cast<std::int32_t>(bits);
        // The negation wraps in 32 bits, so "-$1" gives 0xFFFFFFFF, read as -1.
        return parsed->negative ? static_cast<std::int32_t>(0u - bits) : value;
    }
    const std::uint64_t maxPositive = std::numeric_limits<std::int32_t>::max();
    if (parsed->negative) {
        // The negative range reaches one further, so "-2147483648" passes and is negated through
        // 64 bits.
        if (parsed->magnitude > maxPositive + 1)
            return std::nullopt;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(parsed->magnitude));
    }
    if (parsed->magnitude > maxPositive)
        return std::nullopt;
    return static_cast<std::int32_t>(parsed->magnitude);
}

std::optional<std::int64_t> readInt64(std::string_view text)
{
    const auto parsed = parse(text, std::numeric_limits<std::uint64_t>::max());
    if (!parsed)
        return std::nullopt;
    if (parsed->hex) {
        const std::uint64_t bits = parsed->negative ? 0u - parsed->magnitude : parsed->magnitude;
        return static_cast<std::int64_t>(bits);
    }
    const std::uint64_t maxPositive = std::numeric_limits<std::int64_t>::max();
    if (parsed->negative) {
        if (parsed->magnitude > maxPositive + 1)
            return std::nullopt;
        return static_cast<std::int64_t>(0u - parsed->magnitude);
    }
    if (parsed->magnitude > maxPositive)
        return std::nullopt;
    return static_cast<std::int64_t>(parsed->magnitude);
}

} // namespace cfq
