#pragma once

#include "esi/EsiDescription.h"
#include "ethercat/Direction.h"
#include "ethercat/VariableTable.h"
#include "i18n/TextTable.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the ESI file describes as written and an EtherCAT master, its
// engineering tool or the slave's EEPROM cannot take. A warning never changes
// what is written: the ESI file and the images stay as they are.
namespace cfq {

// The EEPROM's PDO description (the SII TxPDO and RxPDO categories) and a CoE
// PDO mapping entry hold an entry's length in bits in one byte.
inline constexpr std::int64_t kLongestEntryBits = 255;

struct EsiWarning
{
    enum class Kind
    {
        EntryTooLong,     // an entry of more than 255 bits: `direction`, `row`, `pdo`, `bits`
        EepromTooSmall,   // the EEPROM description exceeds the EEPROM: `bytes`
        PdoNotWholeBytes, // a PDO whose entries do not add up to whole bytes: `direction`, `pdo`, `bits`
    };
    Kind kind = Kind::EntryTooLong;
    Direction direction = Direction::SlaveToMaster;
    int row = 0; // from 1, as the variable editor counts
    int pdo = 0; // 0 for the first PDO of the direction (Inputs_000 or Outputs_000)
    std::int64_t bits = 0;
    std::int64_t bytes = 0;
};

// What the ESI file would describe once the tables are saved: the enabled
// rows of each table proper, under the device name the parameter document
// gives.
EsiDescription esiDescriptionOf(std::string productName, const VariableTable& slaveToMaster,
                                const VariableTable& masterToSlave);

// The device name the ESI file takes from a parameter document; the default
// one when the document is missing or cannot be read.
std::string esiProductName(const std::filesystem::path& parameterDocument);

// Bytes of the EEPROM content that a master tool builds from the ESI file, in
// the standard SII layout (see the definition for what is counted).
std::int64_t eepromDescriptionBytes(const EsiDescription& esi);

// The warnings of a project in this order: entries too long, Slave To Master
// before Master To Slave, by row; PDOs not of whole bytes, by direction and
// PDO; the EEPROM size last.
std::vector<EsiWarning> esiWarnings(const EsiDescription& esi);

// The warning as one line of the window's language, with what to do about it.
std::string warningText(const EsiWarning& warning, const TextTable& texts);

// The message after the ESI file was written with warnings: what they are
// about, the first `shown` of them, and how many more there are.
std::string warningsMessage(const std::vector<EsiWarning>& warnings, const TextTable& texts,
                            std::size_t shown);

} // namespace cfq
