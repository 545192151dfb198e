#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// IPv4 addresses as text: what the user types into the address fields and
// what the configurator sends echo requests to.
namespace cfq {

// Whether a part of an address typed by the user is a byte: a whole number
// (read as every number the user types) from 0 to 255.
bool isAddressByte(std::string_view part);

// Splits a dotted IPv4 address into its four parts, blanks around each part
// removed (the fourth part keeps any further dots). True when all four parts
// are bytes. On false the parts already found stay set.
bool splitIpv4Address(std::string_view text, std::string& a, std::string& b, std::string& c, std::string& d);

// The four bytes of a dotted IPv4 address of four decimal parts from 0 to
// 255 (leading zeros allowed), as a host is addressed on the network;
// nothing for any other text.
std::optional<std::array<std::uint8_t, 4>> parseIpv4Address(const std::string& text);

} // namespace cfq
