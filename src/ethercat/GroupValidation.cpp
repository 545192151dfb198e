/*
 * Checks the group editor's two grids. checkDirection first looks for an unnamed row followed by a
 * named one. It then checks each leading named row's Num Variables and their sum, using a separate
 * set of message ids for each grid. checkGroupLists runs Slave To Master, then Master To Slave,
 * and stops at the first failure.
 */
#include "ethercat/GroupValidation.h"

#include "base/TextTrim.h"
#include "base/WholeNumber.h"
#include "ethercat/VariableTable.h"

#include <algorithm>

namespace cfq {
namespace {

// The message ids for one direction, so the same checks name the right grid.
struct GroupTexts
{
    TextId numVariablesRange;
    TextId total;
    TextId rowWithoutName;
};

constexpr GroupTexts kSlaveToMasterTexts{TextId::StmNumVariablesRange, TextId::StmNumVariablesTotal,
                                         TextId::StmRowWithoutName};
constexpr GroupTexts kMasterToSlaveTexts{TextId::MtsNumVariablesRange, TextId::MtsNumVariablesTotal,
                                         TextId::MtsRowWithoutName};

bool hasName(const GroupRow& row)
{
    return !trimControl(row.Group_Name).empty();
}

// A row without a name before a named row: the index of the gap. OK would
// otherwise drop every group below it.
std::optional<std::size_t> gapBeforeNamedRow(const std::vector<GroupRow>& rows)
{
    // Only the first kMaxGroups rows are looked at, the same rows writeDirection would save.
    const std::size_t walked = std::min(rows.size(), static_cast<std::size_t>(kMaxGroups));
    std::size_t gap = 0;
    while (gap < walked && hasName(rows[gap]))
        ++gap;
    // Names in rows 0 and 1, a blank row 2 and a name in row 4 give gap 2. Blank rows that are
    // only followed by blanks are no gap.
    for (std::size_t i = gap + 1; i < walked; ++i) {
        if (hasName(rows[i]))
            return gap;
    }
    return std::nullopt;
}

CheckResult checkDirection(const std::vector<GroupRow>& rows, const GroupTexts& texts)
{
    if (const std::optional<std::size_t> gap = gapBeforeNamedRow(rows))
        return CheckFailure::inRow(TextId::GroupErrorRow, static_cast<int>(*gap) + 1, texts.rowWithoutName);
    std::int64_t total = 0;
    // With no gap found, the first unnamed row ends the named rows and nothing below it can be
    // named.
    for (std::size_t i = 0; i < rows.size() && i < kMaxGroups; ++i) {
        if (!hasName(rows[i]))
            break;
        const std::optional<std::int32_t> count = readInt32(rows[i].Num_Variables);
        // readInt32 fails on text that is no whole number; any value outside 1 to kVariableRows is
        // refused for this row.
        if (!count || *count < 1 || *count > kVariableRows)
            return CheckFailure::inRow(TextId::GroupErrorRow, static_cast<int>(i) + 1,
                                       texts.numVariablesRange);
        total += *count;
    }
    // Each row can pass alone while the sum does not. For example, 16 groups of 20 sum to 320.
    if (total > kVariableRows)
        return CheckFailure::plain(texts.total);
    return std::nullopt;
}

} // namespace

CheckResult checkGroupLists(const GroupLists& lists)
{
    if (auto failure = checkDirection(lists.slaveToMaster, kSlaveToMasterTexts))
        return failure;
    return checkDirection(lists.masterToSlave, kMasterToSlaveTexts);
}

// GroupErrorRow first, then three texts for each direction in the order of checkDirection's
// checks.
std::vector<TextId> groupCheckTexts()
{
    std::vector<TextId> texts{TextId::GroupErrorRow};
    for (const GroupTexts& direction : {kSlaveToMasterTexts, kMasterToSlaveTexts})
        texts.insert(texts.end(), {direction.numVariablesRange, direction.total, direction.rowWithoutName});
    return texts;
}

} // namespace cfq
