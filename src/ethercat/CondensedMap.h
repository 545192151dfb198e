#pragma once

#include "ethercat/ProcessDataMap.h"

#include <cstdint>
#include <string>
#include <vector>

// A process-data map shortened for paper: a variable longer than a few bytes
// keeps its first and its last byte's line, with one line standing for the
// bytes between; every line keeps the number of the byte it shows.
namespace cfq {

inline constexpr std::int64_t kLongestVariableShown = 4;
// The byte number of a line that stands for several bytes.
inline constexpr const char* kSkippedBytesLabel = "\xE2\x80\xA6"; // "…"

struct CondensedMap
{
    // The variables on their lines: position and bytes count lines.
    ProcessDataMap map;
    // What each line's byte column shows.
    std::vector<std::string> lineLabels;
};

// Variables of more than `longest` bytes take three lines: first byte, the
// skipped bytes, last byte.
CondensedMap condenseMap(const ProcessDataMap& map, std::int64_t longest = kLongestVariableShown);

} // namespace cfq
