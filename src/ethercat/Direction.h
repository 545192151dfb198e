#pragma once

#include <array>
#include <string_view>

namespace cfq {

// The two directions of the EtherCAT process data, each with its own variable
// table and group list: Slave To Master is the data the device sends (the
// master's inputs, TxPDOs), Master To Slave the data the master sends (its
// outputs, RxPDOs).
enum class Direction
{
    SlaveToMaster,
    MasterToSlave
};

inline constexpr std::array<Direction, 2> kDirections = {Direction::SlaveToMaster, Direction::MasterToSlave};

// The short word of a direction, as the command-line tool takes it and as
// the names suggested for a table's files carry it.
inline constexpr std::string_view kSlaveToMasterWord = "s2m";
inline constexpr std::string_view kMasterToSlaveWord = "m2s";

constexpr std::string_view directionWord(Direction direction)
{
    return direction == Direction::SlaveToMaster ? kSlaveToMasterWord : kMasterToSlaveWord;
}

} // namespace cfq
