/*
 * Runs the ICMP echo client inside a fresh network namespace, where sysctls can be set without
 * touching the host. One case makes loopback ignore echo requests. The others set the ping group
 * range, which decides the kind of socket opened. Each body returns an empty string on success, or
 * its joined failure texts, and the namespace runner carries that text back. A run the system
 * refuses to set up is skipped rather than failed.
 */
#include "IcmpRecorder.h"
#include "NetworkNamespace.h"
#include "platform/IcmpEcho.h"
#include "platform/IcmpSocketPosix.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <unistd.h>

// The Linux client in network namespaces of its own: a host that ignores
// echo requests, and both kinds of ICMP socket.
namespace cfq {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Recorder = test::IcmpRecorder;

// Why this system gives no ICMP socket, or nothing when it does.
std::optional<std::string> icmpUnavailable()
{
    // Opens a socket only to learn whether one can be had, and closes its descriptor at once.
    Result<IcmpSocket> opened = openIcmpSocket();
    if (!opened)
        return opened.error();
    ::close(opened.value().descriptor);
    return std::nullopt;
}

// Gives the failure text only when the condition fails, so joined checks read as an empty string
// when all of them hold.
std::string check(bool holds, const std::string& what)
{
    return holds ? std::string() : what;
}

TEST(IcmpEchoClient, HostThatIgnoresEchoRequestsGivesZeroBytesAfterTheTimeOut)
{
    const test::NamespaceRun run = test::runInNetworkNamespace({{"net/ipv4/icmp_echo_ignore_all", "1"}}, [] {
        // Inside the namespace a missing ICMP socket comes back as a failure text, which fails the
        // test rather than skipping it.
        if (const auto reason = icmpUnavailable())
            return "no ICMP socket: " + *reason;
        Recorder recorder;
        auto client = recorder.client();
        if (!client->setHost("127.0.0.1").ok())
            return std::string("host refused");
        const Clock::time_point start = Clock::now();
        if (!client->ping("127.0.0.1", 0).ok())
            return std::string("ping failed");
        // With echo requests ignored, the wait runs to the client's time-out, so one reply event
        // of 0 bytes is expected after roughly 400 ms. At least 20 hook calls means the hook ran
        // about every 20 ms or more often.
        const auto waited = Clock::now() - start;
        return check(recorder.replies == std::vector<int>{0}, "expected one reply event of 0 bytes") +
               check(waited >= milliseconds(390) && waited < milliseconds(600), "expected a wait of 400 ms") +
               check(recorder.waits >= 20,
                     "the wait hook ran only " + std::to_string(recorder.waits) + " times");
    });
    if (!run.permitted)
        GTEST_SKIP() << run.message;
    EXPECT_EQ(run.message, "");
}

struct SocketKindCase
{
    bool groupAllowed;
    IcmpSocket::Kind expected;
};

class IcmpSocketKind : public testing::TestWithParam<SocketKindCase>
{
};

TEST_P(IcmpSocketKind, FollowsThePingGroupRangeAndBothKindsGetReplies)
{
    const std::string gid = std::to_string(::getgid());
    // A range from the current group to itself allows datagram ICMP sockets. "1 0" has its lower
    // bound above its upper, so no group may open one, and the opener must fall back to a raw
    // socket.
    const std::string range = GetParam().groupAllowed ? gid + " " + gid : "1 0";
    const IcmpSocket::Kind expected = GetParam().expected;
    const test::NamespaceRun run =
        test::runInNetworkNamespace({{"net/ipv4/ping_group_range", range}}, [expected] {
            Result<IcmpSocket> opened = openIcmpSocket();
            if (!opened)
                return "no ICMP socket: " + opened.error();
            ::close(opened.value().descriptor);
            // The kind is read from the returned value, which stays valid after the descriptor is
            // closed.
            if (opened.value().kind != expected)
                return std::string("the other kind of socket was opened");
            Recorder recorder;
            auto client = recorder.client();
            const bool pinged = client->setHost("127.0.0.1").ok() && client->ping("127.0.0.1", 0).ok();
            return check(pinged && recorder.replies.size() == 1 && recorder.replies[0] > 0,
                         "loopback did not answer");
        });
    if (!run.permitted)
        GTEST_SKIP() << run.message;
    EXPECT_EQ(run.message, "");
}

// Labels each case for the instantiated test names.
std::string describe(const SocketKindCase& c)
{
    return c.groupAllowed ? "ping group allowed" : "ping group not allowed";
}

INSTANTIATE_TEST_SUITE_P(Table, IcmpSocketKind,
                         testing::Values(SocketKindCase{true, IcmpSocket::Kind::Datagram},
                                         SocketKindCase{false, IcmpSocket::Kind::Raw}),
                         cfq::test::DescribedCase());

} // namespace
} // namespace cfq
