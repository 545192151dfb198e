/*
 * Builds the process-data map of one direction from the variable table. mapProcessData walks the
 * rows until the first one whose type ends the table, and turns each enabled row into a
 * MappedVariable through mappedRow. While doing so, GroupOrder numbers the group names. The
 * ProcessDataMap constructor then sorts the variables by position and works out the byte count,
 * which `at` needs for its binary search.
 */
#include "ethercat/ProcessDataMap.h"

#include "base/WholeNumber.h"
#include "ethercat/VariableTypes.h"

#include <algorithm>

namespace cfq {
namespace {

// The order of each group name: first the direction's groups as listed, then
// any other name in the order met.
class GroupOrder
{
  public:
    explicit GroupOrder(const std::vector<TGroup>& groups)
    {
        for (const TGroup& group : groups)
            m_names.push_back(group.Name);
    }

    // Gives a name's index in the list, or -1 for an empty name; an unseen name is appended, so
    // later rows with it get the same number. Example: groups {"A","B"}, then rows "C" and "A"
    // give 2 and 0.
    int of(const std::string& name)
    {
        if (name.empty())
            return -1;
        const auto found = std::find(m_names.begin(), m_names.end(), name);
        if (found != m_names.end())
            return static_cast<int>(found - m_names.begin());
        m_names.push_back(name);
        return static_cast<int>(m_names.size()) - 1;
    }

  private:
    std::vector<std::string> m_names;
};

// Unreadable Length, Position or Start Bit cells count as 0; a bit-sized type always gets 0 bytes.
MappedVariable mappedRow(const VariableTable& table, int index, std::string typeName, GroupOrder& order)
{
    const VarType* type = findVarType(typeName);
    const bool bit = type && type->size == VarSize::Bit;
    const std::int64_t length = readInt32Or(table.cell(index, VarField::Length), 0);
    std::string group = table.cell(index, VarField::Group);
    const int groupOrder = order.of(group);
    return MappedVariable{index,
                          table.cell(index, VarField::Name),
                          std::move(typeName),
                          std::move(group),
                          groupOrder,
                          readInt64Or(table.cell(index, VarField::Position), 0),
                          readInt32Or(table.cell(index, VarField::StartBit), 0),
                          bit,
                          bit ? 0 : byteSize(type, length)};
}

} // namespace

ProcessDataMap::ProcessDataMap(std::vector<MappedVariable> variables) : m_variables(std::move(variables))
{
    // Stable, so rows at equal positions keep table order, as variables() promises.
    std::stable_sort(
        m_variables.begin(), m_variables.end(),
        [](const MappedVariable& a, const MappedVariable& b) { return a.position < b.position; });
    // A Bool counts as one byte. Example: position 4 with 2 bytes makes the count at least 6.
    for (const MappedVariable& variable : m_variables)
        m_byteCount = std::max(m_byteCount, variable.position + (variable.bit ? 1 : variable.bytes));
}

const MappedVariable* ProcessDataMap::at(std::int64_t byte, int bit) const
{
    // Variables do not overlap: the bit belongs to a variable placed in this
    // byte, or to the last one placed before it when that one reaches here.
    auto it = std::upper_bound(
        m_variables.begin(), m_variables.end(), byte,
        [](std::int64_t value, const MappedVariable& variable) { return value < variable.position; });
    // Walks back from the first variable past `byte`: one at this byte answers if it is a Bool on
    // `bit` or a non-empty byte variable; the first one before `byte` answers only if it spans it
    // (position 2, 4 bytes covers byte 4).
    while (it != m_variables.begin()) {
        --it;
        if (it->position < byte)
            return !it->bit && byte < it->position + it->bytes ? &*it : nullptr;
        // A zero-byte non-Bool holds no bit, so the search goes on to earlier entries.
        if (it->bit ? it->startBit == bit : it->bytes > 0)
            return &*it;
    }
    return nullptr;
}

ProcessDataMap mapProcessData(const VariableTable& table, const std::vector<TGroup>& groups)
{
    GroupOrder order(groups);
    std::vector<MappedVariable> variables;
    // Disabled rows are skipped but do not end the walk; only a table-ending type or the last row
    // does.
    for (int index = 0; index < kVariableRows; ++index) {
        std::string type = table.cell(index, VarField::Type);
        if (endsTable(type))
            break;
        if (table.enabled(index))
            variables.push_back(mappedRow(table, index, std::move(type), order));
    }
    return ProcessDataMap(std::move(variables));
}

} // namespace cfq
