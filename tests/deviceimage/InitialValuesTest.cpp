/*
 * Tests initialValueBytes, which turns a variable's initial-value text into the bytes the device
 * image holds for its type and length. It also tests readDecimal, which reads a decimal number
 * using a given separator string. Numbers are stored little-endian and cut to the type's width.
 * Text that cannot be read gives zero bytes, and only an empty text or an unknown type gives no
 * value. readDecimal accepts spaces, signs, exponents and separators of several bytes, rounds to
 * float, and overflows to infinity or underflows to zero instead of failing.
 */
#include "deviceimage/InitialValues.h"

#include "support/CaseNames.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace cfq {
namespace {

// One conversion: the type, its length in bytes, the text, and the expected bytes, or nullopt for
// no value.
struct ConversionCase
{
    DataType type;
    std::uint8_t length;
    const char* text;
    std::optional<Bytes> expected;
};

// String bytes are cut or zero-padded to the length, each character giving the low byte of its
// code point. Array reads pairs of hex digits: a pair that is not hex gives 0, a lone last digit
// leaves a zero byte, zeros pad the rest and extra pairs are dropped. A length of 0 gives no
// bytes.
class InitialValue : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(InitialValue, IsConvertedToTheDeviceBytes)
{
    const ConversionCase& c = GetParam();
    // The text is quoted in the failure message so that spaces show.
    EXPECT_EQ(initialValueBytes(c.type, c.length, c.text, "."), c.expected) << '"' << c.text << '"';
}

std::string describe(const ConversionCase& c)
{
    // Names the case by its type, length and text.
    return std::string(typeNameOf(c.type)) + " " + std::to_string(c.length) + " " + c.text;
}

// Integers wrap to their width: UInt8 "300" is 300 − 256 = 44, stored as 0x2C. UInt16 "$1234" is
// stored 0x34 then 0x12, so both $ and 0x mark hex. 3000000000 is 0xB2D05E00, stored 00 5E D0 B2.
// Bool keeps the low bit, so "3" gives 1 and "2" gives 0. A trailing space, as in "12 ", or a
// comma with "." as separator makes the text unreadable and gives zero bytes. Float32 values are
// IEEE singles: 1.5 is 0x3FC00000.
INSTANTIATE_TEST_SUITE_P(
    Table, InitialValue,
    testing::Values(ConversionCase{DataType::Bool, 1, "3", Bytes{0x01}},
                    ConversionCase{DataType::Bool, 1, "2", Bytes{0x00}},
                    ConversionCase{DataType::Bool, 1, "$FFFFFFFFFF", Bytes{0x01}},
                    ConversionCase{DataType::Bool, 1, "yes", Bytes{0x00}},
                    ConversionCase{DataType::Int8, 1, "-1", Bytes{0xFF}},
                    ConversionCase{DataType::UInt8, 1, "300", Bytes{0x2C}},
                    ConversionCase{DataType::Int16, 2, "-2", Bytes{0xFE, 0xFF}},
                    ConversionCase{DataType::UInt16, 2, "$1234", Bytes{0x34, 0x12}},
                    ConversionCase{DataType::Int32, 4, "-2147483648", Bytes{0x00, 0x00, 0x00, 0x80}},
                    ConversionCase{DataType::UInt32, 4, "4294967295", Bytes{0xFF, 0xFF, 0xFF, 0xFF}},
                    ConversionCase{DataType::UInt32, 4, "0xFFFFFFFE", Bytes{0xFE, 0xFF, 0xFF, 0xFF}},
                    ConversionCase{DataType::UInt32, 4, "3000000000", Bytes{0x00, 0x5E, 0xD0, 0xB2}},
                    ConversionCase{DataType::Int32, 4, "12 ", Bytes{0, 0, 0, 0}},
                    ConversionCase{DataType::Float32, 4, "1.5", Bytes{0x00, 0x00, 0xC0, 0x3F}},
                    ConversionCase{DataType::Float32, 4, "-2", Bytes{0x00, 0x00, 0x00, 0xC0}},
                    ConversionCase{DataType::Float32, 4, "0.1", Bytes{0xCD, 0xCC, 0xCC, 0x3D}},
                    ConversionCase{DataType::Float32, 4, "1,5", Bytes{0, 0, 0, 0}},
                    ConversionCase{DataType::Float32, 4, "abc", Bytes{0, 0, 0, 0}},
                    ConversionCase{DataType::String, 4, "AB", Bytes{0x41, 0x42, 0x00, 0x00}},
                    ConversionCase{DataType::String, 4, "ABCDEF", Bytes{0x41, 0x42, 0x43, 0x44}},
                    ConversionCase{DataType::String, 3, "\xC3\xA9\xE2\x82\xAC", Bytes{0xE9, 0xAC, 0x00}},
                    // A sequence cut short: one U+FFFD per byte, as the length check counts.
                    ConversionCase{DataType::String, 3, "\xE2\x82", Bytes{0xFD, 0xFD, 0x00}},
                    ConversionCase{DataType::Array, 3, "0A0B", Bytes{0x0A, 0x0B, 0x00}},
                    ConversionCase{DataType::Array, 3, "ff0", Bytes{0xFF, 0x00, 0x00}},
                    ConversionCase{DataType::Array, 3, "zz11", Bytes{0x00, 0x11, 0x00}},
                    ConversionCase{DataType::Array, 1, "12345678", Bytes{0x12}},
                    ConversionCase{DataType::String, 0, "AB", Bytes{}},
                    ConversionCase{DataType::Int16, 2, "", std::nullopt},
                    ConversionCase{DataType::Unknown, 3, "7", std::nullopt}),
    cfq::test::DescribedCase());

// One readDecimal case: the text, the separator string, and the expected float or nullopt.
struct DecimalCase
{
    const char* text;
    const char* separator;
    std::optional<float> expected;
};

class Decimal : public testing::TestWithParam<DecimalCase>
{
};

TEST_P(Decimal, ReadsTheUsersDecimalNumber)
{
    EXPECT_EQ(readDecimal(GetParam().text, GetParam().separator), GetParam().expected)
        << '"' << GetParam().text << "\" with \"" << GetParam().separator << '"';
}

// Expected for results beyond the float range.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

std::string describe(const DecimalCase& c)
{
    // Names the case by its text and separator.
    return std::string(c.text) + " with " + c.separator;
}

// Only the given separator counts, so "1.5" with "," fails. Surrounding spaces, a sign, a bare
// leading or trailing separator and exponents are accepted, while "1e", ".", "", "1.2.3" and hex
// fail. 1e39 overflows to infinity and 1e-50 underflows to 0 instead of failing. 16777217 is one
// above 2^24, where floats step by 2, so it rounds to 16777216.
INSTANTIATE_TEST_SUITE_P(
    Table, Decimal,
    testing::Values(DecimalCase{"1.5", ".", 1.5f}, DecimalCase{"1,5", ",", 1.5f},
                    DecimalCase{"1.5", ",", std::nullopt}, DecimalCase{"1,5", ".", std::nullopt},
                    DecimalCase{"  -0.25 ", ".", -0.25f}, DecimalCase{"+3", ".", 3.0f},
                    DecimalCase{".5", ".", 0.5f}, DecimalCase{"5.", ".", 5.0f},
                    DecimalCase{"1e3", ".", 1000.0f}, DecimalCase{"2.5E-1", ".", 0.25f},
                    DecimalCase{"1\xC2\xB7"
                                "5",
                                "\xC2\xB7", 1.5f},
                    DecimalCase{"1e", ".", std::nullopt}, DecimalCase{".", ".", std::nullopt},
                    DecimalCase{"", ".", std::nullopt}, DecimalCase{"1.2.3", ".", std::nullopt},
                    DecimalCase{"0x10", ".", std::nullopt}, DecimalCase{"1e39", ".", kInfinity},
                    DecimalCase{"-1e999999999999", ".", -kInfinity}, DecimalCase{"1e-50", ".", 0.0f},
                    DecimalCase{"1e-99999999999999", ".", 0.0f},
                    DecimalCase{"3.4028235e38", ".", std::numeric_limits<float>::max()},
                    DecimalCase{"0.000000000000000000000000000000000000000000000001", ".", 0.0f},
                    DecimalCase{"16777217", ".", 16777216.0f}),
    cfq::test::DescribedCase());

} // namespace
} // namespace cfq
