#pragma once

#include <array>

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

} // namespace cfq
