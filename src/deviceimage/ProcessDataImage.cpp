/*
 * Lays ProcessData out as the bytes of the process-data image and checks that it fits.
 * serializeProcessData writes the slave header, the two tables each padded to kEntriesPerDirection
 * entries, the group table ending in a zero byte, the entry names, the group names and the
 * slave-to-master initial values. This order has to match the addresses buildProcessData assigned.
 * processDataImageSize predicts the length from the same parts. findOverflow, findCountOverflow
 * and findRowOverflow each report the first limit exceeded, checking in a fixed order.
 */
#include "deviceimage/DeviceMemory.h"
#include "deviceimage/ProcessData.h"
#include "ethercat/VariableTable.h"

#include <algorithm>
#include <cassert>

namespace cfq {
namespace {

// Every address written into the image is this base plus an offset.
constexpr std::uint32_t kBase = device::kProcessDataBase;

// Nameless entries add nothing, as in entryOf; every other name adds its length plus a terminator.
std::uint64_t storedNamesSize(const std::vector<TEtherCAT_pd>& entries)
{
    std::uint64_t size = 0;
    for (const TEtherCAT_pd& entry : entries)
        size += entry.name.empty() ? 0 : entry.name.size() + 1;
    return size;
}

// Counts a terminator for every name, because appendString writes one for each group name.
std::uint64_t storedNamesSize(const std::vector<std::string>& names)
{
    std::uint64_t size = 0;
    for (const std::string& name : names)
        size += name.size() + 1;
    return size;
}

// Counts only entries with a value address, which are exactly the ones serializeProcessData writes
// values for.
std::uint64_t initialValuesSize(const std::vector<TEtherCAT_pd>& entries)
{
    std::uint64_t size = 0;
    for (const TEtherCAT_pd& entry : entries)
        size += entry.init_value_Add != 0 ? entry.length : 0;
    return size;
}

// SII bytes are zero-padded to kSiiConfigBytes. Longer data would be cut, but findOverflow refuses
// it first.
void appendHeader(Bytes& out, const ProcessData& data)
{
    const SlaveHeader& header = data.header;
    for (std::size_t k = 0; k < device::kSiiConfigBytes; ++k)
        out.push_back(k < header.siiConfig.size() ? header.siiConfig[k] : 0);
    appendLittleEndian(out, header.nodeAddress, 2);
    appendLittleEndian(out, header.clearData, 1);
    // Three zero bytes follow clearData.
    appendLittleEndian(out, 0, 3);
    appendLittleEndian(out, kBase + device::kGroupTableOffset, 4);
    appendLittleEndian(out, header.revision, 4);
    // Entry counts take 2 bytes each.
    appendLittleEndian(out, data.slaveToMaster.size(), 2);
    appendLittleEndian(out, data.masterToSlave.size(), 2);
    appendLittleEndian(out, kBase + device::kSlaveToMasterTableOffset, 4);
    appendLittleEndian(out, kBase + device::kMasterToSlaveTableOffset, 4);
}

// Each entry takes 32 bytes: four single bytes, then seven 4-byte fields. The name text itself
// goes into the string area.
void appendEntry(Bytes& out, const TEtherCAT_pd& entry)
{
    appendLittleEndian(out, entry.Data_Type, 1);
    appendLittleEndian(out, entry.length, 1);
    appendLittleEndian(out, entry.access, 1);
    appendLittleEndian(out, entry.bit_address, 1);
    appendLittleEndian(out, entry.position, 4);
    appendLittleEndian(out, entry.subindex, 4);
    appendLittleEndian(out, entry.entry_index, 4);
    appendLittleEndian(out, entry.group_index, 4);
    appendLittleEndian(out, entry.init_value_Add, 4);
    appendLittleEndian(out, entry.name_length, 4);
    appendLittleEndian(out, entry.name_add, 4);
}

// All 256 entries of a table: those in use, then empty ones.
void appendTable(Bytes& out, const std::vector<TEtherCAT_pd>& entries)
{
    for (const TEtherCAT_pd& entry : entries)
        appendEntry(out, entry);
    // A default entry is all zeros except group_index, which is kNoGroup.
    const TEtherCAT_pd unused;
    for (std::size_t k = entries.size(); k < device::kEntriesPerDirection; ++k)
        appendEntry(out, unused);
}

// Writes exactly kGroupsPerDirection 4-byte slots. Unused ones hold 0.
void appendAddressSlots(Bytes& out, const std::vector<std::uint32_t>& addresses)
{
    for (std::size_t k = 0; k < device::kGroupsPerDirection; ++k)
        appendLittleEndian(out, k < addresses.size() ? addresses[k] : 0, 4);
}

void appendGroupTable(Bytes& out, const TEtherCAT_Group& groups)
{
    appendAddressSlots(out, groups.group_In_Add);
    appendAddressSlots(out, groups.group_Out_Add);
    // Group counts take one byte each, then two zero bytes follow.
    appendLittleEndian(out, groups.group_In_Str.size(), 1);
    appendLittleEndian(out, groups.group_Out_Str.size(), 1);
    appendLittleEndian(out, 0, 2);
    out.push_back(0); // the empty string
}

// Every string gets a zero terminator, which storedSize and storedNamesSize count.
void appendString(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Skips nameless entries, because entryOf gave them no space.
void appendEntryNames(Bytes& out, const std::vector<TEtherCAT_pd>& entries)
{
    for (const TEtherCAT_pd& entry : entries) {
        if (!entry.name.empty())
            appendString(out, entry.name);
    }
}

} // namespace

// For example, entry names "ab" and "", one group "g" and one 4-byte initial value give
// kFixedProcessDataSize + 3 + 0 + 2 + 4.
std::uint64_t processDataImageSize(const ProcessData& data)
{
    return device::kFixedProcessDataSize + storedNamesSize(data.slaveToMaster) +
           storedNamesSize(data.masterToSlave) + storedNamesSize(data.groups.group_In_Str) +
           storedNamesSize(data.groups.group_Out_Str) + initialValuesSize(data.slaveToMaster);
}

// Checks in this order: entries of each direction, groups of each direction, SII bytes, then total
// size. The first excess found is returned.
std::optional<Overflow> findOverflow(const ProcessData& data)
{
    const std::array<const std::vector<TEtherCAT_pd>*, 2> tables = {&data.slaveToMaster, &data.masterToSlave};
    const std::array<const std::vector<std::string>*, 2> groups = {&data.groups.group_In_Str,
                                                                   &data.groups.group_Out_Str};
    for (std::size_t d = 0; d < kDirections.size(); ++d) {
        if (tables[d]->size() > device::kEntriesPerDirection)
            return Overflow{Overflow::Kind::Variables, kDirections[d], tables[d]->size(),
                            device::kEntriesPerDirection};
    }
    for (std::size_t d = 0; d < kDirections.size(); ++d) {
        if (groups[d]->size() > device::kGroupsPerDirection)
            return Overflow{Overflow::Kind::Groups, kDirections[d], groups[d]->size(),
                            device::kGroupsPerDirection};
    }
    if (data.header.siiConfig.size() > device::kSiiConfigBytes)
        return Overflow{Overflow::Kind::SiiConfig, std::nullopt, data.header.siiConfig.size(),
                        device::kSiiConfigBytes};
    const std::uint64_t size = processDataImageSize(data);
    if (size > device::kProcessDataImageCapacity)
        return Overflow{Overflow::Kind::ImageSize, std::nullopt, size, device::kProcessDataImageCapacity};
    return std::nullopt;
}

// Counts directly in the documents with the same rules that build the tables, before any entry is
// built.
std::optional<Overflow> findCountOverflow(pugi::xml_node variablesRoot, pugi::xml_node groupsRoot)
{
    for (const Direction direction : kDirections) {
        const pugi::xml_object_range rows = variableRows(variablesRoot, direction).children();
        const auto enabled =
            static_cast<std::uint64_t>(std::count_if(rows.begin(), rows.end(), isEnabledRow));
        if (enabled > device::kEntriesPerDirection)
            return Overflow{Overflow::Kind::Variables, direction, enabled, device::kEntriesPerDirection};
    }
    for (const Direction direction : kDirections) {
        const pugi::xml_object_range groups = groupRows(groupsRoot, direction).children();
        const auto named =
            static_cast<std::uint64_t>(std::count_if(groups.begin(), groups.end(), isNamedGroup));
        if (named > device::kGroupsPerDirection)
            return Overflow{Overflow::Kind::Groups, direction, named, device::kGroupsPerDirection};
    }
    return std::nullopt;
}

// Counts element children only, so XML comments or text between rows are not counted; disabled
// rows are.
std::optional<Overflow> findRowOverflow(pugi::xml_node variablesRoot)
{
    for (const Direction direction : kDirections) {
        const pugi::xml_object_range rows = variableRows(variablesRoot, direction).children();
        const auto count = static_cast<std::uint64_t>(std::count_if(
            rows.begin(), rows.end(), [](pugi::xml_node row) { return row.type() == pugi::node_element; }));
        if (count > static_cast<std::uint64_t>(kVariableRows))
            return Overflow{Overflow::Kind::Rows, direction, count,
                            static_cast<std::uint64_t>(kVariableRows)};
    }
    return std::nullopt;
}

// The assert holds only in debug builds. reserve uses the predicted size so the appends never
// reallocate.
Bytes serializeProcessData(const ProcessData& data)
{
    assert(!findOverflow(data));
    Bytes out;
    out.reserve(static_cast<std::size_t>(processDataImageSize(data)));
    appendHeader(out, data);
    appendTable(out, data.slaveToMaster);
    appendTable(out, data.masterToSlave);
    appendGroupTable(out, data.groups);
    appendEntryNames(out, data.slaveToMaster);
    appendEntryNames(out, data.masterToSlave);
    for (const std::string& name : data.groups.group_In_Str)
        appendString(out, name);
    for (const std::string& name : data.groups.group_Out_Str)
        appendString(out, name);
    // Values go out in entry order, the order entryOf advanced the value cursor.
    for (const TEtherCAT_pd& entry : data.slaveToMaster) {
        if (entry.init_value_Add != 0)
            out.insert(out.end(), entry.init_value.begin(), entry.init_value.end());
    }
    return out;
}

} // namespace cfq
