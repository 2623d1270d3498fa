#include "engine/graphics/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Runs `frames` updates of the spawn step and returns the new particles of each.
std::vector<int32_t> RunFrames(float deltaTime, int32_t spawnRate, int frames, float* accumulator) {
    std::vector<int32_t> spawned;
    for (int i = 0; i < frames; ++i) {
        const SpawnStep step = ComputeSpawnStep(deltaTime, *accumulator, spawnRate);
        spawned.push_back(step.newParticles);
        *accumulator = step.accumulator;
    }
    return spawned;
}

TEST(ParticleSpawn, SixteenMillisecondFramesAtTheGameRateGiveEightEachWithNothingCarried) {
    float accumulator = 0.0f;
    const std::vector<int32_t> spawned = RunFrames(0.016f, 500, 600, &accumulator);
    for (size_t i = 0; i < spawned.size(); ++i) ASSERT_EQ(spawned[i], 8) << "frame " << i;
    EXPECT_LT(accumulator, 1e-5f);
}

TEST(ParticleSpawn, SixtiethSecondFramesCarryTheRemainderAsEightEightNine) {
    float accumulator = 0.0f;
    const std::vector<int32_t> spawned = RunFrames(1.0f / 60.0f, 500, 600, &accumulator);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(spawned[i], i % 3 == 2 ? 9 : 8) << "frame " << i;
    // Ten seconds give the 5000 particles that 500 per second promise (none lost to the carry).
    int32_t total = 0;
    for (int32_t count : spawned) total += count;
    EXPECT_NEAR(total, 5000, 1);
    EXPECT_GE(accumulator, 0.0f);
    EXPECT_LT(accumulator, 1.0f / 500.0f);
}

TEST(ParticleSpawn, ARateBelowOneCountsAsOnePerSecond) {
    for (int32_t rate : {0, -5}) {
        SCOPED_TRACE(rate);
        float accumulator = 0.0f;
        const std::vector<int32_t> spawned = RunFrames(0.5f, rate, 4, &accumulator);
        EXPECT_EQ(spawned, (std::vector<int32_t>{0, 1, 0, 1}));
        EXPECT_FALSE(std::isnan(accumulator));
        EXPECT_FLOAT_EQ(accumulator, 0.0f);
    }
}

TEST(ParticleSpawn, ASlowFrameSpawnsNoMoreThanTheBufferHoldsAndCarriesNoBurst) {
    // Two seconds at 500 per second would be 1000 particles; the buffer holds 249 beside the launcher.
    const SpawnStep slow = ComputeSpawnStep(2.0005f, 0.0f, 500);
    EXPECT_EQ(slow.newParticles, kParticleBufferCount - 1);
    EXPECT_GE(slow.accumulator, 0.0f);
    EXPECT_LT(slow.accumulator, 1.0f / 500.0f);
    // A frame time far beyond any integer count.
    const SpawnStep huge = ComputeSpawnStep(1e30f, 0.0f, 500);
    EXPECT_EQ(huge.newParticles, kParticleBufferCount - 1);
    EXPECT_GE(huge.accumulator, 0.0f);
    EXPECT_LT(huge.accumulator, 1.0f / 500.0f);
    // The next ordinary frame spawns as usual.
    EXPECT_EQ(ComputeSpawnStep(0.016f, slow.accumulator, 500).newParticles, 8);
}

}  // namespace
