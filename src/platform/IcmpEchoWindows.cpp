#include "base/Ipv4Text.h"
#include "platform/IcmpEcho.h"
#include "platform/WindowsText.h"

#include <cstring>
#include <vector>

// winsock2.h before windows.h, then the ICMP helper API of iphlpapi, in
// this order.
// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>
// clang-format on

namespace cfq {
namespace {

using Clock = std::chrono::steady_clock;

// The size of an ICMP header, counted into the reply's bytes as a socket
// on other systems counts it.
constexpr int kIcmpHeaderSize = 8;
// How long after its own time-out a request may take to complete before the
// handle is given up (the system completes it at the time-out).
constexpr std::chrono::seconds kCompletionGrace{2};

// The system's ICMP helper sends the request and matches the reply: it
// needs no administrator rights, unlike a raw socket. It chooses the
// identifier and sequence number itself.
class WindowsIcmpEchoClient final : public IcmpEchoClient
{
  public:
    WindowsIcmpEchoClient(ReplyHandler onReply, WaitHook whileWaiting)
        : m_onReply(std::move(onReply)), m_whileWaiting(std::move(whileWaiting))
    {
    }

    ~WindowsIcmpEchoClient() override { closeHelper(); }

    WindowsIcmpEchoClient(const WindowsIcmpEchoClient&) = delete;
    WindowsIcmpEchoClient& operator=(const WindowsIcmpEchoClient&) = delete;

    Status setHost(const std::string& address) override
    {
        m_host = parseIpv4Address(address);
        if (!m_host)
            return Status::failure("\"" + address + "\" is no IPv4 address");
        return {};
    }

    Status ping(const std::string& data, std::uint16_t /*sequence*/) override
    {
        if (!m_host)
            return Status::failure("No host set for the echo request");
        if (m_helper == INVALID_HANDLE_VALUE) {
            m_helper = IcmpCreateFile();
            if (m_helper == INVALID_HANDLE_VALUE)
                return Status::failure("ICMP handle cannot be opened: " + windows::lastErrorText());
        }
        const HANDLE completed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!completed)
            return Status::failure("Echo request not sent: " + windows::lastErrorText());

        // The reply, its data and room for the status the system keeps there.
        std::vector<unsigned char> replies(sizeof(ICMP_ECHO_REPLY) + data.size() + kPacketBufferSize);
        IPAddr host = 0;
        std::memcpy(&host, m_host->data(), sizeof host);
        const DWORD sent =
            IcmpSendEcho2(m_helper, completed, nullptr, nullptr, host, const_cast<char*>(data.data()),
                          static_cast<WORD>(data.size()), nullptr, replies.data(),
                          static_cast<DWORD>(replies.size()), static_cast<DWORD>(kReceiveTimeout.count()));
        if (sent == 0 && GetLastError() != ERROR_IO_PENDING) {
            const std::string why = windows::lastErrorText();
            CloseHandle(completed);
            return Status::failure("Echo request not sent: " + why);
        }
        const int bytes = sent != 0 || awaitCompletion(completed) ? replyBytes(replies) : 0;
        CloseHandle(completed);
        m_onReply(bytes);
        return {};
    }

  private:
    // Waits in 10 ms slices, letting the caller's windows work between them.
    // False when the system did not complete the request in time; the
    // handle is then closed, which ends the request, so the reply buffer is
    // no longer written.
    bool awaitCompletion(HANDLE completed)
    {
        const Clock::time_point deadline = Clock::now() + kReceiveTimeout + kCompletionGrace;
        const auto slice = static_cast<DWORD>(kWaitSlice.count());
        while (WaitForSingleObject(completed, slice) != WAIT_OBJECT_0) {
            if (Clock::now() >= deadline) {
                closeHelper();
                return false;
            }
            if (m_whileWaiting)
                m_whileWaiting();
        }
        return true;
    }

    static int replyBytes(std::vector<unsigned char>& replies)
    {
        if (IcmpParseReplies(replies.data(), static_cast<DWORD>(replies.size())) == 0)
            return 0;
        ICMP_ECHO_REPLY reply{};
        std::memcpy(&reply, replies.data(), sizeof reply);
        return reply.Status == IP_SUCCESS ? kIcmpHeaderSize + reply.DataSize : 0;
    }

    void closeHelper()
    {
        if (m_helper != INVALID_HANDLE_VALUE)
            IcmpCloseHandle(m_helper);
        m_helper = INVALID_HANDLE_VALUE;
    }

    ReplyHandler m_onReply;
    WaitHook m_whileWaiting;
    std::optional<std::array<std::uint8_t, 4>> m_host;
    HANDLE m_helper = INVALID_HANDLE_VALUE;
};

} // namespace

std::unique_ptr<IcmpEchoClient> makeIcmpEchoClient(IcmpEchoClient::ReplyHandler onReply,
                                                   IcmpEchoClient::WaitHook whileWaiting)
{
    return std::make_unique<WindowsIcmpEchoClient>(std::move(onReply), std::move(whileWaiting));
}

} // namespace cfq
