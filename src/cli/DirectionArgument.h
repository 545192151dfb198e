#pragma once

#include "ethercat/Direction.h"

#include <optional>
#include <string>
#include <string_view>

namespace cfq::cli {

// The direction a word of the CSV commands names; nothing for any other word.
inline std::optional<Direction> directionArgument(std::string_view word)
{
    if (word == kSlaveToMasterWord)
        return Direction::SlaveToMaster;
    if (word == kMasterToSlaveWord)
        return Direction::MasterToSlave;
    return std::nullopt;
}

// The usage error for any other word.
inline std::string wrongDirection(const std::string& word)
{
    return "the direction must be s2m or m2s, not \"" + word + "\"";
}

} // namespace cfq::cli
