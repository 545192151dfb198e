/*
 * Computes, from an EsiDescription, the warnings shown after the ESI file is written, and the text
 * that reports them. Enabled table rows become rules, and their editor row numbers are kept
 * alongside. pdoLayout splits each direction's rules into PDO slots, and the checks run over those
 * slots for entry lengths and byte alignment. The estimated SII size is then compared with
 * kEepromBytes. warningText and warningsMessage render the warnings through a TextTable.
 */
#include "esi/EsiWarnings.h"

#include "base/WholeNumber.h"
#include "projects/ProjectDocuments.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace cfq {
namespace {

// The EEPROM content in the standard SII layout: the fixed area of 64 words
// before the first category, then the categories, each with a header of two
// words (type and size) and its data padded to whole words, then the end
// word:
//   Strings      a count byte, then each distinct text as a length byte and
//                its bytes (at most 255);
//   General      32 bytes;
//   FMMU         a byte per FMMU (Outputs, Inputs);
//   SyncManager  8 bytes per sync manager (MBoxOut, MBoxIn, Outputs, Inputs);
//   TxPDO, RxPDO a category per PDO: 8 bytes, and 8 bytes per entry, fillers
//                included.
// The texts are the group, the device's type and name, the PDO names and the
// entry names; fillers have none.
constexpr std::int64_t kFixedAreaBytes = 128;
constexpr std::int64_t kCategoryHeaderBytes = 4;
constexpr std::int64_t kGeneralBytes = 32;
constexpr std::int64_t kFmmus = 2;
constexpr std::int64_t kSyncManagers = 4;
constexpr std::int64_t kSyncManagerBytes = 8;
constexpr std::int64_t kPdoHeaderBytes = 8;
constexpr std::int64_t kPdoEntryBytes = 8;
constexpr std::int64_t kEndBytes = 2;
constexpr std::size_t kLongestSiiText = 255;

std::int64_t category(std::int64_t dataBytes)
{
    // Adds the header and rounds the data up to whole words, so 5 data bytes give 4 + 6 = 10.
    return kCategoryHeaderBytes + (dataBytes + 1) / 2 * 2;
}

// Holds references into one EsiDescription, so it must not outlive the description it came from.
struct DirectionRules
{
    Direction direction;
    const std::vector<TEtherCAT_Rule>& rules;
    const std::vector<int>& rows;
};

std::vector<DirectionRules> directionsOf(const EsiDescription& esi)
{
    return {{Direction::SlaveToMaster, esi.inputRules, esi.inputRows},
            {Direction::MasterToSlave, esi.outputRules, esi.outputRows}};
}

std::int64_t bitsOf(const PdoSlot& slot, const std::vector<TEtherCAT_Rule>& rules)
{
    // A filler slot carries its own width; any other slot takes the length of the rule it points
    // to.
    return slot.fillerBits != 0 ? slot.fillerBits : rules[slot.rule].Length;
}

void readTable(const VariableTable& table, std::vector<TEtherCAT_Rule>& rules, std::vector<int>& rows)
{
    const int length = tableLength(table);
    for (int index = 0; index < length; ++index) {
        if (!table.enabled(index))
            continue;
        // A length cell that is not a whole number reads as 0.
        rules.push_back(ruleOf(table.cell(index, VarField::Type),
                               readInt32Or(table.cell(index, VarField::Length), 0),
                               table.cell(index, VarField::Name)));
        // Rows are stored from 1 and skipped rows leave gaps: with rows 1 and 3 enabled, rules 0
        // and 1 map to rows 1 and 3.
        rows.push_back(index + 1);
    }
}

} // namespace

EsiDescription esiDescriptionOf(std::string productName, const VariableTable& slaveToMaster,
                                const VariableTable& masterToSlave)
{
    EsiDescription esi;
    esi.productName = std::move(productName);
    readTable(slaveToMaster, esi.inputRules, esi.inputRows);
    readTable(masterToSlave, esi.outputRules, esi.outputRows);
    return esi;
}

std::string esiProductName(const std::filesystem::path& parameterDocument)
{
    const auto parameters = loadIfPresent(parameterDocument);
    return readEsiDescription(parameters ? documentRoot(parameters.value()) : pugi::xml_node(), {})
        .productName;
}

std::int64_t eepromDescriptionBytes(const EsiDescription& esi)
{
    // A set, so a text used more than once is counted once, as the Strings category stores each
    // distinct text once.
    std::set<std::string_view> texts = {kEsiGroupName, esi.productName};
    std::vector<std::string> pdoNames;
    std::int64_t pdoCategories = 0;
    for (const DirectionRules& direction : directionsOf(esi)) {
        const auto pdos = pdoLayout(direction.rules);
        for (std::size_t pdo = 0; pdo < pdos.size(); ++pdo) {
            pdoNames.push_back(pdoName(direction.direction, pdo));
            pdoCategories +=
                category(kPdoHeaderBytes + kPdoEntryBytes * static_cast<std::int64_t>(pdos[pdo].size()));
        }
        for (const TEtherCAT_Rule& rule : direction.rules)
            texts.insert(rule.Name);
    }
    // The PDO names are added only after the loop, because the set holds views into pdoNames and
    // those strings could move while the vector still grows.
    texts.insert(pdoNames.begin(), pdoNames.end());
    texts.erase(std::string_view());

    // Starts at 1 for the count byte. Each text adds a length byte and at most 255 bytes, so texts
    // of 5 and 3 bytes give 1 + 6 + 4 = 11, which takes a category of 16.
    std::int64_t stringBytes = 1;
    for (std::string_view text : texts)
        stringBytes += 1 + static_cast<std::int64_t>(std::min(text.size(), kLongestSiiText));
    return kFixedAreaBytes + category(stringBytes) + category(kGeneralBytes) + category(kFmmus) +
           category(kSyncManagers * kSyncManagerBytes) + pdoCategories + kEndBytes;
}

std::vector<EsiWarning> esiWarnings(const EsiDescription& esi)
{
    std::vector<EsiWarning> warnings;
    // Two separate passes, so every EntryTooLong warning comes before every PdoNotWholeBytes
    // warning.
    for (const DirectionRules& direction : directionsOf(esi)) {
        const auto pdos = pdoLayout(direction.rules);
        for (std::size_t pdo = 0; pdo < pdos.size(); ++pdo) {
            for (const PdoSlot& slot : pdos[pdo]) {
                const TEtherCAT_Rule& rule = direction.rules[slot.rule];
                // Fillers are skipped; only rule entries can exceed the one-byte length.
                if (slot.fillerBits == 0 && rule.Length > kLongestEntryBits)
                    warnings.push_back({EsiWarning::Kind::EntryTooLong, direction.direction,
                                        direction.rows[slot.rule], static_cast<int>(pdo), rule.Length, 0});
            }
        }
    }
    for (const DirectionRules& direction : directionsOf(esi)) {
        const auto pdos = pdoLayout(direction.rules);
        for (std::size_t pdo = 0; pdo < pdos.size(); ++pdo) {
            std::int64_t bits = 0;
            for (const PdoSlot& slot : pdos[pdo])
                bits += bitsOf(slot, direction.rules);
            // A PDO of 12 bits gives 12 % 8 = 4, so it is reported with bits set to 12.
            if (bits % 8 != 0)
                warnings.push_back({EsiWarning::Kind::PdoNotWholeBytes, direction.direction, 0,
                                    static_cast<int>(pdo), bits, 0});
        }
    }
    if (const std::int64_t bytes = eepromDescriptionBytes(esi); bytes > kEepromBytes)
        warnings.push_back({EsiWarning::Kind::EepromTooSmall, Direction::SlaveToMaster, 0, 0, 0, bytes});
    return warnings;
}

std::string warningText(const EsiWarning& warning, const TextTable& texts)
{
    // The direction's name opens the row and PDO warnings; the EEPROM warning has none.
    const std::string& directionName =
        texts[warning.direction == Direction::SlaveToMaster ? TextId::SlaveToMaster : TextId::MasterToSlave];
    switch (warning.kind) {
    case EsiWarning::Kind::EntryTooLong:
        return directionName + ", " + withNumber(texts[TextId::EsiWarningRow], warning.row) + " " +
               withNumber(texts[TextId::EsiWarningEntryTooLong], static_cast<int>(warning.bits));
    case EsiWarning::Kind::PdoNotWholeBytes:
        return directionName + ", PDO " + pdoName(warning.direction, static_cast<std::size_t>(warning.pdo)) +
               ": " + withNumber(texts[TextId::EsiWarningPdoNotWholeBytes], static_cast<int>(warning.bits));
    case EsiWarning::Kind::EepromTooSmall:
        return withNumber(texts[TextId::EsiWarningEepromTooSmall], static_cast<int>(warning.bytes));
    }
    // Only reached for a Kind value outside the listed ones.
    return {};
}

std::string warningsMessage(const std::vector<EsiWarning>& warnings, const TextTable& texts,
                            std::size_t shown)
{
    std::string message = texts[TextId::EsiWrittenWithWarnings];
    for (std::size_t i = 0; i < std::min(shown, warnings.size()); ++i)
        message.append("\n- ").append(warningText(warnings[i], texts));
    // With 5 warnings and shown set to 3, three lines follow the heading and the last line reports
    // 2 more. When shown is at least the count, no such line is added.
    if (warnings.size() > shown)
        message.append("\n").append(
            withNumber(texts[TextId::EsiWarningsMore], static_cast<int>(warnings.size() - shown)));
    return message;
}

} // namespace cfq
