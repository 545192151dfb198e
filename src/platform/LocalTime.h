#pragma once

#include <ctime>

namespace cfq {

// The moment in the local time zone.
std::tm localTime(std::time_t moment);

} // namespace cfq
