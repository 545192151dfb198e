/*
 * Checks condenseMap, which shortens a process data map for display. Long variables shrink to
 * their first byte, one gap line and their last byte, while short variables and Bool bits keep all
 * their bytes. Each test compares the new places with the line labels, which name the original
 * byte that each display line stands for.
 */
#include "ethercat/CondensedMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cfq {
namespace {

// Builds a MappedVariable: a startBit of 0 or more makes it a Bool on that bit, otherwise it is an
// Array starting at bit 0.
MappedVariable variable(int index, std::int64_t position, std::int64_t bytes, int startBit = -1)
{
    const bool bit = startBit >= 0;
    return {
        index, "V" + std::to_string(index), bit ? "Bool" : "Array", "", -1, position, bit ? startBit : 0, bit,
        bytes};
}

// Renders each variable as name@position+bytes so that a whole map compares as one list of
// strings.
std::vector<std::string> placesOf(const ProcessDataMap& map)
{
    std::vector<std::string> places;
    for (const MappedVariable& shown : map.variables())
        places.push_back(shown.name + "@" + std::to_string(shown.position) + "+" +
                         std::to_string(shown.bytes));
    return places;
}

TEST(CondensedMap, LongVariablesKeepTheirFirstAndLastByteAndOneLineBetween)
{
    // Two Bools in byte 0, a 4-byte value (kept whole), a 300-byte String,
    // a 5-byte Array and a last Int8.
    const ProcessDataMap map({variable(0, 0, 0, 0), variable(1, 0, 0, 1), variable(2, 1, 4),
                              variable(3, 5, 300), variable(4, 305, 5), variable(5, 310, 1)});
    const CondensedMap condensed = condenseMap(map);

    EXPECT_THAT(placesOf(condensed.map),
                testing::ElementsAre("V0@0+0", "V1@0+0", "V2@1+4", "V3@5+3", "V4@8+3", "V5@11+1"));
    EXPECT_THAT(condensed.lineLabels, testing::ElementsAre("0", "1", "2", "3", "4", "5", "\xE2\x80\xA6",
                                                           "304", "305", "\xE2\x80\xA6", "309", "310"));
    EXPECT_EQ(condensed.map.byteCount(), 12);
    EXPECT_EQ(condensed.map.at(7, 0)->index, 3);
    EXPECT_EQ(condensed.map.at(0, 1)->index, 1);
}

TEST(CondensedMap, AMapWithoutLongVariablesStaysAsItIs)
{
    const ProcessDataMap map({variable(0, 0, 2), variable(1, 2, 0, 0), variable(2, 3, 4)});
    const CondensedMap condensed = condenseMap(map);
    // V0 takes bytes 0-1, V1 a bit of byte 2 and V2 bytes 3-6, hence seven labels with no gap
    // line; an empty map gives no labels at all.
    EXPECT_EQ(placesOf(condensed.map), placesOf(map));
    EXPECT_THAT(condensed.lineLabels, testing::ElementsAre("0", "1", "2", "3", "4", "5", "6"));
    EXPECT_TRUE(condenseMap(ProcessDataMap()).lineLabels.empty());
}

} // namespace
} // namespace cfq
