// The power-up manager over a recording spawn: delays, free spawners, the limit, the kinds by loop and a
// fixed sequence for a fixed seed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/mathphysics/Random.h"
#include "game/match/PowerUpManager.h"
#include "game/objects/PowerUps.h"
#include "game/objects/PowerUpsSpawner.h"
#include "tests/support/TestLevel.h"

namespace {

struct Placement {
    glm::vec3 position;
    int32_t kind;
};

std::vector<Placement> g_Placed;

// Records the placement and answers a real pickup, so the manager can link it to its spawner.
PowerUps* RecordSpawn(const glm::vec3& position, int32_t kind) {
    g_Placed.push_back({position, kind});
    PowerUpDesc record;
    record.desc = ObjectDesc(ObjectType::PowerUp, 0, "PowerUps", glm::vec3(0.0f), position, glm::vec3(1.5f));
    record.kind = kind;
    BasicObject* pickup = CallCreator(g_Level->objectCreators, ObjectType::PowerUp, &record);
    g_Level->objectLists.Add(ObjectCategory::PowerUps, pickup);
    return static_cast<PowerUps*>(pickup);
}

class PowerUpManagerTest : public TestLevelFixture {
protected:
    void SetUp() override {
        TestLevelFixture::SetUp();
        g_Placed.clear();
        manager.spawnPowerUp = &RecordSpawn;
        manager.loopNumber = 2;
        manager.maxNumber = 3;
    }
    PowerUpsSpawner* AddSpawner(const glm::vec3& position) {
        const ObjectDesc desc(ObjectType::PowerUpSpawner, 0, "Spawner", glm::vec3(0.0f), position, glm::vec3(1.0f));
        BasicObject* spawner = CallCreator(level.objectCreators, ObjectType::PowerUpSpawner, &desc);
        level.objectLists.Add(ObjectCategory::PowerUpSpawners, spawner);
        return static_cast<PowerUpsSpawner*>(spawner);
    }
    // Runs frames until the delay has run out once (at most 10 s).
    void RunOneDelay() {
        const float before = manager.delay;
        for (int frame = 0; frame <= static_cast<int>(before * 60.0f) + 1; ++frame) manager.Update();
    }
    // Frees every spawner and the count, as a pickup and the loop's clean-up do.
    void FreeAll() {
        for (PowerUpsSpawner* spawner : manager.spawners) spawner->occupied = 0;
        manager.count = 0;
    }
    PowerUpManager manager;
};

TEST_F(PowerUpManagerTest, PlacesOnAFreeSpawnerFifteenAboveItAfterEightToTenSeconds) {
    PowerUpsSpawner* spawner = AddSpawner(glm::vec3(30, 0, -40));
    manager.CollectSpawners();
    ASSERT_EQ(manager.spawners.size(), 1u);
    EXPECT_GE(manager.delay, 8.0f);
    EXPECT_LE(manager.delay, 10.0f);
    EXPECT_EQ(manager.count, 0);
    RunOneDelay();
    ASSERT_EQ(g_Placed.size(), 1u);
    EXPECT_EQ(g_Placed[0].position, glm::vec3(30, 15, -40));
    EXPECT_EQ(spawner->occupied, 1);
    EXPECT_EQ(manager.count, 1);
    const ObjectList& pickups = level.objectLists.Active(ObjectCategory::PowerUps);
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(static_cast<PowerUps*>(pickups[0])->spawner, spawner);
}

TEST_F(PowerUpManagerTest, WithNoFreeSpawnerTheDelayRestartsAndNothingIsPlaced) {
    for (bool anySpawner : {false, true}) {
        SCOPED_TRACE(anySpawner ? "every spawner occupied" : "no spawner");
        if (anySpawner) AddSpawner(glm::vec3(0.0f))->occupied = 1;
        manager.CollectSpawners();
        manager.delay = 0.01f;
        manager.Update();
        EXPECT_TRUE(g_Placed.empty());
        EXPECT_GE(manager.delay, 8.0f);
        EXPECT_EQ(manager.count, 0);
    }
}

// A level without the pickup's template: the spawn places nothing, so its spawner stays free and
// the limit counts nothing (or a level's pickups would stop for good after three failures).
TEST_F(PowerUpManagerTest, ASpawnThatPlacesNothingLeavesTheSpawnerFreeAndCountsNothing) {
    PowerUpsSpawner* spawner = AddSpawner(glm::vec3(0.0f));
    manager.spawnPowerUp = [](const glm::vec3& position, int32_t kind) -> PowerUps* {
        g_Placed.push_back({position, kind});
        return nullptr;
    };
    manager.CollectSpawners();
    for (int attempt = 0; attempt < 4; ++attempt) RunOneDelay();
    EXPECT_EQ(g_Placed.size(), 4u);
    EXPECT_EQ(spawner->occupied, 0);
    EXPECT_EQ(manager.count, 0);
    manager.spawnPowerUp = &RecordSpawn;
    RunOneDelay();
    EXPECT_EQ(spawner->occupied, 1);
    EXPECT_EQ(manager.count, 1);
}

TEST_F(PowerUpManagerTest, NeverPlacesMoreThanItsLimitNorAnyWithLimitZero) {
    for (int i = 0; i < 4; ++i) AddSpawner(glm::vec3(50.0f * i, 0, 0));
    manager.CollectSpawners();
    for (int32_t limit : {0, 2}) {
        SCOPED_TRACE(limit);
        g_Placed.clear();
        FreeAll();
        manager.maxNumber = limit;
        for (int frame = 0; frame < 60 * 40; ++frame) manager.Update();
        EXPECT_EQ(g_Placed.size(), static_cast<size_t>(limit));
    }
    // A pickup resets the count: more may come while spawners are free.
    manager.count = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) manager.Update();
    EXPECT_EQ(g_Placed.size(), 4u);
}

TEST_F(PowerUpManagerTest, LoopOneNeverPlacesAnEmpAndLaterLoopsDo) {
    AddSpawner(glm::vec3(0.0f));
    manager.CollectSpawners();
    for (int32_t loop : {1, 2}) {
        SCOPED_TRACE(loop);
        manager.loopNumber = loop;
        g_Placed.clear();
        for (int draw = 0; draw < 60; ++draw) {
            FreeAll();
            manager.delay = 0.0f;
            manager.Update();
        }
        ASSERT_EQ(g_Placed.size(), 60u);
        int32_t emps = 0;
        for (const Placement& p : g_Placed) {
            EXPECT_TRUE(p.kind >= 0 && p.kind <= 2);
            if (p.kind == 1) ++emps;
        }
        if (loop == 1) {
            EXPECT_EQ(emps, 0);
        } else {
            EXPECT_GT(emps, 0);
        }
    }
}

TEST(PowerUpKind, ByRollAndLoop) {
    const struct {
        int32_t roll, loop, kind;
    } cases[] = {{0, 1, 2},  {50, 1, 2},  {51, 1, 0},  {75, 1, 0},  {76, 1, 0}, {99, 1, 0},
                 {0, 2, 2},  {50, 2, 2},  {51, 2, 1},  {75, 2, 1},  {76, 2, 0}, {99, 2, 0},
                 {50, 7, 2}, {51, 7, 1},  {75, 7, 1},  {76, 7, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PowerUpKindForRoll(c.roll, c.loop), c.kind) << "roll " << c.roll << ", loop " << c.loop;
    }
}

TEST_F(PowerUpManagerTest, FixedSeedGivesAFixedSequence) {
    for (int i = 0; i < 5; ++i) AddSpawner(glm::vec3(40.0f * i, 0, 0));
    manager.CollectSpawners();
    auto run = [&]() {
        g_Placed.clear();
        SeedRandom(1234);
        std::vector<std::pair<float, int32_t>> sequence;
        for (int draw = 0; draw < 8; ++draw) {
            FreeAll();
            RunOneDelay();
            if (!g_Placed.empty()) sequence.emplace_back(g_Placed.back().position.x, g_Placed.back().kind);
            sequence.emplace_back(manager.delay, -1);
        }
        return sequence;
    };
    const auto first = run();
    // The spawner order is shuffled in place; gather it again as a new match would.
    manager.CollectSpawners();
    const auto second = run();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.size(), 16u);
}

}  // namespace
