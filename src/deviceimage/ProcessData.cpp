/*
 * Turns the variable and group documents into ProcessData, with every address of the device image
 * assigned. buildProcessData first gathers each direction's enabled rows and group claims, then
 * measures the whole string area so the initial-value cursor can start past it. entryOf then
 * builds each entry, taking name addresses from the string cursor and value addresses from the
 * value cursor. placeGroupNames takes group-name addresses last. This order (entry names per
 * table, then input and output group names) is the order serializeProcessData writes them in.
 */
#include "deviceimage/ProcessData.h"

#include "base/WholeNumber.h"
#include "deviceimage/DeviceMemory.h"
#include "deviceimage/InitialValues.h"
#include "ethercat/DocumentNames.h"
#include "ethercat/GroupClaims.h"

#include <algorithm>

namespace cfq {
namespace {

// The groups of one direction in document order, with their claims.
GroupClaims groupClaims(pugi::xml_node direction)
{
    // A group with a missing or unreadable variable count claims with 0.
    std::vector<TGroup> groups;
    for (pugi::xml_node node : direction.children())
        groups.push_back({xml::attributeText(node, group_doc::kName),
                          readInt32Or(xml::attributeText(node, group_doc::kNumVariables), 0)});
    return GroupClaims(groups);
}

// Keeps document order. An entry's position in this list, not its document row, becomes its
// subindex.
std::vector<pugi::xml_node> enabledRows(pugi::xml_node direction)
{
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node row : direction.children()) {
        if (isEnabledRow(row))
            rows.push_back(row);
    }
    return rows;
}

// Bytes a name takes in the string area; an empty name points at the shared
// empty string and takes none.
std::uint64_t storedSize(const std::string& name)
{
    // "ab" takes 3 bytes, counting its terminator.
    return name.empty() ? 0 : name.size() + 1;
}

// Both cursors only grow. initialValue stays 0 until buildProcessData knows the string area's
// size.
struct Cursors
{
    std::uint64_t string = device::kProcessDataBase + device::kStringAreaOffset;
    std::uint64_t initialValue = 0;
};

struct DirectionInput
{
    Direction direction{};
    std::vector<pugi::xml_node> rows;
    GroupClaims groups;
};

// Builds one entry and advances the cursors by what it uses, so calls must run in serialization
// order.
TEtherCAT_pd entryOf(pugi::xml_node row, const DirectionInput& input, std::size_t number, Cursors& cursors,
                     std::string_view decimalSeparator)
{
    TEtherCAT_pd entry;
    const bool slaveToMaster = input.direction == Direction::SlaveToMaster;
    entry.access = slaveToMaster ? 1 : 0;
    const DataType type = dataTypeOf(xml::attributeText(row, variable_doc::kType));
    entry.Data_Type = static_cast<std::uint8_t>(type);
    // A type with a fixed size ignores the Length attribute. Otherwise a missing Length gives 1,
    // and a Length of 300 narrows to 44.
    const std::uint8_t fixedSize = fixedSizeOf(type);
    entry.length =
        fixedSize != 0
            ? fixedSize
            : static_cast<std::uint8_t>(readInt32Or(xml::attributeText(row, variable_doc::kLength), 1));
    entry.position =
        static_cast<std::uint32_t>(readInt32Or(xml::attributeText(row, variable_doc::kPosition), 0));
    entry.bit_address =
        static_cast<std::uint8_t>(readInt32Or(xml::attributeText(row, variable_doc::kBitStart), 0));
    // Enabled rows count from 0, and this same number is what claimingGroup looks up.
    entry.subindex = static_cast<std::uint32_t>(number);
    const std::optional<std::size_t> group = input.groups.claimingGroup(number);
    entry.group_index = group ? static_cast<std::uint32_t>(*group) : kNoGroup;

    // Only slave-to-master entries carry initial values. Values are packed back to back: entries
    // of 4 and 2 bytes at value cursor V get V and V + 4.
    if (slaveToMaster) {
        if (auto value = initialValueBytes(
                type, entry.length, xml::attributeText(row, variable_doc::kInitValue), decimalSeparator)) {
            entry.init_value = std::move(*value);
            entry.init_value_Add = static_cast<std::uint32_t>(cursors.initialValue);
            cursors.initialValue += entry.length;
        }
    }

    entry.name = xml::attributeText(row, variable_doc::kName);
    entry.name_length = static_cast<std::uint32_t>(entry.name.size());
    // Every nameless entry shares the empty string's address and leaves the string cursor
    // unchanged. name_length never counts the terminator.
    if (entry.name.empty()) {
        entry.name_add = device::kProcessDataBase + device::kEmptyStringOffset;
    } else {
        entry.name_add = static_cast<std::uint32_t>(cursors.string);
        cursors.string += storedSize(entry.name);
    }
    return entry;
}

// Addresses are handed out in list order, each advancing the cursor by storedSize.
void placeGroupNames(const std::vector<std::string>& names, std::vector<std::uint32_t>& addresses,
                     Cursors& cursors)
{
    for (const std::string& name : names) {
        addresses.push_back(static_cast<std::uint32_t>(cursors.string));
        cursors.string += storedSize(name);
    }
}

} // namespace

ProcessData buildProcessData(SlaveHeader header, pugi::xml_node variablesRoot, pugi::xml_node groupsRoot,
                             std::string_view decimalSeparator)
{
    // Index d pairs each input with kDirections[d].
    std::array<DirectionInput, 2> inputs;
    for (std::size_t d = 0; d < kDirections.size(); ++d) {
        inputs[d].direction = kDirections[d];
        inputs[d].rows = enabledRows(variableRows(variablesRoot, kDirections[d]));
        inputs[d].groups = groupClaims(groupRows(groupsRoot, kDirections[d]));
    }

    // The initial values follow the string area: the names of the entries,
    // then the group names.
    Cursors cursors;
    // Sums exactly what entryOf and placeGroupNames will add to the string cursor, so the values
    // start right after the last name.
    std::uint64_t stringArea = 0;
    for (const DirectionInput& input : inputs) {
        for (pugi::xml_node row : input.rows)
            stringArea += storedSize(xml::attributeText(row, variable_doc::kName));
        for (const std::string& name : input.groups.names())
            stringArea += storedSize(name);
    }
    cursors.initialValue = cursors.string + stringArea;

    ProcessData data;
    data.header = std::move(header);
    // Table 0 and group_In_Str both take inputs[0], so this pairing follows the order of
    // kDirections.
    std::array<std::vector<TEtherCAT_pd>*, 2> tables = {&data.slaveToMaster, &data.masterToSlave};
    for (std::size_t d = 0; d < inputs.size(); ++d) {
        for (std::size_t j = 0; j < inputs[d].rows.size(); ++j)
            tables[d]->push_back(entryOf(inputs[d].rows[j], inputs[d], j, cursors, decimalSeparator));
    }
    data.groups.group_In_Str = inputs[0].groups.names();
    data.groups.group_Out_Str = inputs[1].groups.names();
    // Group names come after both tables' entry names, which matches the serialized order.
    placeGroupNames(data.groups.group_In_Str, data.groups.group_In_Add, cursors);
    placeGroupNames(data.groups.group_Out_Str, data.groups.group_Out_Add, cursors);
    return data;
}

} // namespace cfq
