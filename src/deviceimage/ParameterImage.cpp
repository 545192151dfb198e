/*
 * Builds the parameter image and the EtherCAT slave header from the parameter document's root.
 * buildParameterImage starts from resetImage, which sets the fixed numbers, the model's default
 * address, a fixed mask and an all-255 gateway. When the document is present, readParameters
 * overlays its settings through ParameterReader. The process-data load address is written next,
 * and the checksum last, because it sums every byte before it. readSlaveHeader reads its fields
 * from the same document, and siiConfigBytes turns the SII text into bytes through hexPair.
 */
#include "deviceimage/ParameterImage.h"

#include "base/Utf8.h"
#include "base/WholeNumber.h"
#include "deviceimage/DeviceMemory.h"
#include "files/Xml.h"
#include "model/ModelIdentity.h"
#include "params/ParameterDocumentNames.h"

#include <array>
#include <optional>
#include <string>

namespace cfq {
namespace {

using namespace device::bank1;

constexpr std::array<std::uint32_t, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr std::uint32_t kFallbackBaudRate = 9600;
constexpr std::int32_t kDefaultBaudIndex = 7;

constexpr const char* kDefaultSiiConfig = "800F00CC8813ff00000000800000";

using Octets = std::array<std::int32_t, 4>;

// Wraps the document root. Each getter falls back to a default when its child element is missing,
// so a partial document still yields a full image.
class ParameterReader
{
  public:
    explicit ParameterReader(pugi::xml_node root) : m_root(root) {}

    std::optional<std::string> text(const char* name) const { return xml::childText(m_root, name); }

    // A missing element gives the fallback directly; present text goes to readInt32Or with that
    // same fallback.
    std::int32_t number(const char* name, std::int32_t fallback) const
    {
        const auto value = text(name);
        return value ? readInt32Or(*value, fallback) : fallback;
    }

    // True only when the element exists and its text equals `set` exactly. A missing element is
    // always false.
    bool flag(const char* name, const char* set) const
    {
        return text(name) == std::optional<std::string>(set);
    }

    // Reads four elements named by octetElement from the stem and positions 1 to 4, each with its
    // own fallback.
    Octets octets(const char* stem, const Octets& fallbacks) const
    {
        Octets result{};
        for (std::size_t k = 0; k < result.size(); ++k)
            result[k] = number(parameter_doc::octetElement(stem, k + 1).c_str(), fallbacks[k]);
        return result;
    }

  private:
    pugi::xml_node m_root;
};

// Keeps only the low 8 bits of each number, so a document value of 300 is stored as 44.
void storeOctets(Bytes& image, std::size_t offset, const Octets& octets)
{
    for (std::size_t k = 0; k < octets.size(); ++k)
        image[offset + k] = static_cast<std::uint8_t>(octets[k]);
}

// The first `field - 1` characters, one byte each (the low 8 bits of the
// UTF-16 code); the rest of the field stays zero.
void storeName(Bytes& image, std::size_t offset, std::size_t field, const std::string& name)
{
    // The byte at field - 1 is never written, so on the zeroed reset image the name always stays
    // terminated. With a field of 32, a 40-character name keeps 31 characters.
    const std::u16string units = utf16Units(name);
    for (std::size_t k = 0; k < units.size() && k + 1 < field; ++k)
        image[offset + k] = static_cast<std::uint8_t>(units[k]);
}

Octets factoryAddress()
{
    Octets octets{};
    std::string_view text = model::kDefaultDeviceAddress;
    for (std::int32_t& octet : octets) {
        const std::size_t dot = text.find('.');
        octet = readInt32Or(text.substr(0, dot), 0);
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    }
    return octets;
}

// Each FixedNumber is stored little-endian at its own offset and width over a zero-filled image.
Bytes resetImage()
{
    Bytes image(device::kParameterImageSize, 0);
    for (const FixedNumber& number : kFixedNumbers)
        storeLittleEndian(&image[number.offset], number.value, number.width);
    storeOctets(image, kIpAddress, factoryAddress());
    storeOctets(image, kSubnetMask, {255, 255, 255, 0});
    storeOctets(image, kGateway, {255, 255, 255, 255});
    return image;
}

// Any index outside 0 to 7 falls back to 9600. Index 3 gives 9600, and index 7 gives 115200.
std::uint32_t baudRateOf(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= kBaudRates.size())
        return kFallbackBaudRate;
    return kBaudRates[static_cast<std::size_t>(index)];
}

void readParameters(Bytes& image, const ParameterReader& in)
{
    storeOctets(image, kIpAddress, in.octets(parameter_doc::kIpAddress, {192, 168, 0, 10}));
    storeOctets(image, kSubnetMask, in.octets(parameter_doc::kSubnetMask, {255, 255, 255, 0}));
    // The gateway is always read but kept only when the enable flag is "1". Otherwise all four
    // octets are 255, as after a reset.
    const Octets gateway = in.octets(parameter_doc::kGateway, {192, 168, 0, 1});
    storeOctets(image, kGateway,
                in.flag(parameter_doc::kEnableGateway, "1") ? gateway : Octets{255, 255, 255, 255});

    storeName(image, kSlaveName, kSlaveNameField, in.text(parameter_doc::kSlaveName).value_or("devicename1"));
    // A document value of "0" stores 1; anything else, or a missing element, stores 0.
    image[kSerialInterface] = in.flag(parameter_doc::kSerialInterface, "0") ? 1 : 0;
    // With no baud element, index 7 is used, which selects 115200.
    storeLittleEndian(&image[kBaudRate], baudRateOf(in.number(parameter_doc::kBaudRate, kDefaultBaudIndex)),
                      4);
    image[kParity] = static_cast<std::uint8_t>(in.number(parameter_doc::kParity, 0));
    const std::int32_t stopBits = in.number(parameter_doc::kStopBits, 0);
    // A document value of 1 is stored as 2. Every other value is stored as it stands, truncated to
    // a byte.
    image[kStopBits] = static_cast<std::uint8_t>(stopBits == 1 ? 2 : stopBits);

    // Bit 0 is the cable flag and bit 1 the WiFi flag, so both enabled give 3, stored in 2 bytes.
    const unsigned dhcp = (in.flag(parameter_doc::kDhcpCable, "1") ? 1u : 0u) |
                          (in.flag(parameter_doc::kDhcpWiFi, "1") ? 2u : 0u);
    storeLittleEndian(&image[kDhcpFlags], dhcp, 2);
    storeName(image, kDeviceName, kDeviceNameField, in.text(parameter_doc::kDeviceName).value_or(""));
    // Without the DNS flag, both DNS fields keep their reset contents.
    if (in.flag(parameter_doc::kEnableDns, "1")) {
        storeOctets(image, kSecondaryDns, in.octets(parameter_doc::kSecondaryDns, {8, 8, 4, 4}));
        storeOctets(image, kPrimaryDns, in.octets(parameter_doc::kPrimaryDns, {8, 8, 8, 8}));
    }
    // Copies the version's characters with no terminator added.
    const std::string_view version = model::kSoftwareVersion;
    std::copy(version.begin(), version.end(), image.begin() + kConfigurationVersion);
}

// A pair of one or two hexadecimal digits; nothing for any other pair.
std::optional<std::uint8_t> hexPair(std::u16string_view pair)
{
    if (pair.empty())
        return std::nullopt;
    // "ff" gives 255; a single "a" gives 10.
    int value = 0;
    for (char16_t c : pair) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace

// The checksum is computed only after the load address is written, because it covers that field
// too.
Bytes buildParameterImage(pugi::xml_node root, bool present)
{
    Bytes image = resetImage();
    if (present)
        readParameters(image, ParameterReader(root));
    storeLittleEndian(&image[kProcessDataAddress], device::kProcessDataBase, 4);
    storeLittleEndian(&image[kChecksum], parameterChecksum(image), 4);
    return image;
}

// An absent document gives an all-zero header, so the node address is 0 rather than the fallback
// 1.
SlaveHeader readSlaveHeader(pugi::xml_node root, bool present)
{
    SlaveHeader header;
    if (!present)
        return header;
    const ParameterReader in(root);
    // A missing element falls back to kDefaultSiiConfig.
    header.siiConfig = siiConfigBytes(in.text(parameter_doc::kEepromConfig).value_or(kDefaultSiiConfig));
    header.nodeAddress = static_cast<std::uint16_t>(in.number(parameter_doc::kNodeAddress, 1));
    header.clearData = in.flag(parameter_doc::kClearData, "1") ? 1 : 0;
    const auto revision = in.text(parameter_doc::kRevisionNumber);
    // The value is read as 64-bit and then narrowed, so 4294967296 becomes 0.
    header.revision = static_cast<std::uint32_t>(revision ? readInt64Or(*revision, 0) : 0);
    return header;
}

// Even empty text passes once through the loop; hexPair rejects the empty pair, so the result is
// empty. "0A1" gives 0x0A then 0x01.
Bytes siiConfigBytes(std::string_view text)
{
    const std::u16string units = utf16Units(text);
    std::u16string_view rest = units;
    Bytes bytes;
    do {
        const std::size_t take = rest.size() > 2 ? 2 : rest.size();
        if (const auto byte = hexPair(rest.substr(0, take)))
            bytes.push_back(*byte);
        rest.remove_prefix(take);
    } while (!rest.empty());
    return bytes;
}

// Stops before kChecksum so the checksum field never sums itself. The size test keeps a short
// image within bounds.
std::uint32_t parameterChecksum(const Bytes& image)
{
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < kChecksum && k < image.size(); ++k)
        sum += image[k];
    return sum;
}

} // namespace cfq
