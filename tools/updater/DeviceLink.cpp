/*
 * Carries the updater's requests to the device over a connected loopback socket and waits for
 * their replies. writeImage runs Begin, one Write per chunk and Finish through expectOk, then
 * optionally reads the region back. Each request goes through exchange, which numbers it and
 * resends it until a matching reply arrives. m_failure keeps the text of the last failure for the
 * caller.
 */
#include "DeviceLink.h"

#include <algorithm>

namespace cfqtools {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kAnswerTimeout{250};
// With 8 tries of 250 ms each, a request is given up after about 2 seconds without a matching
// reply.
constexpr int kTries = 8;

} // namespace

DeviceLink::DeviceLink(std::uint32_t deviceAddress, std::uint16_t port) : m_device{deviceAddress, port}
{
    // A failed connect is only recorded here; exchange reports it on the first request.
    m_connected = m_socket.connectLoopback(m_device);
}

std::optional<Reply> DeviceLink::exchange(Request request)
{
    if (!m_connected) {
        m_failure = "the device cannot be reached";
        return std::nullopt;
    }
    // The sequence rises once per request, not per try, so a reply to any try of this request is
    // accepted.
    request.sequence = ++m_sequence;
    const std::string datagram = encode(request);
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (!m_socket.send(datagram)) {
            m_failure = "the request cannot be sent";
            return std::nullopt;
        }
        // Answers to earlier tries of an older request may still arrive; the
        // try ends at its deadline whatever arrives meanwhile.
        const Clock::time_point deadline = Clock::now() + kAnswerTimeout;
        for (auto left = kAnswerTimeout; left.count() > 0;
             left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())) {
            const auto received = m_socket.receive(left);
            // A timeout ends this try, and the outer loop sends the request again.
            if (!received)
                break;
            auto reply = decodeReply(received->bytes);
            // Replies with another sequence or command are dropped, and the wait goes on until the
            // deadline.
            if (reply && reply->sequence == request.sequence && reply->command == request.command)
                return reply;
        }
    }
    m_failure = "the device does not answer";
    return std::nullopt;
}

bool DeviceLink::expectOk(Request request)
{
    const auto reply = exchange(std::move(request));
    if (!reply)
        return false;
    if (reply->answer != Answer::Ok) {
        // The answer is reported as its numeric value.
        m_failure =
            "the device refused a request (answer " + std::to_string(static_cast<int>(reply->answer)) + ")";
        return false;
    }
    return true;
}

bool DeviceLink::writeImage(std::uint32_t address, const std::string& bytes, bool readBack,
                            const Progress& progress)
{
    const auto size = static_cast<std::uint32_t>(bytes.size());
    // Begin announces the whole size. The Write requests carry a length of 0 because the device
    // uses the chunk's own size. An empty file sends only Begin and Finish.
    if (!expectOk({Command::Begin, 0, address, size, 0, {}}))
        return false;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kChunkSize) {
        // substr shortens the last chunk to the bytes that are left.
        const std::string chunk = bytes.substr(offset, kChunkSize);
        if (!expectOk({Command::Write, 0, address + static_cast<std::uint32_t>(offset), 0, 0, chunk}))
            return false;
        if (progress)
            progress(Stage::Writing, offset + chunk.size());
    }
    if (!expectOk({Command::Finish, 0, address, size, crc32(bytes), {}}))
        return false;
    // The read back runs only after Finish has succeeded.
    return !readBack || readBackMatches(address, bytes, progress);
}

bool DeviceLink::readBackMatches(std::uint32_t address, const std::string& bytes, const Progress& progress)
{
    for (std::size_t offset = 0; offset < bytes.size(); offset += kChunkSize) {
        const std::size_t length = std::min(kChunkSize, bytes.size() - offset);
        const auto reply = exchange({Command::Read,
                                     0,
                                     address + static_cast<std::uint32_t>(offset),
                                     static_cast<std::uint32_t>(length),
                                     0,
                                     {}});
        if (!reply)
            return false;
        // A refused Read counts as a mismatch as well.
        if (reply->answer != Answer::Ok || reply->data != bytes.substr(offset, length)) {
            m_failure = "read back differs from the file";
            return false;
        }
        if (progress)
            progress(Stage::ReadingBack, offset + length);
    }
    return true;
}

bool DeviceLink::goToApplication()
{
    return expectOk({Command::GoToApp, 0, 0, 0, 0, {}});
}

} // namespace cfqtools
