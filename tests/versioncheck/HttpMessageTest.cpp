/*
 * Tests the HTTP text of the version check: the exact request versionCheckRequest builds, which
 * replies httpReplyBody takes a body from, and when httpReplyComplete judges a reply fully
 * received. The body cases form a parameter table printed by their names.
 */
#include "versioncheck/HttpMessage.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

TEST(VersionCheckRequest, IsAnHttp10GetWithTheExpectedHeadersAndNoCookies)
{
    // The request is a single HTTP/1.0 GET with CRLF line ends, three fixed headers and a blank
    // line, and no Cookie header. The product name goes in the query string.
    EXPECT_EQ(versionCheckRequest("www.host.example", "CFQ4410"),
              "GET /home/download/GetversionSW.asp?nomesw=CFQ4410 HTTP/1.0\r\n"
              "Host: www.host.example\r\n"
              "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
              "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
              "\r\n");
}

struct ReplyCase
{
    const char* name;
    const char* reply;
    std::optional<std::string> body;
};

// Printing only the name keeps raw reply text with line breaks out of gtest's output.
void PrintTo(const ReplyCase& reply, std::ostream* out)
{
    *out << reply.name;
}

class HttpReplyBody : public testing::TestWithParam<ReplyCase>
{
};

TEST_P(HttpReplyBody, GivesTheBodyOfASuccessOnly)
{
    EXPECT_EQ(httpReplyBody(GetParam().reply), GetParam().body);
}

std::string describe(const ReplyCase& c)
{
    return c.name;
}

// Only a 2xx status with ended headers gives a body, and a 204 gives an empty one. Bare LF line
// ends are accepted, and the Content-Length name matches in any case. A length of 4 cuts "1.002"
// to "1.00", and a body shorter than its length gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, HttpReplyBody,
    testing::Values(
        ReplyCase{"Success", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\nVER. 1.002\r\n",
                  "VER. 1.002\r\n"},
        ReplyCase{"BareLineFeeds", "HTTP/1.0 200 OK\nServer: x\n\nVER. 1.002", "VER. 1.002"},
        ReplyCase{"EmptyBody", "HTTP/1.0 204 No Content\r\n\r\n", ""},
        ReplyCase{"BodyCutAtItsLength", "HTTP/1.0 200 OK\r\ncontent-length: 4\r\n\r\n1.002", "1.00"},
        ReplyCase{"BodyShorterThanItsLength", "HTTP/1.0 200 OK\r\nContent-Length: 40\r\n\r\nVER. 1.002",
                  std::nullopt},
        ReplyCase{"NotFound", "HTTP/1.1 404 Not Found\r\n\r\nVER. 1.002", std::nullopt},
        ReplyCase{"Redirect", "HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n", std::nullopt},
        ReplyCase{"ServerError", "HTTP/1.0 500 Internal Server Error\r\n\r\n", std::nullopt},
        ReplyCase{"NoHttpReply", "VER. 1.002\r\n\r\n", std::nullopt},
        ReplyCase{"HeadersNotEnded", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n", std::nullopt},
        ReplyCase{"StatusNoNumber", "HTTP/1.0 2x0 OK\r\n\r\nVER. 1.002", std::nullopt}),
    cfq::test::DescribedCase());

TEST(HttpReplyComplete, NeedsTheHeadersAndTheWholeBodyOfAGivenLength)
{
    // Headers that have not ended cannot be complete.
    EXPECT_FALSE(httpReplyComplete("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n"));
    // "VER. 1.00" is 9 bytes, one short of the 10 declared; the next line's 10 bytes complete the
    // reply.
    EXPECT_FALSE(httpReplyComplete("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nVER. 1.00"));
    EXPECT_TRUE(httpReplyComplete("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nVER. 1.002"));
    // Without a length the reply ends when the server closes the connection.
    EXPECT_FALSE(httpReplyComplete("HTTP/1.0 200 OK\r\n\r\nVER. 1.002"));
}

} // namespace
} // namespace cfq
