/*
 * Turns group sizes into running totals, so claimingGroup can find by binary search which named
 * group an enabled variable falls in.
 */
#include "ethercat/GroupClaims.h"

#include <algorithm>

namespace cfq {

GroupClaims::GroupClaims(const std::vector<TGroup>& groups)
{
    std::int64_t end = 0;
    for (const TGroup& group : groups) {
        if (group.Name.empty())
            continue;
        // Negative sizes add nothing. Sizes 2, 0, 3 give ends 2, 2, 5.
        end += std::max<std::int64_t>(0, group.Num_Var);
        m_names.push_back(group.Name);
        m_ends.push_back(end);
    }
}

std::optional<std::size_t> GroupClaims::claimingGroup(std::size_t enabledIndex) const
{
    // upper_bound finds the first end greater than the index. With ends 2, 2, 5, index 2 gives
    // slot 2, skipping the empty group, and index 5 gives nothing.
    const auto claiming =
        std::upper_bound(m_ends.begin(), m_ends.end(), static_cast<std::int64_t>(enabledIndex));
    if (claiming == m_ends.end())
        return std::nullopt;
    return static_cast<std::size_t>(claiming - m_ends.begin());
}

} // namespace cfq
