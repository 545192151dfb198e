/*
 * Derives what the ESI file says about the device: the identity from the parameter document, and
 * one PDO rule per enabled variable through readRules and ruleOf. pdoLayout and processDataSize
 * then read those rules. Both treat consecutive kBitType entries as runs packed into bytes.
 * outputsAddress and aliasText compute further values the file states.
 */
#include "esi/EsiDescription.h"

#include "base/TextTrim.h"
#include "base/WholeNumber.h"
#include "ethercat/DocumentNames.h"
#include "ethercat/VariableTypes.h"
#include "files/Xml.h"
#include "params/ParameterDocumentNames.h"
#include "projects/ProjectDocuments.h"

#include <array>
#include <cstdio>

namespace cfq {
namespace {

// The rules of the enabled rows of a direction, and the row of each.
void readRules(pugi::xml_node direction, std::vector<TEtherCAT_Rule>& rules, std::vector<int>& rows)
{
    // Counts every child, disabled rows included, starting at 1, so the recorded numbers match
    // table rows.
    int rowNumber = 0;
    for (pugi::xml_node row : direction.children()) {
        ++rowNumber;
        if (!isEnabledRow(row))
            continue;
        rules.push_back(ruleOf(xml::attributeText(row, variable_doc::kType),
                               readInt32Or(xml::attributeText(row, variable_doc::kLength), 0),
                               xml::attributeText(row, variable_doc::kName)));
        rows.push_back(rowNumber);
    }
}

} // namespace

// A fixed 4-byte type gives BitLen 32. Length 5 gives "ARRAY [0..4] OF BYTE" with 40 bits for an
// array, or "STRING(5)" with 48 bits for a string.
TEtherCAT_Rule ruleOf(std::string_view type, std::int64_t length, std::string name)
{
    const VarType* known = findVarTypeIgnoringCase(type);
    if (!known)
        return {kBitType, 1, std::move(name)};
    switch (known->size) {
    case VarSize::Bit:
        return {known->esiDataType, 1, std::move(name)};
    case VarSize::Fixed:
        return {known->esiDataType, std::int64_t{8} * known->bytes, std::move(name)};
    case VarSize::Length:
        return {"ARRAY [0.." + std::to_string(length - 1) + "] OF BYTE", 8 * length, std::move(name)};
    case VarSize::LengthAndZero:
        return {"STRING(" + std::to_string(length) + ")", 8 * length + 8, std::move(name)};
    }
    // Reached only when the size matches no case, and gives a bit as an unknown Type does.
    return {kBitType, 1, std::move(name)};
}

// Missing elements keep the struct defaults. A present but unreadable node address becomes 1, and
// a revision wider than 32 bits is narrowed.
EsiDescription readEsiDescription(pugi::xml_node parametersRoot, pugi::xml_node variablesRoot)
{
    EsiDescription esi;
    if (const auto revision = xml::childText(parametersRoot, parameter_doc::kRevisionNumber))
        esi.revision = static_cast<std::uint32_t>(readInt64Or(*revision, 0));
    if (auto name = xml::childText(parametersRoot, parameter_doc::kSlaveName))
        esi.productName = std::move(*name);
    if (const auto node = xml::childText(parametersRoot, parameter_doc::kNodeAddress))
        esi.nodeAddress = static_cast<std::uint16_t>(readInt32Or(*node, 1));
    readRules(variableRows(variablesRoot, Direction::SlaveToMaster), esi.inputRules, esi.inputRows);
    readRules(variableRows(variablesRoot, Direction::MasterToSlave), esi.outputRules, esi.outputRows);
    return esi;
}

std::string pdoName(Direction direction, std::size_t pdo)
{
    char number[16];
    // Pads to at least three digits; 7 gives "007", while 1234 prints all four.
    std::snprintf(number, sizeof number, "%03zu", pdo);
    return (direction == Direction::MasterToSlave ? "Outputs_" : "Inputs_") + std::string(number);
}

// The bit counter carries across PDO boundaries, so a filler lands in the PDO of the run's last
// bit. Only rules count toward 16, so a PDO can list more than 16 slots. For bit, bit, bit, int
// the slots are {0}, {1}, {2}, {2, 5 filler bits}, {3}; eight bits in a row need no filler.
std::vector<std::vector<PdoSlot>> pdoLayout(const std::vector<TEtherCAT_Rule>& rules)
{
    constexpr std::size_t kEntriesPerPdo = 16;
    std::vector<std::vector<PdoSlot>> pdos;
    int bitsLeft = 8;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (i % kEntriesPerPdo == 0)
            pdos.emplace_back();
        std::vector<PdoSlot>& pdo = pdos.back();
        pdo.push_back({i, 0});
        if (rules[i].DataType != kBitType) {
            bitsLeft = 8;
            continue;
        }
        --bitsLeft;
        const bool runEnds = i + 1 == rules.size() || rules[i + 1].DataType != kBitType;
        if (bitsLeft == 0) {
            bitsLeft = 8;
        } else if (runEnds) {
            pdo.push_back({i, bitsLeft});
            bitsLeft = 8;
        }
    }
    return pdos;
}

// For bit, bit, bit and a 32-bit entry the size is 1 + 4 = 5. Nine bits in a row take 2 bytes.
std::int64_t processDataSize(const std::vector<TEtherCAT_Rule>& rules)
{
    std::int64_t size = 0;
    int bitsInByte = 0; // 0: no run of bits open
    for (const TEtherCAT_Rule& rule : rules) {
        if (rule.DataType != kBitType) {
            size += rule.Length / 8;
            bitsInByte = 0;
        } else if (bitsInByte == 0 || bitsInByte == 8) {
            size += 1;
            bitsInByte = 1;
        } else {
            ++bitsInByte;
        }
    }
    return size;
}

std::int64_t outputsAddress(std::int64_t inputSize)
{
    // An input size of 5 gives 15 bytes for the three buffers, rounded up to 16, so the outputs
    // start at 0x1010.
    return 0x1000 + 4 * ((3 * inputSize + 3) / 4);
}

std::string aliasText(std::uint16_t nodeAddress)
{
    // Five characters hold four hex digits plus the terminator snprintf writes.
    std::array<char, 5> text{};
    std::snprintf(text.data(), text.size(), "%02X%02X", nodeAddress & 0xFFu, (nodeAddress >> 8) & 0xFFu);
    return text.data();
}

} // namespace cfq
