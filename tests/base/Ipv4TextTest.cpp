/*
 * Table tests of the two IPv4 text readers: parseIpv4Address must accept exactly four decimal
 * octets and nothing else, while splitIpv4Address trims blanks, hands out the four parts as text
 * and reports whether each part is a byte.
 */
#include "base/Ipv4Text.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <string>

namespace cfq {
namespace {

// One row of the strict parser's table; an empty expected value means the text must be refused.
struct AddressCase
{
    const char* text;
    std::optional<std::array<std::uint8_t, 4>> expected;
};

class ParseIpv4Address : public testing::TestWithParam<AddressCase>
{
};

TEST_P(ParseIpv4Address, TakesFourDecimalOctetsOnly)
{
    EXPECT_EQ(parseIpv4Address(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

using Octets = std::array<std::uint8_t, 4>;
std::string describe(const AddressCase& c)
{
    return c.text;
}

// Leading zeros pass while an octet has at most three digits ("002" reads 2, "0001" fails); values
// above 255, missing or extra parts, surrounding blanks, signs, letters and hex prefixes are all
// refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIpv4Address,
    testing::Values(AddressCase{"127.0.0.1", Octets{127, 0, 0, 1}},
                    AddressCase{"0.0.0.0", Octets{0, 0, 0, 0}},
                    AddressCase{"255.255.255.255", Octets{255, 255, 255, 255}},
                    AddressCase{"192.168.002.205", Octets{192, 168, 2, 205}},
                    AddressCase{"999.1.1.1", std::nullopt}, AddressCase{"256.1.1.1", std::nullopt},
                    AddressCase{"1..1.1", std::nullopt}, AddressCase{"1.1.1.", std::nullopt},
                    AddressCase{"1.2.3", std::nullopt}, AddressCase{"1.2.3.4.5", std::nullopt},
                    AddressCase{"", std::nullopt}, AddressCase{" 1.2.3.4", std::nullopt},
                    AddressCase{"1.2.3.4 ", std::nullopt}, AddressCase{"0001.2.3.4", std::nullopt},
                    AddressCase{"-1.2.3.4", std::nullopt}, AddressCase{"a.b.c.d", std::nullopt},
                    AddressCase{"0x7f.0.0.1", std::nullopt}),
    cfq::test::DescribedCase());

TEST(SplitIpAddress, SplitsFourPartsAndAcceptsOnlyBytes)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* a;
        const char* b;
        const char* c;
        const char* d;
    };
    // "-" marks an output left as it was.
    const Case cases[] = {
        {" 192.168.2.205 ", true, "192", "168", "2", "205"},
        {"10 . 0 .0. 1", true, "10", "0", "0", "1"},
        {"10.0.0 .1", true, "10", "0", "0", "1"},
        {"0x0A.$10.0.255", true, "0x0A", "$10", "0", "255"},
        {"10.0.0.300", false, "10", "0", "0", "300"},
        {"1.2.3.4.5", false, "1", "2", "3", "4.5"},
        {"10.0.abc.1", false, "10", "0", "abc", "1"},
        {"10.0.0", false, "10", "0", "-", "-"},
        {"10.0", false, "10", "-", "-", "-"},
        {"10", false, "-", "-", "-", "-"},
        {"10.0.0.", false, "10", "0", "0", ""},
    };
    // Every output starts as "-", so each row shows which parts the split writes: a part is stored
    // only once a dot follows it, and the fourth takes all that remains, as "4.5" shows. Outputs
    // stay written even when the result is false, and hex forms such as "0x0A" and "$10" count as
    // bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string a = "-", b = "-", cc = "-", d = "-";
        EXPECT_EQ(splitIpv4Address(c.text, a, b, cc, d), c.ok);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(cc, c.c);
        EXPECT_EQ(d, c.d);
    }
}

} // namespace
} // namespace cfq
