/*
 * Tests checkVariableTables, which checks a Slave To Master and a Master To Slave table and
 * returns either nullopt or the first broken rule as a CheckFailure holding a 1-based row number
 * and a text id. The cases show the order of checks. A row without a Type before a typed row in
 * Slave To Master comes first. Next come that table's Array and String rules, then the same gap in
 * Master To Slave, and last its Length range. The file also tests that messages are composed from
 * the English text table, and that utf16Length and utf16Units count characters the way the String
 * length rule counts them.
 */
#include "ethercat/VariableValidation.h"

#include "TableRows.h"
#include "base/Utf8.h"
#include "i18n/TextTable.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::tableOf;

struct VariableValidationCase
{
    const char* what;
    std::vector<std::string_view> slaveToMaster;
    std::vector<std::string_view> initValues; // of the Slave To Master rows
    std::vector<std::string_view> masterToSlave;
    CheckResult expected;
};

class VariableValidation : public testing::TestWithParam<VariableValidationCase>
{
};

// Each case builds its tables from short row specs, with Type and Length joined by a colon and a
// leading '-' marking a disabled row, as the case names show.
TEST_P(VariableValidation, ReportsTheFirstBrokenRule)
{
    MemoryVariableTable slaveToMaster = tableOf(GetParam().slaveToMaster);
    // Init values go to rows from index 0 on, which the failures report as row 1.
    for (std::size_t i = 0; i < GetParam().initValues.size(); ++i)
        slaveToMaster.setCell(static_cast<int>(i), VarField::InitValue, GetParam().initValues[i]);
    const MemoryVariableTable masterToSlave = tableOf(GetParam().masterToSlave);
    EXPECT_EQ(checkVariableTables(slaveToMaster, masterToSlave), GetParam().expected) << GetParam().what;
}

CheckFailure row(int number, TextId text)
{
    // Wraps a reason in the VariableErrorRow prefix, the form composed into "Error row N!! ..."
    // further down.
    return CheckFailure::inRow(TextId::VariableErrorRow, number, text);
}

std::string describe(const VariableValidationCase& c)
{
    return c.what;
}

// For example, "Array:1" with "0a1b" holds two bytes in a Length of one and fails, while "Array:2"
// passes; lengths 0 and 256 fail, so an Array's Length must lie in 1..255. "Temp°C" is seven bytes
// but six characters, so it fits "String:6". Disabled rows and types other than Array and String
// are not checked. The gap in row 2 is reported before row 1's bad Array length, so the whole
// table is scanned for gaps before any other rule runs. Untyped rows after the last typed row,
// disabled or not, pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariableValidation,
    testing::Values(
        VariableValidationCase{"empty tables pass", {}, {}, {}, std::nullopt},
        VariableValidationCase{"an odd number of hex digits",
                               {"Int8", "Array:10"},
                               {"", "0A1"},
                               {},
                               row(2, TextId::StmArrayOddDigits)},
        VariableValidationCase{
            "more bytes than Length", {"Array:1"}, {"0a1b"}, {}, row(1, TextId::StmArrayTooManyBytes)},
        VariableValidationCase{
            "a character that is no hex digit", {"Array:1"}, {"0G"}, {}, row(1, TextId::StmArrayNotHex)},
        VariableValidationCase{"lower-case digits that fit pass", {"Array:2"}, {"0a1b"}, {}, std::nullopt},
        VariableValidationCase{"an Array without Init Value passes", {"Array:255"}, {""}, {}, std::nullopt},
        VariableValidationCase{"a non-ASCII character is no hex digit",
                               {"Array:2"},
                               {"0\xC3\xA9"},
                               {},
                               row(1, TextId::StmArrayNotHex)},
        VariableValidationCase{"Array Length 0", {"Array:0"}, {""}, {}, row(1, TextId::StmArrayLength)},
        VariableValidationCase{"Array Length 256", {"Array:256"}, {"00"}, {}, row(1, TextId::StmArrayLength)},
        VariableValidationCase{
            "Array Length that is no number", {"Array:abc"}, {}, {}, row(1, TextId::StmArrayLength)},
        VariableValidationCase{"String Length 0", {"String:0"}, {}, {}, row(1, TextId::StmStringLength)},
        VariableValidationCase{
            "a String longer than Length", {"String:5"}, {"abcdef"}, {}, row(1, TextId::StmStringTooLong)},
        VariableValidationCase{"String characters are counted, not bytes",
                               {"String:6"},
                               {"Temp\xC2\xB0"
                                "C"},
                               {},
                               std::nullopt},
        VariableValidationCase{
            "a disabled Array of Length 0 passes", {"-Array:0", "-String:300"}, {}, {}, std::nullopt},
        VariableValidationCase{"other types are not tested",
                               {"Int16:abc", "Bool:0", "Word:0"},
                               {"x", "y", "z"},
                               {},
                               std::nullopt},
        VariableValidationCase{
            "Master To Slave String Length 300", {}, {}, {"Int8", "String:300"}, row(2, TextId::MtsLength)},
        VariableValidationCase{
            "Master To Slave Array Length 0", {}, {}, {"Array:0"}, row(1, TextId::MtsLength)},
        VariableValidationCase{
            "Slave To Master first", {"String:0"}, {}, {"Array:0"}, row(1, TextId::StmStringLength)},
        VariableValidationCase{"a row without Type before a typed row",
                               {"Int8", "", "Int8"},
                               {},
                               {},
                               row(2, TextId::StmRowWithoutType)},
        VariableValidationCase{
            "a blank Type is no Type", {"Int8", " ", "", "Int8"}, {}, {}, row(2, TextId::StmRowWithoutType)},
        VariableValidationCase{"the gap is found before the other rules",
                               {"Array:0", "", "Int8"},
                               {},
                               {},
                               row(2, TextId::StmRowWithoutType)},
        VariableValidationCase{
            "the gap in Master To Slave", {"Int8"}, {}, {"", "Bool"}, row(1, TextId::MtsRowWithoutType)},
        VariableValidationCase{"Slave To Master rules before the Master To Slave gap",
                               {"Array:0"},
                               {},
                               {"", "Bool"},
                               row(1, TextId::StmArrayLength)},
        VariableValidationCase{
            "untyped rows at the end pass", {"Int8", "", "-"}, {}, {"", "-"}, std::nullopt}),
    cfq::test::DescribedCase());

// Only row 256 is typed, so rows 1 to 255 all lie before a typed row and the first of them, row 1,
// is reported.
TEST(VariableValidation, AGapAnywhereInThe256RowsIsFound)
{
    MemoryVariableTable slaveToMaster;
    slaveToMaster.setCell(kVariableRows - 1, VarField::Type, "Int8");
    const MemoryVariableTable masterToSlave;
    EXPECT_EQ(checkVariableTables(slaveToMaster, masterToSlave), row(1, TextId::StmRowWithoutType));
}

// The last row is a String with an empty Length, and its failure is reported as row kVariableRows,
// so the check reaches the final row.
TEST(VariableValidation, AFullTableIsCheckedToItsLastRow)
{
    MemoryVariableTable slaveToMaster;
    for (int index = 0; index < kVariableRows; ++index)
        slaveToMaster.setCell(index, VarField::Type, "Int8");
    slaveToMaster.setCell(kVariableRows - 1, VarField::Type, "String");
    const MemoryVariableTable masterToSlave;
    EXPECT_EQ(checkVariableTables(slaveToMaster, masterToSlave), row(kVariableRows, TextId::StmStringLength));
}

TEST(VariableValidation, ComposesTheMessagesFromTheTextTable)
{
    TextTable texts;
    texts.resetToEnglish();
    // A row failure's message is the row prefix with its number followed by the reason's text.
    EXPECT_EQ(row(3, TextId::StmArrayOddDigits).message(texts),
              "Error row 3!! [Slave to Master] Init Value the number of characters must be even");
    EXPECT_EQ(row(7, TextId::MtsRowWithoutType).message(texts),
              "Error row 7!! [Master to Slave] Select the Type of this row or delete it");
}

// utf16Length counts UTF-16 code units: a three-byte sequence is one unit, a four-byte sequence is
// a surrogate pair of two, and each byte that starts no valid sequence counts as one.
TEST(Utf16Length, CountsWhatTheDeviceCountsAsCharacters)
{
    EXPECT_EQ(utf16Length(""), 0u);
    EXPECT_EQ(utf16Length("Temp\xC2\xB0"
                          "C"),
              6u);
    EXPECT_EQ(utf16Length("\xE2\x82\xAC"), 1u);
    EXPECT_EQ(utf16Length("\xF0\x9F\x98\x80"), 2u);
    EXPECT_EQ(utf16Length("\xFF\xC3"), 2u);
    // A sequence cut short is no character: each of its bytes is one U+FFFD.
    EXPECT_EQ(utf16Length("\xE2\x82"), 2u);
}

// A String's Init Value passes the length check exactly when the characters
// the device image stores for it fit its Length, malformed UTF-8 included.
TEST(VariableValidation, StringLengthCountsMalformedUtf8AsTheImageStoresIt)
{
    // Each text is malformed in a different way. Its stored count comes from utf16Units, and the
    // String length rule must agree with that count exactly: a Length one below it fails and a
    // Length equal to it passes.
    for (const std::string_view text : {"\xE2\x82", "A\xE2\x82", "\xF0\x9F\x98", "\xC3(", "\xED\xA0\x80"}) {
        const std::size_t stored = utf16Units(text).size();
        for (const std::size_t length : {stored - 1, stored}) {
            MemoryVariableTable slaveToMaster = tableOf({"String:" + std::to_string(length)});
            slaveToMaster.setCell(0, VarField::InitValue, text);
            const CheckResult failure = checkVariableTables(slaveToMaster, MemoryVariableTable());
            if (length < stored)
                EXPECT_EQ(failure, row(1, TextId::StmStringTooLong)) << length << " for " << stored;
            else
                EXPECT_EQ(failure, std::nullopt) << length << " for " << stored;
        }
    }
}

} // namespace
} // namespace cfq
