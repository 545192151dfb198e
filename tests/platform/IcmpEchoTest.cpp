/*
 * Checks the echo message helpers byte by byte, then a real client against loopback. A request is
 * the 8-byte ICMP header followed by the data text. A reply is told from other messages by its
 * type, identifier, sequence and length. The client tests record reply sizes through the
 * recorder's callback.
 */
#include "platform/IcmpEcho.h"

#include "IcmpRecorder.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(EchoMessage, RequestCarriesTheDataAndAValidChecksum)
{
    const std::string request = buildEchoRequest(0x1234, 0, "127.0.0.1");
    ASSERT_EQ(request.size(), 8u + 9u);
    EXPECT_EQ(request.substr(0, 2), std::string("\x08\x00", 2));
    EXPECT_EQ(request.substr(4, 4), std::string("\x12\x34\x00\x00", 4));
    EXPECT_EQ(request.substr(8), "127.0.0.1");
    EXPECT_EQ(internetChecksum(request), 0) << "a message with its checksum sums to zero";
    // A fixed 20-byte input with a known sum checks the checksum on data other than a request.
    EXPECT_EQ(internetChecksum(std::string("\x45\x00\x00\x73\x00\x00\x40\x00\x40\x11\x00\x00\xc0\xa8\x00\x01"
                                           "\xc0\xa8\x00\xc7",
                                           20)),
              0xB861);
}

TEST(EchoMessage, ReplyMatchesOnlyItsOwnRequest)
{
    std::string reply = buildEchoRequest(0x1234, 0, "data");
    // Setting the type byte to 0 turns the request into an echo reply with the same identifier,
    // sequence and data.
    reply[0] = 0;
    EXPECT_TRUE(isEchoReply(reply, 0x1234, 0));
    EXPECT_TRUE(isEchoReply(reply, std::nullopt, 0)) << "the kernel matched the identifier already";
    EXPECT_FALSE(isEchoReply(reply, 0x1235, 0));
    EXPECT_FALSE(isEchoReply(reply, 0x1234, 1));
    EXPECT_FALSE(isEchoReply(buildEchoRequest(0x1234, 0, "data"), 0x1234, 0)) << "a request is no reply";
    // Seven bytes are shorter than the echo header, so they cannot be a reply.
    EXPECT_FALSE(isEchoReply(reply.substr(0, 7), 0x1234, 0));
}

TEST(IcmpEchoClient, LoopbackAnswersWithTheBytesOfItsReply)
{
    test::IcmpRecorder recorder;
    auto client = recorder.client();
    ASSERT_TRUE(client->setHost("127.0.0.1").ok());
    const Clock::time_point start = Clock::now();
    // Two answered pings must both end within 400 ms, which is less than the wait for a host that
    // never answers.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Status sent = client->ping("127.0.0.1", 0);
        // An ordinary user may be refused the ICMP socket (Linux's
        // ping_group_range, Wine's raw sockets): the system says no, the
        // client is not at fault.
        if (!sent.ok() && sent.error().find("cannot be opened") != std::string::npos)
            GTEST_SKIP() << "this system gives this user no ICMP: " << sent.error();
        ASSERT_TRUE(sent.ok()) << sent.error();
    }
    EXPECT_LT(Clock::now() - start, milliseconds(400));
    ASSERT_EQ(recorder.replies.size(), 2u);
    for (int bytes : recorder.replies)
        EXPECT_GE(bytes, 8 + 9) << "at least the echo header and the address text";
}

TEST(IcmpEchoClient, UnusableAddressesAreErrorsWithoutReplyEvent)
{
    test::IcmpRecorder recorder;
    auto client = recorder.client();
    EXPECT_FALSE(client->ping("127.0.0.1", 0).ok()) << "no host set yet";
    // Each address fails differently: an octet above 255, an empty octet, no text at all, and a
    // host name instead of a numeric address.
    for (const char* address : {"999.1.1.1", "192..2.205", "", "localhost"}) {
        const Status set = client->setHost(address);
        EXPECT_FALSE(set.ok()) << address;
        EXPECT_NE(set.error().find(address), std::string::npos) << set.error();
        EXPECT_FALSE(client->ping(address, 0).ok()) << address;
    }
    // A refused address never reaches the reply callback.
    EXPECT_TRUE(recorder.replies.empty());
}

} // namespace
} // namespace cfq
