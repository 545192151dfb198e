#include "base/Ipv4Text.h"

#include "base/TextTrim.h"
#include "base/WholeNumber.h"

namespace cfq {
namespace {

// Value taken for an address part that is no number: outside 0..255.
constexpr std::int32_t kNoAddressPart = 1000;

// Cuts `rest` at its first dot: the part before it goes to `part`, the rest
// after it stays, both without surrounding blanks. False when there is no dot.
bool takeAddressPart(std::string& rest, std::string& part)
{
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos)
        return false;
    part = trimBlanks(std::string_view(rest).substr(0, dot));
    rest = trimBlanks(std::string_view(rest).substr(dot + 1));
    return true;
}

} // namespace

bool isAddressByte(std::string_view part)
{
    const std::int32_t value = readInt32Or(part, kNoAddressPart);
    return value >= 0 && value <= 255;
}

bool splitIpv4Address(std::string_view text, std::string& a, std::string& b, std::string& c, std::string& d)
{
    std::string rest = trimBlanks(text);
    if (!takeAddressPart(rest, a) || !takeAddressPart(rest, b) || !takeAddressPart(rest, c))
        return false;
    d = rest;
    return isAddressByte(a) && isAddressByte(b) && isAddressByte(c) && isAddressByte(d);
}

std::optional<std::array<std::uint8_t, 4>> parseIpv4Address(const std::string& text)
{
    std::array<std::uint8_t, 4> address{};
    std::size_t position = 0;
    for (std::size_t part = 0; part < address.size(); ++part) {
        if (part > 0) {
            if (position >= text.size() || text[position] != '.')
                return std::nullopt;
            ++position;
        }
        unsigned value = 0;
        std::size_t digits = 0;
        while (position < text.size() && text[position] >= '0' && text[position] <= '9' && digits < 4) {
            value = value * 10 + static_cast<unsigned>(text[position] - '0');
            ++position;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return std::nullopt;
        address[part] = static_cast<std::uint8_t>(value);
    }
    if (position != text.size())
        return std::nullopt;
    return address;
}

} // namespace cfq
