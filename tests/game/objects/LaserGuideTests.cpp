// The aiming ray on the mini arena: growth, what it stops at, its beam and firing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/objects/Laser.h"
#include "game/objects/LaserGuide.h"
#include "game/objects/ObjectFactory.h"
#include "tests/game/objects/WeaponScene.h"

namespace {

class LaserGuideTest : public WeaponScene {
protected:
    // `owner`'s guide with its head `length` ahead of the muzzle.
    LaserGuide* Aim(PlayerCharacter* owner, float length) {
        SpawnProjectile(owner, ProjectileType::LaserGuide, owner->desc.position, -owner->desc.rotation,
                        owner->playerIndex, owner->loopNumber);
        LaserGuide* guide = owner->laserGuide;
        if (guide) {
            guide->desc.position = MuzzlePoint(owner->desc.position, owner->desc.rotation.y) +
                                   glm::vec3(0.0f, 0.0f, length);
        }
        return guide;
    }
};

TEST_F(LaserGuideTest, TheRayGrowsByItsFrameShareUpToTheFirstWallWithin) {
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
    const glm::vec3 muzzle = MuzzlePoint(owner->desc.position, 0.0f);
    LaserGuide* guide = Aim(owner, 0.0f);
    ASSERT_NE(guide, nullptr);
    guide->Update();  // nothing ahead: a ray of no length grows by 750 x frame time
    EXPECT_EQ(guide->hitSomething, 0);
    EXPECT_NEAR(guide->desc.position.z, muzzle.z + 750.0f / 60.0f, 1e-3f);

    // A wall 5 units ahead, within one frame's growth: the grown ray is cut at it the same frame
    // (the entry truncated to whole units), never drawn through it.
    TearDown();
    SetUp();
    owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
    AddWall(muzzle + glm::vec3(0, 0, 15), glm::vec3(400, 20, 20));
    guide = Aim(owner, 0.0f);
    ASSERT_NE(guide, nullptr);
    guide->Update();
    EXPECT_EQ(guide->hitSomething, 1);
    EXPECT_EQ(guide->desc.position.z, std::trunc(muzzle.z + 5.0f));
}

// A ray cut at a wall stays cut there frame after frame, on either side of the origin: the head's
// entry point is truncated towards zero, so it can end a fraction short of the wall, and the next
// frame's cast must still find that wall instead of growing the ray through it.
TEST_F(LaserGuideTest, ARayCutAtAWallStaysAtTheWallEveryFrame) {
    for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f, 30.0f, 225.0f}) {
        SCOPED_TRACE(heading);
        TearDown();
        SetUp();
        PlayerCharacter* owner = AddPlayer(0, glm::vec3(13.7f, 0.0f, -21.3f), heading);
        const float r = heading * 3.1415927f / 180.0f;
        const glm::vec3 forward(std::sin(r), 0.0f, std::cos(r));
        const glm::vec3 muzzle = MuzzlePoint(owner->desc.position, heading);
        // A wall whose near face lies 60.4 units ahead along the ray, wide across it.
        const glm::vec3 across(std::abs(forward.z) * 400.0f + 20.0f, 20.0f, std::abs(forward.x) * 400.0f + 20.0f);
        AddWall(muzzle + 70.4f * forward, glm::vec3(std::abs(forward.x) > 0.5f ? 20.0f : across.x, 20.0f,
                                                      std::abs(forward.x) > 0.5f ? across.z : 20.0f));
        LaserGuide* guide = Aim(owner, 0.0f);
        ASSERT_NE(guide, nullptr);
        guide->desc.position = muzzle + 100.0f * forward;  // through the wall: the first frame cuts it
        float longest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            guide->Update();
            longest = std::max(longest, glm::dot(guide->desc.position - muzzle, forward));
        }
        EXPECT_LE(longest, 60.4f + 1e-3f);
        EXPECT_EQ(guide->hitSomething, 1);
    }
}

TEST_F(LaserGuideTest, PlayersStopTheRayUpToThreeUnitsPastItsLengthAndWallsWinTies) {
    struct Case {
        const char* what;
        float playerFront;  // distance from the muzzle to the player's hit box
        float wallFront;    // distance to a wall's face; 0: no wall
        bool playerHit;
        float headDistance;  // where the head is cut; 0: not cut (it grew)
    };
    // The ray's length this frame: 100 and the frame's growth.
    const Case cases[] = {
        {"2.9 past the length", 115.4f, 0.0f, true, 115.4f},
        {"3.1 past the length", 115.6f, 0.0f, false, 0.0f},
        {"wall and player at equal distance", 50.0f, 50.0f, false, 50.0f},
        {"player nearer than the wall", 49.0f, 50.0f, true, 49.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
        const glm::vec3 muzzle = MuzzlePoint(owner->desc.position, 0.0f);
        PlayerCharacter* target = AddPlayer(1, muzzle + glm::vec3(0, 0, c.playerFront + 10.5f));
        if (c.wallFront > 0.0f) AddWall(muzzle + glm::vec3(0, 0, c.wallFront + 10), glm::vec3(400, 20, 20));
        LaserGuide* guide = Aim(owner, 100.0f);
        ASSERT_NE(guide, nullptr);
        guide->Update();
        EXPECT_EQ(guide->lastPlayer == target, c.playerHit);
        EXPECT_EQ(guide->hitSomething, c.headDistance > 0.0f ? 1 : 0);
        const float expected = c.headDistance > 0.0f ? std::trunc(muzzle.z + c.headDistance)
                                                     : muzzle.z + 100.0f + 750.0f / 60.0f;
        EXPECT_NEAR(guide->desc.position.z, expected, 1e-3f);
    }
}

TEST_F(LaserGuideTest, OwnerGhostsAndPlayersOutOfPlayNeverStopTheRay) {
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
    const glm::vec3 ahead = MuzzlePoint(owner->desc.position, 0.0f) + glm::vec3(0, 0, 40);
    AddGhost(owner, 4, 1, ahead);
    PlayerCharacter* parked = AddPlayer(1, ahead + glm::vec3(0, 0, 20));
    parked->outOfPlay = 1;
    LaserGuide* guide = Aim(owner, 100.0f);
    ASSERT_NE(guide, nullptr);
    guide->Update();
    EXPECT_EQ(guide->hitSomething, 0);
    EXPECT_EQ(guide->lastPlayer, nullptr);
}

TEST_F(LaserGuideTest, QueuesAThinBeamInTheOwnersColourWhiteForGhosts) {
    for (int32_t id : {1, 5}) {
        SCOPED_TRACE(id);
        Beams().clear();
        PlayerCharacter* owner = AddPlayer(id, glm::vec3(0.0f), 0.0f);
        LaserGuide* guide = Aim(owner, 30.0f);
        ASSERT_NE(guide, nullptr);
        guide->Update();
        ASSERT_EQ(Beams().size(), 1u);
        const LaserBeam& beam = Beams().front();
        EXPECT_EQ(beam.width, 1.0f);
        EXPECT_EQ(beam.endA.y, 10.0f);
        const glm::vec4 colour = id == 1 ? glm::vec4(9.9f, 1.8f, 3.9f, 1.0f) : glm::vec4(9.9f, 9.9f, 9.9f, 1.0f);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(beam.colour[i], colour[i], 1e-4f);
        guide->Deactivate();
        Place(owner, kParkingSpot);
    }
}

TEST_F(LaserGuideTest, FiringSpawnsTheLaserFromTheMuzzleAndEndsTheGuideOnce) {
    PlayerCharacter* owner = AddPlayer(2, glm::vec3(0.0f), 90.0f);
    owner->loopNumber = 3;
    LaserGuide* guide = Aim(owner, 30.0f);
    ASSERT_NE(guide, nullptr);
    guide->Update();
    guide->Fire();
    ASSERT_NE(owner->laser, nullptr);
    EXPECT_EQ(owner->laserGuide, nullptr);
    EXPECT_EQ(owner->state, PlayerState::FiringLaser);
    EXPECT_EQ(owner->laser->team, 3);
    EXPECT_EQ(owner->laser->owner, owner);
    EXPECT_EQ(owner->laser->desc.position, guide->muzzle);
    EXPECT_EQ(guide->desc.position, kParkingSpot);
    guide->Deactivate();
    EXPECT_EQ(owner->state, PlayerState::FiringLaser) << "a second end leaves the owner alone";
    EndFrame();
    const ObjectList& pool = level.objectLists.Pool(ObjectCategory::LaserGuides);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), guide), 1);
    ASSERT_GE(level.soundRequests.size(), 1u);
    EXPECT_EQ(level.soundRequests.back().name, "Shoot");
}

}  // namespace
