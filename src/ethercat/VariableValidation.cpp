/*
 * Checks the Slave To Master table, then the Master To Slave table, and stops at the first
 * failure. For each table, checkTable first looks for a typed row below a gap, then applies that
 * direction's rule function to every enabled row of the table proper. A failure carries the
 * one-based row number inside the VariableErrorRow text. variableCheckTexts lists that text and
 * every rule text.
 */
#include "ethercat/VariableValidation.h"

#include "base/TextTrim.h"
#include "base/Utf8.h"
#include "base/WholeNumber.h"
#include "ethercat/VariableTypes.h"

#include <algorithm>

namespace cfq {
namespace {

constexpr TextId kRuleTexts[] = {
    TextId::StmArrayLength, TextId::StmArrayOddDigits, TextId::StmArrayTooManyBytes,
    TextId::StmArrayNotHex, TextId::StmStringLength,   TextId::StmStringTooLong,
    TextId::MtsLength,      TextId::StmRowWithoutType, TextId::MtsRowWithoutType};

// The Length of an Array or String when it is a number of 1 to 255.
std::optional<std::int32_t> validLength(const VariableTable& table, int index)
{
    // A Length that is not a 32-bit whole number is refused the same way as 0 or 256.
    const std::optional<std::int32_t> length = readInt32(table.cell(index, VarField::Length));
    if (!length || *length < 1 || *length > kMaxVarLength)
        return std::nullopt;
    return length;
}

bool isHexDigit(char c)
{
    // Only uppercase letters count as digits here; the caller upper-cases the value first, so "ab"
    // passes.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The text of the rule an Array's Init Value breaks, nothing for none.
std::optional<TextId> arrayInitValueRule(const std::string& initValue, std::int32_t length)
{
    // Characters are counted as UTF-16 units. With Length 2: "ABC" fails as odd, "ABCDEF" fails as
    // 6 > 4, and "GG" fails as not hexadecimal.
    const std::size_t characters = utf16Length(initValue);
    if (characters % 2 != 0)
        return TextId::StmArrayOddDigits;
    if (characters > 2 * static_cast<std::size_t>(length))
        return TextId::StmArrayTooManyBytes;
    const std::string digits = asciiUpper(initValue);
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return TextId::StmArrayNotHex;
    return std::nullopt;
}

// The text of the Slave To Master rule an enabled row breaks, nothing for none.
std::optional<TextId> slaveToMasterRule(const VariableTable& table, int index)
{
    const std::string type = table.cell(index, VarField::Type);
    const bool isArray = type == kArrayType;
    // The type is compared exactly, so every other type, including an unknown one, passes.
    if (!isArray && type != kStringType)
        return std::nullopt;
    const std::optional<std::int32_t> length = validLength(table, index);
    if (!length)
        return isArray ? TextId::StmArrayLength : TextId::StmStringLength;
    const std::string initValue = table.cell(index, VarField::InitValue);
    if (initValue.empty())
        return std::nullopt;
    if (isArray)
        return arrayInitValueRule(initValue, *length);
    // The String's terminating zero is not counted, so a String of Length 5 may hold 5 characters.
    if (utf16Length(initValue) > static_cast<std::size_t>(*length))
        return TextId::StmStringTooLong;
    return std::nullopt;
}

// The text of the Master To Slave rule an enabled row breaks, nothing for none.
std::optional<TextId> masterToSlaveRule(const VariableTable& table, int index)
{
    const std::string type = table.cell(index, VarField::Type);
    if ((type != kArrayType && type != kStringType) || validLength(table, index))
        return std::nullopt;
    return TextId::MtsLength;
}

// A row without a Type before a row with one: the index of the gap.
std::optional<int> gapBeforeTypedRow(const VariableTable& table)
{
    const int length = tableLength(table);
    // The scan starts at length + 1 because row length is the blank row that ends the table. For
    // example, with rows 0 to 2 typed, row 3 blank and row 5 typed, length is 3, so 3 is returned
    // and shown as row 4.
    for (int index = length + 1; index < kVariableRows; ++index) {
        if (!endsTable(table.cell(index, VarField::Type)))
            return length;
    }
    return std::nullopt;
}

CheckResult checkTable(const VariableTable& table, TextId rowWithoutTypeText,
                       std::optional<TextId> (*rule)(const VariableTable&, int))
{
    if (const std::optional<int> gap = gapBeforeTypedRow(table))
        return CheckFailure::inRow(TextId::VariableErrorRow, *gap + 1, rowWithoutTypeText);
    const int length = tableLength(table);
    for (int index = 0; index < length; ++index) {
        // A disabled row skips its rule but still counts toward the table length and the gap
        // check.
        if (!table.enabled(index))
            continue;
        if (const std::optional<TextId> text = rule(table, index))
            return CheckFailure::inRow(TextId::VariableErrorRow, index + 1, *text);
    }
    return std::nullopt;
}

} // namespace

CheckResult checkVariableTables(const VariableTable& slaveToMaster, const VariableTable& masterToSlave)
{
    // Master To Slave is checked only when Slave To Master passes.
    if (auto failure = checkTable(slaveToMaster, TextId::StmRowWithoutType, slaveToMasterRule))
        return failure;
    return checkTable(masterToSlave, TextId::MtsRowWithoutType, masterToSlaveRule);
}

std::vector<TextId> variableCheckTexts()
{
    std::vector<TextId> texts{TextId::VariableErrorRow};
    texts.insert(texts.end(), std::begin(kRuleTexts), std::end(kRuleTexts));
    return texts;
}

} // namespace cfq
