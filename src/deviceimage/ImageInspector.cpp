/*
 * Turns a device image back into a text listing and checks it for consistency; the image is either
 * the 2048-byte parameter image or a process-data image. Each entry point builds one Inspector
 * over the bytes. The Inspector reads little-endian numbers, resolves device addresses to image
 * offsets, collects the listing text and keeps only the first fault reported. The process-data
 * path lists the header, both entry tables and then both group lists, so the reported fault is the
 * earliest one in that order. Reads through number and bytesAt have no range check of their own,
 * so each entry point tests the image length before any listing starts.
 */
#include "deviceimage/ImageInspector.h"

#include "base/Utf8.h"
#include "deviceimage/DeviceMemory.h"
#include "deviceimage/DeviceTypes.h"
#include "deviceimage/ParameterImage.h"
#include "deviceimage/ProcessData.h"

#include <array>
#include <bit>
#include <cstdio>
#include <sstream>

namespace cfq {
namespace {

// Zero-padded upper-case hexadecimal with a 0x prefix. digits is only a minimum, so a wider value
// still prints in full: hex(0x80000, 3) gives 0x80000.
std::string hex(std::uint64_t value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// A text from the image between double quotes, safe to print on a terminal:
// control characters, bytes that are no UTF-8, the quote and the backslash
// are escaped, so a name cannot drive the terminal (set its title, move the
// cursor, clear the screen).
std::string quotedForTerminal(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        // decodeUtf8 reports how many bytes the character at i spans and whether they form valid
        // UTF-8; after each branch, i moves on by that length.
        const Utf8Character c = decodeUtf8(text, i);
        // C0 controls, DEL and the C1 range U+0080 to U+009F count as control characters. The C1
        // characters are valid UTF-8 and would otherwise pass through unchanged.
        const bool control = c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint < 0xA0);
        if (c.codePoint == '"' || c.codePoint == '\\') {
            out += '\\';
            out += static_cast<char>(c.codePoint);
        } else if (!c.valid || control) {
            // Every raw byte of the sequence is written as \xHH, so a lone 0x1B becomes \x1B and
            // an invalid multi-byte run keeps all its bytes visible.
            for (std::size_t k = 0; k < c.length; ++k) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[i + k]));
                out += escape;
            }
        } else {
            out.append(text.substr(i, c.length));
        }
        i += c.length;
    }
    return out + "\"";
}

// Two-digit hex pairs separated by single spaces, with no space before the first: {0x01, 0xAB}
// gives "01 AB", and a count of zero gives an empty text.
std::string hexBytes(const std::uint8_t* bytes, std::size_t count)
{
    std::string text;
    char pair[4];
    for (std::size_t k = 0; k < count; ++k) {
        std::snprintf(pair, sizeof pair, k == 0 ? "%02X" : " %02X", bytes[k]);
        text += pair;
    }
    return text;
}

// Reads numbers and strings of one image, writes the listing and keeps the
// first fault.
class Inspector
{
  public:
    // Holds a reference to the image, so an Inspector must not outlive the bytes it was built
    // over.
    explicit Inspector(const Bytes& image) : m_image(image) {}

    // Reads width bytes from offset, lowest byte first, with no range check. The bytes 0x34 0x12
    // at width 2 give 0x1234. The callers here pass widths of 1, 2 or 4, at offsets whose range
    // they have already checked.
    std::uint32_t number(std::size_t offset, std::size_t width) const
    {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < width; ++k)
            value |= static_cast<std::uint32_t>(m_image[offset + k]) << (8 * k);
        return value;
    }

    std::ostringstream& out() { return m_out; }

    // Keeps only the first fault and drops later ones, so the report names the earliest
    // inconsistency found.
    void fault(const std::string& text)
    {
        if (!m_fault)
            m_fault = text;
    }

    // The offset of `length` bytes at a device address, when they lie inside
    // the image.
    std::optional<std::size_t> locate(std::uint32_t address, std::size_t length) const
    {
        if (address < device::kProcessDataBase)
            return std::nullopt;
        const std::size_t offset = address - device::kProcessDataBase;
        if (offset > m_image.size() || length > m_image.size() - offset)
            return std::nullopt;
        return offset;
    }

    // The terminated string at a device address; a fault names `what` when
    // the address lies outside the image or the string has no terminator.
    std::string stringAt(std::uint32_t address, const std::string& what)
    {
        // Asking for one byte guarantees that the start lies inside the image; the loop then scans
        // forward to the first zero byte.
        const auto offset = locate(address, 1);
        if (!offset) {
            fault(what + ": address " + hex(address, 8) + " lies outside the image");
            return {};
        }
        std::string text;
        for (std::size_t k = *offset; k < m_image.size(); ++k) {
            if (m_image[k] == 0)
                return text;
            text += static_cast<char>(m_image[k]);
        }
        // When the image ends without a zero byte, the bytes read so far are still returned, so
        // the listing shows the partial text next to the fault.
        fault(what + ": the string at " + hex(address, 8) + " has no terminator");
        return text;
    }

    // Raw pointer into the image. Callers establish the range first, either through locate or
    // through the entry points' length test.
    const std::uint8_t* bytesAt(std::size_t offset) const { return &m_image[offset]; }

    // Copies the listing text out, so call it only once all listing output has been written.
    ImageReport report() const { return {m_out.str(), m_fault}; }

  private:
    const Bytes& m_image;
    std::ostringstream m_out;
    // Stays empty until the first fault; fault() never overwrites it.
    std::optional<std::string> m_fault;
};

// ---- bank1.bin ----

std::string octets(const Inspector& in, std::size_t offset)
{
    // The four bytes in storage order as a dotted quad: bytes C0 A8 00 01 give 192.168.0.1.
    std::string text;
    for (std::size_t k = 0; k < 4; ++k)
        text += (k == 0 ? "" : ".") + std::to_string(in.number(offset + k, 1));
    return text;
}

// Reads at most field bytes and stops early at a zero byte, so a full field without a terminator
// stays bounded. The text is then escaped for the terminal.
std::string fieldText(const Inspector& in, std::size_t offset, std::size_t field)
{
    std::string text;
    for (std::size_t k = 0; k < field && in.number(offset + k, 1) != 0; ++k)
        text += static_cast<char>(in.number(offset + k, 1));
    return quotedForTerminal(text);
}

// Lists the shared fixed numbers first, then each named field, and prefixes every line with the
// field's three-digit hex offset. Values are only shown here; the checksum is compared by the
// caller.
void listParameterFields(Inspector& in, std::ostream& out)
{
    using namespace device::bank1;
    const auto field = [&](std::size_t offset, const char* name, const std::string& value) {
        out << "  " << hex(offset, 3) << "  " << name << ": " << value << '\n';
    };
    for (const FixedNumber& fixed : kFixedNumbers)
        field(fixed.offset, "fixed number", std::to_string(in.number(fixed.offset, fixed.width)));
    field(kIpAddress, "IP address", octets(in, kIpAddress));
    field(kSubnetMask, "subnet mask", octets(in, kSubnetMask));
    field(kGateway, "gateway", octets(in, kGateway));
    field(kSlaveName, "EtherCAT slave name", fieldText(in, kSlaveName, kSlaveNameField));
    field(kSerialInterface, "serial interface (1 RS232, 0 RS485)",
          std::to_string(in.number(kSerialInterface, 1)));
    field(kBaudRate, "baud rate", std::to_string(in.number(kBaudRate, 4)));
    field(kParity, "parity", std::to_string(in.number(kParity, 1)));
    field(kStopBits, "stop bits", std::to_string(in.number(kStopBits, 1)));
    field(kDhcpFlags, "DHCP (1 cable, 2 WiFi)", std::to_string(in.number(kDhcpFlags, 2)));
    field(kDeviceName, "device name", fieldText(in, kDeviceName, kDeviceNameField));
    field(kSecondaryDns, "secondary DNS", octets(in, kSecondaryDns));
    field(kPrimaryDns, "primary DNS", octets(in, kPrimaryDns));
    field(kConfigurationVersion, "configuration version", fieldText(in, kConfigurationVersion, 16));
    field(kProcessDataAddress, "process-data image address", hex(in.number(kProcessDataAddress, 4), 8));
    field(kChecksum, "checksum", hex(in.number(kChecksum, 4), 8));
}

// ---- bank2.bin ----

std::string typeName(std::uint32_t code)
{
    // A code with no type name prints as its number, such as "type 200", because typeNameOf
    // returns an empty name for it.
    const std::string_view name = typeNameOf(static_cast<DataType>(code));
    return name.empty() ? "type " + std::to_string(code) : std::string(name);
}

// Formats an initial value by its type. Integers are read through number() at offset, a range the
// caller has already checked for length bytes. bytes points at that same place.
std::string valueText(DataType type, const std::uint8_t* bytes, std::size_t length, const Inspector& in,
                      std::size_t offset)
{
    switch (type) {
    case DataType::Bool:
    case DataType::UInt8:
    case DataType::UInt16:
    case DataType::UInt32:
        return std::to_string(in.number(offset, length));
    case DataType::Int8:
        return std::to_string(static_cast<std::int8_t>(in.number(offset, 1)));
    case DataType::Int16:
        return std::to_string(static_cast<std::int16_t>(in.number(offset, 2)));
    case DataType::Int32:
        return std::to_string(static_cast<std::int32_t>(in.number(offset, 4)));
    case DataType::Float32: {
        std::ostringstream text;
        // The four bytes are reinterpreted as an IEEE float rather than converted, so 0x3F800000
        // prints as 1.
        text << std::bit_cast<float>(in.number(offset, 4));
        return text.str();
    }
    case DataType::String: {
        // The whole field is copied and then cut at the first zero byte; a field with no zero byte
        // shows all length bytes.
        const std::string text(reinterpret_cast<const char*>(bytes), length);
        return quotedForTerminal(text.substr(0, text.find('\0')));
    }
    // Array, Unknown and any code not listed here show their raw bytes in hex.
    default:
        return hexBytes(bytes, length);
    }
}

// Prints every header field, then checks that the three stored table addresses equal the base plus
// the fixed layout offsets.
void listHeader(Inspector& in, std::ostream& out)
{
    using namespace device;
    out << "header\n"
        << "  SII configuration: " << hexBytes(in.bytesAt(0), kSiiConfigBytes) << '\n'
        << "  node address: " << in.number(kHeaderNodeAddress, 2) << '\n'
        << "  clear data: " << in.number(kHeaderClearData, 1) << '\n'
        << "  group table address: " << hex(in.number(kHeaderGroupTableAddress, 4), 8) << '\n'
        << "  revision: " << in.number(kHeaderRevision, 4) << '\n'
        << "  slave-to-master entries: " << in.number(kHeaderSlaveToMasterCount, 2) << '\n'
        << "  master-to-slave entries: " << in.number(kHeaderMasterToSlaveCount, 2) << '\n'
        << "  slave-to-master table address: " << hex(in.number(kHeaderSlaveToMasterTable, 4), 8) << '\n'
        << "  master-to-slave table address: " << hex(in.number(kHeaderMasterToSlaveTable, 4), 8) << '\n';
    // Pairs each header field with its expected offset; the group table, for example, must be at
    // 0x80000 + 0x4028 = 0x84028.
    const std::array<std::pair<std::uint32_t, std::uint32_t>, 3> addresses = {
        {{kHeaderGroupTableAddress, kGroupTableOffset},
         {kHeaderSlaveToMasterTable, kSlaveToMasterTableOffset},
         {kHeaderMasterToSlaveTable, kMasterToSlaveTableOffset}}};
    for (const auto& [field, offset] : addresses) {
        if (in.number(field, 4) != kProcessDataBase + offset)
            in.fault("header: the address at offset " + std::to_string(field) + " is " +
                     hex(in.number(field, 4), 8) + ", not " + hex(kProcessDataBase + offset, 8));
    }
}

// An unused slot is all zero except for its four group-index bytes, which must be 0xFF; any other
// pattern counts as in use.
bool isUnusedEntry(const Inspector& in, std::size_t offset)
{
    for (std::uint32_t k = 0; k < device::kEntrySize; ++k) {
        const bool groupByte = k >= device::kEntryGroupIndex && k < device::kEntryGroupIndex + 4;
        if (in.number(offset + k, 1) != (groupByte ? 0xFFu : 0u))
            return false;
    }
    return true;
}

// Writes one entry on one line. It records a fault for a name whose stored length differs, a group
// index beyond the direction's group count, a length that does not fit a fixed-size type, or an
// initial value outside the image.
void listEntry(Inspector& in, std::ostream& out, std::size_t offset, const std::string& where,
               std::uint32_t groupCount)
{
    using namespace device;
    const std::uint32_t code = in.number(offset + kEntryDataType, 1);
    const std::uint32_t length = in.number(offset + kEntryLength, 1);
    const std::uint32_t group = in.number(offset + kEntryGroupIndex, 4);
    // stringAt faults and returns an empty text when the address is outside the image. The length
    // check that follows may then find a second mismatch, which fault() discards.
    const std::string name = in.stringAt(in.number(offset + kEntryNameAddress, 4), where + " name");
    if (name.size() != in.number(offset + kEntryNameLength, 4))
        in.fault(where + ": name length " + std::to_string(in.number(offset + kEntryNameLength, 4)) +
                 " but the name has " + std::to_string(name.size()) + " bytes");
    // kNoGroup exempts an entry from the count check. Groups are numbered from 0, so group 3 with
    // 3 groups is a fault.
    if (group != kNoGroup && group >= groupCount)
        in.fault(where + ": group " + std::to_string(group) + " of " + std::to_string(groupCount) +
                 " groups");
    out << "  " << where << " " << quotedForTerminal(name) << " " << typeName(code) << " length " << length
        << " access " << in.number(offset + kEntryAccess, 1) << " position "
        << in.number(offset + kEntryPosition, 4) << " bit " << in.number(offset + kEntryBitAddress, 1)
        << " subindex " << in.number(offset + kEntrySubindex, 4) << " group "
        << (group == kNoGroup ? std::string("none") : std::to_string(group));
    const std::uint8_t fixedSize = fixedSizeOf(static_cast<DataType>(code));
    // A fixed-size type with the wrong length, such as UInt16 with length 3, ends the line without
    // its initial value, because valueText reads as many bytes as the type holds. Types of size 0
    // take any length.
    if (fixedSize != 0 && length != fixedSize) {
        in.fault(where + ": length " + std::to_string(length) + " for " + typeName(code));
        out << '\n';
        return;
    }
    const std::uint32_t valueAddress = in.number(offset + kEntryInitValueAddress, 4);
    // Address 0 means the entry has no initial value; any other address must hold all length bytes
    // inside the image.
    if (valueAddress != 0) {
        if (const auto at = in.locate(valueAddress, length))
            out << " init " << valueText(static_cast<DataType>(code), in.bytesAt(*at), length, in, *at);
        else
            in.fault(where + ": initial value at " + hex(valueAddress, 8) + " (" + std::to_string(length) +
                     " bytes) lies outside the image");
    }
    out << '\n';
}

// Lists the entries below the header count and requires every slot from the count onwards to be
// unused.
void listTable(Inspector& in, std::ostream& out, const char* direction, std::uint32_t tableOffset,
               std::uint32_t countField, std::uint32_t groupCount)
{
    using namespace device;
    const std::uint32_t count = in.number(countField, 2);
    out << direction << " entries (" << count << ")\n";
    if (count > kEntriesPerDirection)
        in.fault(std::string(direction) + ": " + std::to_string(count) + " entries, at most " +
                 std::to_string(kEntriesPerDirection));
    // All 256 slots are visited. A count above 256, already reported, lists every slot.
    for (std::uint32_t k = 0; k < kEntriesPerDirection; ++k) {
        const std::size_t offset = tableOffset + k * kEntrySize;
        const std::string where = std::string(direction) + " entry " + std::to_string(k);
        if (k < count)
            listEntry(in, out, offset, where, groupCount);
        else if (!isUnusedEntry(in, offset))
            in.fault(where + " is in use beyond the count of " + std::to_string(count));
    }
}

// Each group slot holds a 4-byte name address. Slots below the count must point at a terminated
// string, and slots from the count onwards must hold 0.
void listGroups(Inspector& in, std::ostream& out, const char* direction, std::uint32_t slots,
                std::uint32_t count)
{
    using namespace device;
    out << direction << " groups (" << count << ")\n";
    if (count > kGroupsPerDirection)
        in.fault(std::string(direction) + ": " + std::to_string(count) + " groups, at most " +
                 std::to_string(kGroupsPerDirection));
    for (std::uint32_t k = 0; k < kGroupsPerDirection; ++k) {
        const std::uint32_t address = in.number(slots + 4 * k, 4);
        const std::string where = std::string(direction) + " group " + std::to_string(k);
        if (k < count)
            out << "  " << k << " " << quotedForTerminal(in.stringAt(address, where)) << "\n";
        else if (address != 0)
            in.fault(where + " has an address beyond the count of " + std::to_string(count));
    }
}

} // namespace

ImageReport inspectParameterImage(const Bytes& image)
{
    Inspector in(image);
    // Only an image of exactly 2048 bytes is listed; any other size gives the fault and an empty
    // listing.
    if (image.size() != device::kParameterImageSize) {
        in.fault("a parameter image has " + std::to_string(device::kParameterImageSize) + " bytes, not " +
                 std::to_string(image.size()));
        return in.report();
    }
    in.out() << device::kParameterImageFile << " (" << image.size() << " bytes)\n";
    listParameterFields(in, in.out());
    const std::uint32_t stored = in.number(device::bank1::kChecksum, 4);
    // The stored value at the checksum offset is compared with parameterChecksum computed over the
    // same bytes.
    if (stored != parameterChecksum(image))
        in.fault("checksum " + hex(stored, 8) + " does not match the sum " +
                 hex(parameterChecksum(image), 8));
    return in.report();
}

ImageReport inspectProcessDataImage(const Bytes& image)
{
    using namespace device;
    Inspector in(image);
    // The header and tables are read without range checks, so a shorter image is rejected before
    // anything is listed.
    if (image.size() < kFixedProcessDataSize) {
        in.fault("a process-data image has at least " + std::to_string(kFixedProcessDataSize) +
                 " bytes, not " + std::to_string(image.size()));
        return in.report();
    }
    std::ostream& out = in.out();
    out << kProcessDataImageFile << " (" << image.size() << " bytes)\n";
    listHeader(in, out);
    // The group counts are read first because listTable checks each entry's group index against
    // the count for its direction.
    const std::uint32_t inGroups = in.number(kGroupCountsOffset, 1);
    const std::uint32_t outGroups = in.number(kGroupCountsOffset + 1, 1);
    listTable(in, out, "slave-to-master", kSlaveToMasterTableOffset, kHeaderSlaveToMasterCount, inGroups);
    listTable(in, out, "master-to-slave", kMasterToSlaveTableOffset, kHeaderMasterToSlaveCount, outGroups);
    listGroups(in, out, "slave-to-master", kGroupTableOffset, inGroups);
    listGroups(in, out, "master-to-slave", kGroupTableOffset + kGroupsPerDirection * 4, outGroups);
    // The byte just after the group table is the layout's one-byte empty string and must be zero.
    if (image[kEmptyStringOffset] != 0)
        in.fault("the empty string at " + hex(kProcessDataBase + kEmptyStringOffset, 8) + " is not empty");
    return in.report();
}

ImageReport inspectImage(const Bytes& image)
{
    // Size decides first: exactly 2048 bytes is taken as a parameter image. That size is below the
    // smallest process-data image, so the two cases cannot overlap.
    if (image.size() == device::kParameterImageSize)
        return inspectParameterImage(image);
    // A process-data image names its own group table in its header.
    if (image.size() >= device::kFixedProcessDataSize &&
        Inspector(image).number(device::kHeaderGroupTableAddress, 4) ==
            device::kProcessDataBase + device::kGroupTableOffset)
        return inspectProcessDataImage(image);
    // Neither size nor header fits, so the result is a fault with an empty listing.
    return {{}, "not a device image: " + std::to_string(image.size()) + " bytes"};
}

} // namespace cfq
