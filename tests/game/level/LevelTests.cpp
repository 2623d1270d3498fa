// The level record: creators, sound requests, point lights, clearing and unloading.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/graphics/Lights.h"
#include "host/RecordingSoundDevice.h"
#include "tests/support/TestLevel.h"

namespace {

using LevelTest = TestLevelFixture;

TEST_F(LevelTest, CallCreatorMakesRegisteredTypesOnly) {
    const ObjectDesc desc(ObjectType::Wall, 7, "Wall", glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(4.0f));
    // None of these numbers has a creator. The -1 also shows that a negative type gives null
    // instead of a lookup outside the registered ones.
    for (int32_t type : {2, 20, -1}) {
        EXPECT_EQ(CallCreator(level.objectCreators, static_cast<ObjectType>(type), &desc), nullptr) << type;
    }
    EXPECT_EQ(CallCreator(level.projectileCreators, static_cast<ProjectileType>(3), &desc), nullptr);

    BasicObject* wall = CallCreator(level.objectCreators, ObjectType::Wall, &desc);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->desc.type, ObjectType::Wall);
    EXPECT_EQ(wall->desc.refId, 7);
    EXPECT_EQ(wall->desc.name, "Wall");
    EXPECT_EQ(wall->box.size, glm::vec3(10.0f));
    // A creator adds the object to no list.
    for (const ObjectList& list : level.objectLists.active) EXPECT_TRUE(list.empty());
    // The wall is in no list, so nothing else would destroy it; whoever calls a creator owns the
    // result until it is listed.
    ObjectLists::Destroy(wall);
}

TEST_F(LevelTest, SoundRequestsKeepTheirOrderAsOneShots) {
    QueueSound("Shoot", 0.5f);
    QueueSound("Hit", 1.0f);
    ASSERT_EQ(level.soundRequests.size(), 2u);
    EXPECT_EQ(level.soundRequests[0].name, "Shoot");
    EXPECT_EQ(level.soundRequests[0].volume, 0.5f);
    EXPECT_EQ(level.soundRequests[1].name, "Hit");
    EXPECT_EQ(level.soundRequests[1].loop, 0);

    g_Level = nullptr;
    QueueSound("Lost", 1.0f);  // no running level: nothing to queue into
    // Restored before the check so that the rest of the test and the fixture's teardown find the
    // level again.
    g_Level = &level;
    EXPECT_EQ(level.soundRequests.size(), 2u);
}

TEST_F(LevelTest, RemovingALightRegisteredTwiceDropsOnlyItsFirstEntry) {
    PointLight a, b, other;
    AddPointLight(&a);
    AddPointLight(&b);
    AddPointLight(&a);
    RemovePointLight(&a);
    // The list was a, b, a. Removing the first a leaves b, a: the order of the rest is kept and
    // the second registration still counts.
    EXPECT_EQ(renderer.pointLights, (std::vector<PointLight*>{&b, &a}));
    RemovePointLight(&other);
    EXPECT_EQ(renderer.pointLights, (std::vector<PointLight*>{&b, &a}));
}

// The oldest "Charge" loop is stopped; the others play on and every entry stays listed.
TEST_F(LevelTest, StopChargeSoundStopsTheOldestChargeLoopOnly) {
    host::RecordingSoundDevice device;
    // The device must be chosen before AudioInit and dropped only after AudioShutdown, as it is a
    // local that the audio code uses in between.
    host::UseSoundDevice(&device);
    AudioInit();
    AudioLoadStream("Charge", "charge.wav");
    AudioLoadStream("Hum", "hum.wav");
    for (const char* name : {"Charge", "Hum", "Charge"}) {
        SoundRequest request;
        request.name = name;
        request.loop = 1;
        // The slot ties the list entry to the playing sound; two entries are named Charge, so the
        // name alone could not tell them apart.
        request.loopingSlot = AudioPlayLoop(name, 1.0f);
        // Inserting at the front leaves the oldest Charge at the end of the list, while the device
        // records it first, as plays[0].
        level.loopingSounds.insert(level.loopingSounds.begin(), request);  // newest first
    }
    StopChargeSound();
    ASSERT_EQ(device.plays.size(), 3u);
    EXPECT_FALSE(device.plays[0].playing);
    EXPECT_TRUE(device.plays[1].playing);
    EXPECT_TRUE(device.plays[2].playing);
    EXPECT_EQ(level.loopingSounds.size(), 3u);
    AudioShutdown();
    host::UseSoundDevice(nullptr);
}

TEST_F(LevelTest, ClearDestroysTheRunButKeepsTheLoadedLevel) {
    AddObject(ObjectCategory::Walls, 3);
    level.spawnPoints.push_back(glm::vec3(1.0f));
    level.playerCount = 2;
    // Clear ends a run: objects, render instances, spawn points and the player count go, but the
    // templates stay so the level can be played again without reloading.
    level.Clear();
    EXPECT_TRUE(level.spawnPoints.empty());
    EXPECT_EQ(level.playerCount, 0);
    EXPECT_TRUE(level.objectLists.Active(ObjectCategory::Walls).empty());
    EXPECT_TRUE(renderer.assets.staticPool.empty());
    EXPECT_EQ(level.templates.count(3), 1u);
    EXPECT_EQ(renderer.assets.objectTemplates.size(), 1u);
}

TEST_F(LevelTest, UnloadDropsListsAndTemplatesAndTheGlobal) {
    AddObject(ObjectCategory::Walls, 3);
    level.Clear();
    level.Unload();
    EXPECT_FALSE(level.objectLists.IsBuilt());
    EXPECT_TRUE(level.templates.empty());
    EXPECT_TRUE(renderer.assets.objectTemplates.empty());
    EXPECT_EQ(g_Level, nullptr);
    // A removal queued after the lists went is dropped safely.
    events.Queue(ObjectCategory::Walls, nullptr);
    // Unload set the global to null. It is set again so that EndFrame meets a level whose lists no
    // longer exist while a removal is still waiting.
    g_Level = &level;
    EndFrame();
}

TEST(LevelLifetimeTest, DestroyingTheRunningLevelNullsTheGlobal) {
    {
        // The inner block ends the level's life before the check, so the destructor has to clear
        // the global itself.
        Level level;
        g_Level = &level;
    }
    EXPECT_EQ(g_Level, nullptr);
}

}  // namespace
