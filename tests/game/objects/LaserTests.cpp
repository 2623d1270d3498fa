// The fired laser on the mini arena: bounces by laser level, who the beam reaches, the hit rule and its
// credit, the beam pieces it queues, and its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/app/Application.h"
#include "game/objects/Laser.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/Shield.h"
#include "game/objects/Shield360.h"
#include "tests/game/objects/WeaponScene.h"

namespace {

// Fires a laser from a fixed spot, runs one Update and compares bounce points, head, queued beam
// pieces and player state with values worked out by hand. Fire places the head far ahead, so a
// single Update has the whole path to trace instead of many frames of growth. Positions are
// compared on x and z only, because the queued pieces lie at y = 10 while the expected path is
// written at y = 0. Tests that run several cases in one arena end the laser and park the players
// between cases; the others rebuild the arena with TearDown and SetUp.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.z, expected.z, 0.01f) << what;
}

class LaserTest : public WeaponScene {
protected:
    // Fires `owner`'s laser with `reach` units of beam already out ahead of it.
    Laser* Fire(PlayerCharacter* owner, float reach) {
        const glm::vec3 muzzle = MuzzlePoint(owner->desc.position, owner->desc.rotation.y);
        SpawnProjectile(owner, ProjectileType::Laser, muzzle, -owner->desc.rotation, owner->playerIndex,
                        owner->loopNumber);
        // The spawn hands the new laser back through its owner. It can be null here, so callers
        // assert on the result before they use it.
        Laser* laser = owner->laser;
        if (laser) {
            // Heading 0 points along +z and 90 along +x, hence sine for x and cosine for z. The
            // reach counts from the owner's position, not from the muzzle: heading 45 with reach
            // 1000 puts the head near (707, 0, 707).
            const float r = owner->desc.rotation.y * 3.1415927f / 180.0f;
            laser->desc.position = owner->desc.position + reach * glm::vec3(std::sin(r), 0.0f, std::cos(r));
        }
        return laser;
    }
};

// The level is the number of bounces. The walls' inner faces are at x = 50 and x = -50, so the
// beam touches them at z = 50, 150, 250, 350 and 450. Level 1 bounces at 50 and ends at 150; level
// 4 bounces four times and ends at 450, on the right wall again. That longest path is about 636
// units, well inside the reach of 1000.
TEST_F(LaserTest, ReflectsOffAsManyWallsAsItsLevelAndEndsAtTheNext) {
    // A corridor between x = -50 and x = 50: a beam at 45 degrees meets a wall every 100 units of z.
    AddWall(glm::vec3(60, 0, 500), glm::vec3(20, 20, 1200));
    AddWall(glm::vec3(-60, 0, 500), glm::vec3(20, 20, 1200));
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 45.0f);
    struct Case {
        int32_t level;
        glm::vec3 head;
    };
    for (const Case& c : {Case{1, {-50, 0, 150}}, Case{2, {50, 0, 250}}, Case{4, {50, 0, 450}}}) {
        SCOPED_TRACE(c.level);
        owner->laserLevel = c.level;
        Laser* laser = Fire(owner, 1000.0f);
        ASSERT_NE(laser, nullptr);
        // The second frame starts with the head already cut at its last wall. It must give the
        // same path again: points are rebuilt rather than added to, and the beam does not leak
        // past the wall. The queue is cleared by hand because no frame is rendered here to empty
        // it.
        for (int frame = 0; frame < 2; ++frame) {
            Beams().clear();
            laser->Update();
            ASSERT_EQ(laser->points.size(), static_cast<size_t>(c.level)) << "frame " << frame;
            ExpectNear(laser->points[0], glm::vec3(50, 0, 50), "first bounce");
            ExpectNear(laser->desc.position, c.head, "head");
            // One piece leads to each bounce and one more runs from the last bounce to the head,
            // hence level + 1.
            ASSERT_EQ(Beams().size(), static_cast<size_t>(c.level + 1));
        }
        const LaserBeam& first = Beams().front();
        ExpectNear(first.endA, laser->muzzle, "the first piece starts at the muzzle");
        EXPECT_EQ(first.endA.y, 10.0f);
        EXPECT_EQ(first.endB.y, 10.0f);
        EXPECT_EQ(first.width, 3.0f);
        EXPECT_EQ(first.colour, glm::vec4(4.5f, 9.9f, 9.9f, 1.0f)) << "player 0's colour, already x10";
        ExpectNear(Beams().back().endB, c.head, "the last piece ends at the head");
        laser->Deactivate();
        EndFrame();
    }
}

// The wall's near face is at z = 90, so with 300 units of reach the beam returns through the owner
// after 180. In the open arena nothing turns it round, and starting on top of its owner must not
// count as a hit. The open case runs first because the wall stays for the rest of the test.
TEST_F(LaserTest, OwnerIsReachedOnlyAfterABounceAndThenOnlyStunned) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall ahead" : "open arena");
        if (wall) AddWall(glm::vec3(0, 0, 100), glm::vec3(400, 20, 20));
        PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
        Laser* laser = Fire(owner, 300.0f);
        ASSERT_NE(laser, nullptr);
        laser->Update();
        EXPECT_EQ(owner->stunned, wall ? 1 : 0);
        EXPECT_EQ(owner->health, 100);
        EXPECT_EQ(owner->score, 0);
        EXPECT_EQ(laser->lastVictim, wall ? owner : nullptr);
        // The stun cancels the owner's beams, this one too, and it stays parked.
        EXPECT_EQ(owner->laser, wall ? nullptr : laser);
        EXPECT_EQ(laser->desc.position == kParkingSpot, wall);
        // For the wall case this is a second end of a laser that the stun has already parked; for
        // the open case it is the first.
        laser->Deactivate();
        Place(owner, kParkingSpot);
    }
}

TEST_F(LaserTest, PassesThroughAPlayerItKillsAndEndsAtTheWallBehind) {
    AddWall(glm::vec3(0, 0, 110), glm::vec3(400, 20, 20));
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
    owner->laserLevel = 1;
    PlayerCharacter* victim = AddPlayer(1, glm::vec3(0, 0, 50));
    // The head starts beyond the victim at z = 50 but 20 units short of the wall's face at z =
    // 100, and the bounce is still expected within this one Update.
    Laser* laser = Fire(owner, 80.0f);
    ASSERT_NE(laser, nullptr);
    laser->Update();
    EXPECT_EQ(victim->health, 0);
    EXPECT_NE(victim->input.flags & PlayerAction::Dead, 0u);
    EXPECT_EQ(victim->lastAttacker, owner);
    EXPECT_EQ(owner->score, 1);
    ASSERT_EQ(laser->points.size(), 1u);
    ExpectNear(laser->points[0], glm::vec3(0, 0, 100), "the bounce on the wall behind");
    ASSERT_FALSE(level.soundRequests.empty());
    EXPECT_EQ(level.soundRequests.front().name, "Hit");
}

// The beam's team holds a loop number, and a character is reached when its own loop is equal or
// later: loop 3 against team 2 is hit, loop 1 against team 2 is passed through.
TEST_F(LaserTest, ReachesOnlyLiveCharactersOfItsLoopOrLater) {
    AddWall(glm::vec3(0, 0, 200), glm::vec3(400, 20, 20));
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
    PlayerCharacter* other = AddPlayer(1, glm::vec3(300, 0, 300));
    enum Kind { LivePlayer, DeadPlayer, OutOfPlayPlayer, Ghost };
    struct Case {
        const char* what;
        Kind kind;
        uint8_t characterLoop;
        uint8_t laserTeam;
        bool reached;
    };
    const Case cases[] = {
        {"a live player of the beam's loop", LivePlayer, 2, 2, true},
        {"a live player of a later loop", LivePlayer, 3, 2, true},
        {"a player of an earlier loop", LivePlayer, 1, 2, false},
        {"a player with no health left", DeadPlayer, 2, 2, false},
        {"a player out of play", OutOfPlayPlayer, 2, 2, false},
        {"a ghost of the beam's loop", Ghost, 2, 2, true},
        {"a ghost of an earlier loop", Ghost, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerCharacter* character = nullptr;
        if (c.kind == Ghost) {
            // The ghost belongs to the other player, so the case tests the loop rule without
            // involving the shooter's own ghosts.
            character = AddGhost(other, 4, c.characterLoop, glm::vec3(0, 0, 60));
        } else {
            character = AddPlayer(2, glm::vec3(0, 0, 60));
            character->health = c.kind == DeadPlayer ? 0 : 100;
            character->outOfPlay = c.kind == OutOfPlayPlayer ? 1 : 0;
        }
        character->loopNumber = c.characterLoop;
        Laser* laser = Fire(owner, 150.0f);
        ASSERT_NE(laser, nullptr);
        // Fire passes on the owner's loop as the team, so the case's value has to be written after
        // firing and before Update.
        laser->team = c.laserTeam;
        laser->Update();
        EXPECT_EQ(laser->lastVictim == character, c.reached);
        laser->Deactivate();
        EndFrame();
        Place(character, kParkingSpot);
    }
}

// The defender's hit box begins at z = 89.5, where the turn is expected. Mirroring the direction
// (0, 0, 1) about a forward of (0, 0, -1) gives (0, 0, -1), straight back through the owner. With
// a sideways forward of (1, 0, 0) the dot product is about zero, so the direction hardly changes:
// the defender is spared, yet the owner is not hit.
TEST_F(LaserTest, RaisedShieldFacingTheBeamTurnsItBackAndTakesTheCredit) {
    struct Case {
        const char* what;
        float defenderHeading;
        bool turnedBack;
        bool ownerHit;  // the reflection about the defender's forward runs back through the owner
    };
    const Case cases[] = {
        {"facing the beam", 180.0f, true, true},
        {"side on (exactly sideways counts as facing)", 90.0f, true, false},
        {"back to the beam", 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
        owner->laserLevel = 1;
        PlayerCharacter* defender = AddPlayer(1, glm::vec3(0, 0, 100), c.defenderHeading);
        defender->shield = NewObject<Shield>();
        defender->shield->desc.renderInstance = renderer.CreateRenderInstance(TemplateFor(0), defender->shield);
        level.objectLists.Add(ObjectCategory::Shields, defender->shield);
        defender->shield->raised = 1;
        Laser* laser = Fire(owner, 300.0f);
        ASSERT_NE(laser, nullptr);
        laser->Update();
        if (c.turnedBack) {
            ASSERT_EQ(laser->points.size(), 1u);
            ExpectNear(laser->points[0], glm::vec3(0, 0, 89.5f), "turned back at the defender's hit box");
            EXPECT_EQ(laser->deflector, defender);
            EXPECT_EQ(defender->health, 100);
            // The shooter can die from the returned beam, and the kill then goes to the defender,
            // who becomes the last attacker and scores.
            EXPECT_EQ(owner->health, c.ownerHit ? 0 : 100);
            EXPECT_EQ(owner->lastAttacker, c.ownerHit ? defender : nullptr);
            EXPECT_EQ(defender->score, c.ownerHit ? 1 : 0);
        } else {
            EXPECT_TRUE(laser->points.empty());
            EXPECT_EQ(defender->health, 0);
            EXPECT_EQ(owner->score, 1);
        }
    }
}

// Same geometry as the facing case above, but the defender is in loop 2. The beam takes that loop
// when it is turned back, so it passes through the owner in loop 1 on its return.
TEST_F(LaserTest, DeflectionGivesTheBeamTheDefendersLoop) {
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
    PlayerCharacter* defender = AddPlayer(1, glm::vec3(0, 0, 100), 180.0f);
    defender->loopNumber = 2;
    defender->shield = NewObject<Shield>();
    level.objectLists.Add(ObjectCategory::Shields, defender->shield);
    defender->shield->raised = 1;
    Laser* laser = Fire(owner, 300.0f);
    ASSERT_NE(laser, nullptr);
    laser->Update();
    EXPECT_EQ(laser->team, 2);
    EXPECT_EQ(defender->state, PlayerState::Deflecting);
    EXPECT_EQ(owner->health, 100) << "the owner's loop 1 is earlier than the beam's now";
}

TEST_F(LaserTest, ThreeSixtyShieldStopsTheBeamAtItsSurfaceButNotItsOwnersFirstStep) {
    for (bool ownersShield : {false, true}) {
        SCOPED_TRACE(ownersShield ? "the owner's shield" : "the victim's shield");
        TearDown();
        SetUp();
        PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
        PlayerCharacter* victim = AddPlayer(1, glm::vec3(0, 0, 100));
        PlayerCharacter* protectedOne = ownersShield ? owner : victim;
        Shield360* bubble = NewObject<Shield360>();
        level.objectLists.Add(ObjectCategory::Shields360, bubble);
        // Shield and player point at each other, so both links are set by hand, as is the sphere.
        bubble->owner = protectedOne;
        bubble->sphere.centre = protectedOne->desc.position;
        bubble->sphere.radius = 18.0f;
        protectedOne->shield360 = bubble;
        Laser* laser = Fire(owner, 300.0f);
        ASSERT_NE(laser, nullptr);
        laser->Update();
        if (ownersShield) {
            EXPECT_EQ(laser->stopped, 0);
            EXPECT_EQ(victim->health, 0);
        } else {
            EXPECT_EQ(laser->stopped, 1);
            EXPECT_EQ(victim->health, 100);
            // The sphere around the victim at z = 100 has radius 18, so its surface is met at 100
            // - 18 = 82, before the hit box at 89.5. That is why the victim keeps full health.
            EXPECT_NEAR(laser->desc.position.z, 82.0f, 1e-3f) << "the whole-number entry distance";
            EXPECT_EQ(Beams().size(), 1u) << "the piece of no length at the surface is skipped";
        }
    }
}

// ApplyHit is called directly, so neither path nor facing matters, only who owns the beam, who
// last deflected it and which level is selected. A hit that does no damage stuns instead and
// credits nobody. An owner who turned back their own beam is recorded as the attacker but gets no
// score.
TEST_F(LaserTest, HitRuleDamagesForPlayersOutsideTheTutorialAndCreditsTheDeflector) {
    enum Who { Nobody, Owner, Other };
    struct Case {
        const char* what;
        int32_t ownerId;
        int32_t selectedLevel;
        Who deflector;
        bool victimIsOwner;
        bool damaged;
        Who credited;
        int32_t ownerScore;
        int32_t otherScore;
    };
    const Case cases[] = {
        {"a player's beam", 0, 1, Nobody, false, true, Owner, 1, 0},
        {"a ghost's beam", 4, 1, Nobody, false, false, Nobody, 0, 0},
        {"the tutorial", 0, 0, Nobody, false, false, Nobody, 0, 0},
        {"turned back by its owner", 0, 1, Owner, false, true, Owner, 0, 0},
        {"turned back by another player", 0, 1, Other, false, true, Other, 0, 1},
        {"the owner, undeflected", 0, 1, Nobody, true, false, Nobody, 0, 0},
        {"the owner, turned back by another player", 0, 1, Other, true, true, Other, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_SelectedLevel = c.selectedLevel;
        PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f));
        PlayerCharacter* other = AddPlayer(1, glm::vec3(100, 0, 0));
        PlayerCharacter* victim = c.victimIsOwner ? owner : AddPlayer(2, glm::vec3(0, 0, 50));
        // The id is changed before firing because Fire passes it to the spawn; id 4 makes this
        // same character's beam count as a ghost's.
        owner->playerIndex = c.ownerId;
        Laser* laser = Fire(owner, 0.0f);
        ASSERT_NE(laser, nullptr);
        laser->deflector = c.deflector == Owner ? owner : c.deflector == Other ? other : nullptr;
        laser->ApplyHit(victim);
        EXPECT_EQ(victim->health, c.damaged ? 0 : 100);
        EXPECT_EQ(victim->stunned, c.damaged ? 0 : 1);
        EXPECT_EQ(victim->lastAttacker, c.credited == Owner ? owner : c.credited == Other ? other : nullptr);
        EXPECT_EQ(owner->score, c.ownerScore);
        EXPECT_EQ(other->score, c.otherScore);
        laser->Deactivate();
        EndFrame();
        // The victim may be the owner, who is then parked twice, which changes nothing.
        for (PlayerCharacter* p : {owner, other, victim}) Place(p, kParkingSpot);
    }
}

// An ended laser reaches the pool at EndFrame, not at Deactivate. The shot fired before EndFrame
// therefore gets a different object, and only a later shot can take the first one back.
TEST_F(LaserTest, DeactivateReleasesItsOwnerOnceAndIsPooledOnce) {
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f));
    Laser* laser = Fire(owner, 50.0f);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(owner->laser, laser);
    Laser* stale = laser;
    laser->Deactivate();
    EXPECT_EQ(owner->laser, nullptr);
    EXPECT_EQ(owner->state, PlayerState::Normal);
    EXPECT_EQ(laser->desc.position, kParkingSpot);

    // A second end (the loop's end after the owner's) must not touch the owner's next laser.
    Fire(owner, 50.0f);
    Laser* next = owner->laser;
    // The stale laser still has a former owner, whose laser pointer now names the new shot.
    // Clearing that pointer on this second end would cut the owner off from a live laser.
    stale->Deactivate();
    EXPECT_EQ(owner->laser, next);
    EndFrame();
    const ObjectList& pool = level.objectLists.Pool(ObjectCategory::Lasers);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), stale), 1);

    // Firing again while a laser lives ends that one; the pooled laser is taken back for the new one.
    PlayerCharacter* other = AddPlayer(1, glm::vec3(100, 0, 0));
    Laser* reused = Fire(other, 50.0f);
    EXPECT_EQ(reused, stale);
    EXPECT_EQ(reused->owner, other);
    EXPECT_EQ(reused->parked, 0);
    // The owner's live laser is parked by the new shot but is not pooled until the frame ends, so
    // the new shot cannot be the same object.
    Fire(owner, 50.0f);
    EXPECT_EQ(next->parked, 1);
    EXPECT_NE(owner->laser, next);
}

}  // namespace
