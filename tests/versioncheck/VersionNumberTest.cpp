/*
 * Tests how a version is read from the server's reply. replyReportsNewerVersion must be true only
 * for versions above 1.001, the program's own version. versionNumber reads "X.YYY" after an
 * optional prefix as X times 1000 plus YYY, and gives -1 for text of any other form.
 */
#include "versioncheck/VersionNumber.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

struct ReplyCase
{
    const char* reply;
    bool newer;
};

// The reply is printed quoted and escaped, so blanks and line breaks show up in failure output.
void PrintTo(const ReplyCase& reply, std::ostream* out)
{
    *out << testing::PrintToString(std::string(reply.reply));
}

class ReplyHandling : public testing::TestWithParam<ReplyCase>
{
};

TEST_P(ReplyHandling, ReportsOnlyAHigherVersionThanTheOwn)
{
    EXPECT_EQ(replyReportsNewerVersion(GetParam().reply), GetParam().newer) << '"' << GetParam().reply << '"';
}

std::string describe(const ReplyCase& c)
{
    return c.reply;
}

// The prefix is optional and its case is ignored, blank lines and whitespace around the version
// are skipped, and anything short of three decimal digits after the point, or an empty reply, is
// not newer.
INSTANTIATE_TEST_SUITE_P(Table, ReplyHandling,
                         testing::Values(ReplyCase{"VER. 1.002", true}, ReplyCase{"VER. 1.001", false},
                                         ReplyCase{"VER. 0.999", false}, ReplyCase{"VER. 0.000", false},
                                         ReplyCase{"ver. 1.002", true}, ReplyCase{"1.002", true},
                                         ReplyCase{"VER. 2.000", true}, ReplyCase{"VER. 1.00", false},
                                         ReplyCase{"VER. 1.0a2", false}, ReplyCase{"VER. a.bcd", false},
                                         ReplyCase{"\r\n\r\nVER. 1.002\r\n\r\n", true},
                                         ReplyCase{" \t VER. 0.000 \n", false}, ReplyCase{"", false},
                                         ReplyCase{"\r\n \r\n", false},
                                         ReplyCase{"<html>Not Found</html>", false}),
                         cfq::test::DescribedCase());

TEST(versionNumber, JoinsTheDigitsAroundThePoint)
{
    // 1 × 1000 + 2 = 1002.
    EXPECT_EQ(versionNumber("VER. 1.002"), 1002);
    EXPECT_EQ(versionNumber("1.001"), 1001);
    EXPECT_EQ(versionNumber("VER.   0.999  "), 999);
    // Only the first blank separates the prefix.
    EXPECT_EQ(versionNumber("A B 1.002"), -1);
    // Two digits after the point are too few, so the result is -1.
    EXPECT_EQ(versionNumber("1.0"), -1);
    EXPECT_EQ(versionNumber(""), -1);
}

TEST(versionNumber, CountsCharactersNotBytes)
{
    // The second character is skipped whatever it is, also when it takes
    // two bytes.
    EXPECT_EQ(versionNumber("1\xC3\xA9"
                            "002"),
              1002);
    // A two-byte first character is not a digit, so no version is read.
    EXPECT_EQ(versionNumber("\xC3\xA9.002"), -1);
}

} // namespace
} // namespace cfq
