// The charged shot on the mini arena: its charge pose, flight, what it hits and what stops it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/assets/UvMatrix.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/Projectile.h"
#include "game/objects/Shield.h"
#include "tests/game/objects/WeaponScene.h"

namespace {

// Fires charged shots in a small scene and checks how they grow, fly, hit and end. Charge must
// come first: it puts the owner into the charging state, spawns the shot and updates it once, so
// the shot takes its size from the owner's meter. Fly then returns the owner to normal, which is
// what releases the shot, and steps it until it is parked or the frames run out. The sprite timer
// and cell are static members shared by the shots, so the test that reads them sets them itself.
class ProjectileTest : public WeaponScene {
protected:
    // `owner` starts charging a shot with its meter at `meter` and the shot takes its charge pose.
    Projectile* Charge(PlayerCharacter* owner, float meter = 100.0f) {
        owner->state = PlayerState::Charging;
        owner->meter = meter;
        // A reference to the live list, so it shows the shot added by the spawn below. If none was
        // added the result is null, which the tests assert on before going further.
        const ObjectList& shots = level.objectLists.Active(ObjectCategory::Projectiles);
        SpawnProjectile(owner, ProjectileType::ChargedShot, owner->desc.position, -owner->desc.rotation,
                        owner->playerIndex, owner->loopNumber);
        if (shots.empty()) return nullptr;
        Projectile* shot = static_cast<Projectile*>(shots.back());
        shot->Update();
        return shot;
    }
    // Releases the shot and runs it for up to `frames` frames, stopping when it ends.
    void Fly(PlayerCharacter* owner, Projectile* shot, int frames) {
        owner->state = PlayerState::Normal;
        for (int i = 0; i < frames && !shot->parked; ++i) shot->Update();
    }
    Shield* GiveShield(PlayerCharacter* character) {
        character->shield = NewObject<Shield>();
        level.objectLists.Add(ObjectCategory::Shields, character->shield);
        return character->shield;
    }
};

TEST_F(ProjectileTest, ChargesInFrontOfItsOwnerWithTheMeterThenFliesStraightAhead) {
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
    for (float meter : {50.0f, 0.0f}) {
        SCOPED_TRACE(meter);
        Projectile* shot = Charge(owner, meter);
        ASSERT_NE(shot, nullptr);
        // A meter of 50 gives 0.5, so the hit radius is 4, the flight radius 1, the scale 12 and
        // the alpha 0.5. At 0 all of them are 0, yet the shot still launches and flies at the same
        // speed.
        const float charge = meter / 100.0f;
        EXPECT_EQ(shot->desc.position, glm::vec3(-5.25f, 7.5f, 19.5f));
        EXPECT_FLOAT_EQ(shot->hitSphere.radius, 8.0f * charge);
        EXPECT_FLOAT_EQ(shot->flightSphere.radius, 2.0f * charge);
        EXPECT_FLOAT_EQ(shot->desc.scale.x, 24.0f * charge);
        EXPECT_FLOAT_EQ(shot->desc.renderInstance->colour.a, charge);
        Fly(owner, shot, 3);
        EXPECT_EQ(shot->launched, 1);
        // 500 units per second, less one frame of the body's ground friction each frame.
        const float perFrame = (500.0f - 30.0f * 9.81f * 0.5f / 60.0f) / 60.0f;
        EXPECT_NEAR(shot->desc.position.z, 19.5f + 3.0f * perFrame, 1e-3f);
        EXPECT_FLOAT_EQ(shot->desc.position.x, -5.25f);
        shot->Deactivate();
    }
}

TEST_F(ProjectileTest, HitsEveryoneButItsOwnerAndTheOwnersGhosts) {
    enum Target { OwnersGhost, OtherPlayer, OtherPlayersGhost, OtherPlayersNewestGhost, PlayerHitByAGhostsShot };
    struct Case {
        const char* what;
        Target target;
        bool hit;
    };
    const Case cases[] = {
        {"the owner's ghost", OwnersGhost, false},
        {"another player of the shot's loop", OtherPlayer, true},
        {"another player's ghost of the shot's loop", OtherPlayersGhost, true},
        {"another player's ghost that is recording now", OtherPlayersNewestGhost, false},
        {"a player, by a ghost's shot", PlayerHitByAGhostsShot, true},
    };
    // x matches the sideways offset at which a shot from the origin starts. From z 19.5 at about
    // 8.3 per frame it covers the 40.5 units in five frames, well inside the 20 allowed.
    const glm::vec3 inThePath(-5.25f, 0.0f, 60.0f);
    const glm::vec3 aside(150.0f, 0.0f, -150.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so the scene is rebuilt by hand for each. Otherwise players
        // and parked shots of the last case would still be there.
        TearDown();
        SetUp();
        PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
        owner->loopNumber = 2;
        PlayerCharacter* other = AddPlayer(1, aside);
        PlayerCharacter* target = nullptr;
        PlayerCharacter* shooter = owner;
        switch (c.target) {
        case OwnersGhost:
            target = AddGhost(owner, 4, 2, inThePath);
            // A later ghost makes the target an older one, so the miss is due to its owner and not
            // to its being the newest.
            AddGhost(owner, 5, 3, aside);
            break;
        case OtherPlayer:
            other->loopNumber = 2;
            Place(other, inThePath);
            target = other;
            break;
        case OtherPlayersGhost:
            other->loopNumber = 3;
            target = AddGhost(other, 4, 2, inThePath);
            AddGhost(other, 5, 3, aside);
            break;
        case OtherPlayersNewestGhost:
            other->loopNumber = 3;
            AddGhost(other, 4, 2, aside);
            // Same loop as the shot, as in the case above; what differs is that this ghost was
            // added last, which marks it as still recording.
            target = AddGhost(other, 5, 2, inThePath);
            break;
        case PlayerHitByAGhostsShot:
            shooter = AddGhost(owner, 4, 1, glm::vec3(0.0f));
            // The ghost shoots from the origin, so its owner is moved out of the line of fire.
            Place(owner, aside + glm::vec3(0, 0, 100));
            Place(other, inThePath);
            target = other;
            break;
        }
        Projectile* shot = Charge(shooter);
        ASSERT_NE(shot, nullptr);
        // Drops what charging may have queued, so a ShieldDown found later belongs to the flight.
        level.soundRequests.clear();
        Fly(shooter, shot, 20);
        EXPECT_EQ(target->stunned, c.hit ? 1 : 0);
        EXPECT_EQ(shot->parked, c.hit ? 1 : 0);
        const bool ghostHit = c.hit && c.target == OtherPlayersGhost;
        const bool soundQueued = std::any_of(level.soundRequests.begin(), level.soundRequests.end(),
                                             [](const SoundRequest& r) { return r.name == "ShieldDown"; });
        EXPECT_EQ(soundQueued, ghostHit) << "a ghost's hit is heard";
    }
}

TEST_F(ProjectileTest, WallStopsItBeforeThePlayerBehind) {
    // The wall at z 40 stands between the start of the shot at 19.5 and the player at 60, who
    // would be hit without it.
    AddWall(glm::vec3(0, 10, 40), glm::vec3(400, 40, 4));
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
    PlayerCharacter* behind = AddPlayer(1, glm::vec3(-5.25f, 0.0f, 60.0f));
    Projectile* shot = Charge(owner);
    ASSERT_NE(shot, nullptr);
    Fly(owner, shot, 20);
    EXPECT_EQ(shot->parked, 1);
    EXPECT_EQ(shot->desc.position, kParkingSpot);
    EXPECT_EQ(behind->stunned, 0);
}

TEST_F(ProjectileTest, BreaksTheShieldAndStunsForHalfASecond) {
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f), 0.0f);
    // Turned by 180 degrees to face the shooter, so the shot meets the raised shield from the
    // front.
    PlayerCharacter* target = AddPlayer(1, glm::vec3(-5.25f, 0.0f, 60.0f), 180.0f);
    Shield* shield = GiveShield(target);
    shield->raised = 1;
    Projectile* shot = Charge(owner);
    ASSERT_NE(shot, nullptr);
    Fly(owner, shot, 20);
    EXPECT_EQ(shield->broken, 1);
    EXPECT_EQ(shield->raised, 0);
    EXPECT_EQ(target->stunned, 1);
    EXPECT_FLOAT_EQ(target->stunTime, 0.5f);
    // Ended once, pooled once, even when the loop's end ends it again.
    shot->Deactivate();
    // The move to the pool happens when the removal queue is drained, so a second entry would show
    // up only after this.
    EndFrame();
    const ObjectList& pool = level.objectLists.Pool(ObjectCategory::Projectiles);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), shot), 1);
}

TEST_F(ProjectileTest, ShotsShareOneSpriteTimerSoAFrameAdvancesTheCellOnce) {
    PlayerCharacter* first = AddPlayer(0, glm::vec3(-100, 0, 0), 0.0f);
    PlayerCharacter* second = AddPlayer(1, glm::vec3(100, 0, 0), 0.0f);
    Projectile::cellTimer = 0.0f;
    Projectile* a = Charge(first);
    Projectile* b = Charge(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Set after both charges, since their updates also advance the timer. The first update adds a
    // frame of about 0.017, steps the cell and restarts the timer; the second adds too little to
    // step again.
    Projectile::cellTimer = 0.095f;
    Projectile::cellIndex = 2;
    a->Update();
    b->Update();
    EXPECT_EQ(Projectile::cellIndex, 3);
    glm::mat3 expected;
    SpriteSheetCellUv(3, expected);
    EXPECT_EQ(a->desc.renderInstance->uvMatrix, expected);
    EXPECT_NE(b->desc.renderInstance->uvMatrix, expected) << "the other shot waits for its turn";
}

TEST_F(ProjectileTest, ArenaEdgeEndsTheShot) {
    // With no wall or target placed, the edge alone can stop the shot, which starts at 170 + 19.5
    // = 189.5.
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(0.0f, 0.0f, 170.0f), 0.0f);
    Projectile* shot = Charge(owner);
    ASSERT_NE(shot, nullptr);
    Fly(owner, shot, 20);
    EXPECT_EQ(shot->parked, 1);
}

}  // namespace
