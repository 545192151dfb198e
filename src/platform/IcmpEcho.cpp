/*
 * Builds and checks ICMP echo messages as byte strings whose 16-bit fields are big-endian, written
 * by appendWord and read by wordAt. buildEchoRequest writes a zero checksum, computes the checksum
 * over the whole message, then patches it in at offsets 2 and 3.
 */
#include "platform/IcmpEcho.h"

namespace cfq {
namespace {

constexpr std::uint8_t kEchoRequest = 8;
constexpr std::uint8_t kEchoReply = 0;
constexpr std::size_t kHeaderSize = 8;

void appendWord(std::string& bytes, std::uint16_t word)
{
    bytes.push_back(static_cast<char>(word >> 8));
    bytes.push_back(static_cast<char>(word & 0xFF));
}

std::uint16_t wordAt(const std::string& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[offset]) << 8) |
                                      static_cast<unsigned char>(bytes[offset + 1]));
}

} // namespace

std::uint16_t internetChecksum(const std::string& bytes)
{
    std::uint32_t sum = 0;
    // Sums big-endian 16-bit words, and an odd final byte is padded with a zero low byte: bytes 01
    // 02 03 add 0x0102 and 0x0300.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        sum += wordAt(bytes, i);
    if (bytes.size() % 2 != 0)
        sum += static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.back())) << 8;
    // Folds carries back in until the sum fits in 16 bits.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

std::string buildEchoRequest(std::uint16_t identifier, std::uint16_t sequence, const std::string& data)
{
    std::string message;
    message.push_back(static_cast<char>(kEchoRequest));
    message.push_back(0);
    appendWord(message, 0);
    appendWord(message, identifier);
    appendWord(message, sequence);
    message += data;
    const std::uint16_t checksum = internetChecksum(message);
    message[2] = static_cast<char>(checksum >> 8);
    message[3] = static_cast<char>(checksum & 0xFF);
    return message;
}

bool isEchoReply(const std::string& message, std::optional<std::uint16_t> identifier, std::uint16_t sequence)
{
    // The identifier sits at offset 4 and the sequence at offset 6, after type, code and checksum.
    if (message.size() < kHeaderSize || static_cast<unsigned char>(message[0]) != kEchoReply ||
        message[1] != 0)
        return false;
    return (!identifier || wordAt(message, 4) == *identifier) && wordAt(message, 6) == sequence;
}

} // namespace cfq
