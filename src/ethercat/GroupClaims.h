#pragma once

#include "ethercat/Groups.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cfq {

// How the groups of a direction claim its enabled variables: in order, each
// group with a name claims as many of the next enabled variables as its
// number of variables says; a group without a name takes no place and claims
// nothing, and a number below 1 claims nothing. The variable editor shows
// the claims in its Group column and the process-data image stores them.
class GroupClaims
{
  public:
    GroupClaims() = default;
    explicit GroupClaims(const std::vector<TGroup>& groups);

    // The groups with a name, in order: the slots of the group table.
    const std::vector<std::string>& names() const { return m_names; }

    // The slot of the group that claims the enabled variable `enabledIndex`
    // (0 for the first enabled variable), nothing when no group claims it.
    std::optional<std::size_t> claimingGroup(std::size_t enabledIndex) const;

  private:
    std::vector<std::string> m_names;
    // Group k claims the enabled variables from m_ends[k - 1] to m_ends[k] - 1.
    std::vector<std::int64_t> m_ends;
};

} // namespace cfq
