#pragma once

#include "ethercat/Direction.h"
#include "ethercat/VariableTypes.h"

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// What the ESI file says about the device: its identity from the parameter
// document and one PDO entry per enabled variable from the variable document.
namespace cfq {

// One PDO entry.
struct TEtherCAT_Rule
{
    std::string DataType;
    std::int64_t Length = 0; // BitLen
    std::string Name;
};

// The data type of a Bool entry, and of an entry of an unknown Type.
inline constexpr const char* kBitType = kEsiBitType;

// The group the device belongs to, its GroupType.
inline constexpr const char* kEsiGroupName = "VarnicCo Slaves";
// The size of the slave's EEPROM as the file declares it (ByteSize).
inline constexpr std::int64_t kEepromBytes = 2048;

struct EsiDescription
{
    std::string productName = "EtherCAT Slave";
    std::uint32_t revision = 0;
    std::uint16_t nodeAddress = 1;
    std::vector<TEtherCAT_Rule> outputRules; // Master To Slave: RxPDOs
    std::vector<TEtherCAT_Rule> inputRules;  // Slave To Master: TxPDOs
    // The row of its table (from 1) that each rule comes from.
    std::vector<int> outputRows;
    std::vector<int> inputRows;
};

// Reads the identity from the parameter document's root and the rules from
// the variable document's root (empty nodes for missing documents).
EsiDescription readEsiDescription(pugi::xml_node parametersRoot, pugi::xml_node variablesRoot);

// The PDO entry of a variable from its Type (found in the type list ignoring
// case and surrounding blanks; an unknown Type gives a bit), its Length and
// its Name.
TEtherCAT_Rule ruleOf(std::string_view type, std::int64_t length, std::string name);

// The name of a direction's PDO (from 0): "Outputs_000" for the first RxPDO
// (Master To Slave), "Inputs_000" for the first TxPDO (Slave To Master).
std::string pdoName(Direction direction, std::size_t pdo);

// One entry of a PDO as the ESI file lists it: the rule at `rule`, or, when
// `fillerBits` is not 0, a filler entry of that many bits.
struct PdoSlot
{
    std::size_t rule = 0;
    int fillerBits = 0;
};

// The PDOs of a direction as the ESI file lays them out: the rules in order,
// up to 16 to a PDO; every run of bits is completed to a whole byte by a
// filler entry after its last bit, in the PDO of that bit, also when the run
// began in the PDO before.
std::vector<std::vector<PdoSlot>> pdoLayout(const std::vector<TEtherCAT_Rule>& rules);

// Bytes of a direction's process data as its PDO entries lay it out: runs of
// bits fill whole bytes, every other entry takes its BitLen in bytes.
std::int64_t processDataSize(const std::vector<TEtherCAT_Rule>& rules);

// The start address of the outputs sync manager: the inputs sync manager
// starts at 0x1000 with three buffers of the input size, the outputs follow at
// the next multiple of 4.
std::int64_t outputsAddress(std::int64_t inputSize);

// The configured station alias as EEPROM bytes: low byte, then high byte,
// each as two upper-case hex digits (node address 258 gives "0201").
std::string aliasText(std::uint16_t nodeAddress);

} // namespace cfq
