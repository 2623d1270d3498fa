#include "engine/mathphysics/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, StaysInFifteenBitsAndReachesBothEnds) {
    SeedRandom(1);
    int32_t lowest = kRandomMax;
    int32_t highest = 0;
    int32_t buckets[8] = {};
    for (int i = 0; i < 200000; ++i) {
        const int32_t value = NextRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kRandomMax);
        lowest = value < lowest ? value : lowest;
        highest = value > highest ? value : highest;
        ++buckets[value / 4096];
    }
    EXPECT_LT(lowest, 16);
    EXPECT_GT(highest, kRandomMax - 16);
    // Evenly spread: every eighth of the range holds about 25000 draws.
    for (int32_t count : buckets) EXPECT_NEAR(count, 25000, 1000);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    SeedRandom(1);
    std::vector<int32_t> first;
    for (int i = 0; i < 16; ++i) first.push_back(NextRandom());
    SeedRandom(1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(NextRandom(), first[i]) << i;
    SeedRandom(2);
    std::vector<int32_t> other;
    for (int i = 0; i < 16; ++i) other.push_back(NextRandom());
    EXPECT_NE(other, first);
    // The first draws of seed 1: the fixed sequence that replays and tests may rely on.
    EXPECT_EQ(first[0], 41);
    EXPECT_EQ(first[1], 18467);
    EXPECT_EQ(first[2], 6334);
}

}  // namespace
