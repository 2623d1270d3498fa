// The EMP pulse and the stun link on the mini arena: whom they stun, the pulse's life and re-arming,
// and when a link breaks.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/EMP.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/StunLink.h"
#include "tests/game/objects/WeaponScene.h"

namespace {

// Steps an EMP pulse carried by a ghost, or a stun link between a player and its ghost, with
// direct Update calls, and checks whom it stuns and how it ends. One Update stands for 1/60 s, so
// the frame counts below are times. The rows of a case table share one level: players of earlier
// rows stay in it and are parked out of reach before the next row. An object leaves play in two
// steps, Deactivate and then EndFrame, after which it is expected in its pool.
class EmpTest : public WeaponScene {
protected:
    // A pulse carried by a ghost of `carrierOwner` standing at the origin.
    EMP* Emit(PlayerCharacter* carrierOwner, PlayerCharacter* spareA = nullptr, PlayerCharacter* spareB = nullptr) {
        carrier = AddGhost(carrierOwner, 7, 1, glm::vec3(0.0f));
        EMP* pulse = static_cast<EMP*>(SpawnEMP(carrier->desc.position, 1, spareA, spareB, carrier));
        // The carrier points back at its pulse. A finished pulse must clear this pointer, which
        // the lifetime test checks.
        carrier->emp = pulse;
        return pulse;
    }
    // A player who has lived through a loop (it has a ghost).
    PlayerCharacter* AddVeteran(int32_t index, const glm::vec3& position) {
        PlayerCharacter* player = AddPlayer(index, position);
        // The ghost only has to exist for the player to count as a target. It is parked so that it
        // stays away from the pulse, and its number differs from the carrier's 7.
        AddGhost(player, 10 + index, 1, kParkingSpot);
        return player;
    }
    Ghost* carrier = nullptr;
};

TEST_F(EmpTest, StunsPlayersWithinItsReachOfTheCentreAboveTheCarrierExceptTheSpared) {
    // The owner has a ghost too, the carrier, so the pulse could stun it. It stands far away to
    // keep it out of the results.
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(300, 0, 300));
    struct Case {
        const char* what;
        glm::vec3 position;
        bool hasGhost;
        bool dead;
        bool spared;
        bool stunned;
    };
    // The centre hangs 10 above the carrier; the reach is 25 plus the cylinder's radius 6, in 3-D:
    // sqrt(29^2 + 10^2) = 30.7 is in, sqrt(30^2 + 10^2) = 31.6 is out.
    const Case cases[] = {
        {"29 to the side", {29, 0, 0}, true, false, false, true},
        {"30 to the side", {30, 0, 0}, true, false, false, false},
        {"no ghost yet", {10, 0, 0}, false, false, false, false},
        {"dead", {10, 0, 0}, true, true, false, false},
        {"spared", {10, 0, 0}, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerCharacter* player = c.hasGhost ? AddVeteran(1, c.position) : AddPlayer(1, c.position);
        if (c.dead) player->input.flags |= PlayerAction::Dead;
        EMP* pulse = Emit(owner, c.spared ? player : nullptr);
        ASSERT_NE(pulse, nullptr);
        pulse->Update();
        // The stunning reach is full after the first Update, although the visible scale takes 2 s
        // to grow to 50. The radius is half of that full scale.
        EXPECT_FLOAT_EQ(pulse->sphere.radius, 25.0f);
        EXPECT_EQ(pulse->sphere.centre, glm::vec3(0, 10, 0));
        EXPECT_EQ(player->stunned, c.stunned ? 1 : 0);
        // The pulse has to be gone before the next row, or two pulses would be live with different
        // spared players. EndFrame completes the removal that Deactivate starts.
        pulse->Deactivate();
        EndFrame();
        Place(player, kParkingSpot);
        Place(carrier, kParkingSpot);
    }
}

TEST_F(EmpTest, GrowsInLivesFifteenSecondsAndReArmsAtFullSize) {
    PlayerCharacter* owner = AddPlayer(0, glm::vec3(300, 0, 300));
    EMP* pulse = Emit(owner);
    ASSERT_NE(pulse, nullptr);
    // 60 updates are 1 s of the 2 s grow-in, so the scale is 25 of 50 and grown is still 0.
    for (int frame = 0; frame < 60; ++frame) pulse->Update();
    EXPECT_NEAR(pulse->desc.scale.x, 25.0f, 0.01f) << "half grown after 1 s";
    EXPECT_EQ(pulse->grown, 0);
    // 60 + 780 updates make 840, which is 14 s.
    for (int frame = 0; frame < 60 * 13; ++frame) pulse->Update();
    EXPECT_EQ(pulse->grown, 1);
    EXPECT_NEAR(pulse->timer, 14.0f, 0.01f);
    // Re-armed at 14 s: another 15 s at full size, without a new grow-in.
    pulse->timer = 0.0f;
    // At 14 s the pulse was already in its shrinking last 2 s. Since grown stays 1, resetting the
    // timer brings it straight back to 50 instead of starting from nothing.
    pulse->Update();
    EXPECT_EQ(pulse->desc.scale.x, 50.0f);
    for (int frame = 0; frame < 60 * 14; ++frame) pulse->Update();
    EXPECT_EQ(pulse->finished, 0);
    EXPECT_LT(pulse->desc.scale.x, 50.0f) << "shrinking in the last 2 s";
    // 841 updates have run since the re-arming and 15 s are 900. Up to 61 more reach 902, which
    // leaves a little room for rounding in the summed timer.
    for (int frame = 0; frame < 61 && !pulse->finished; ++frame) pulse->Update();
    EXPECT_EQ(pulse->finished, 1);
    EXPECT_EQ(pulse->desc.position, kParkingSpot);
    EXPECT_EQ(carrier->emp, nullptr);
    pulse->Deactivate();
    EndFrame();
    const ObjectList& pool = level.objectLists.Pool(ObjectCategory::Emps);
    // Exactly one entry: an object pooled twice could be handed out for two spawns at once.
    EXPECT_EQ(std::count(pool.begin(), pool.end(), pulse), 1);
}

class StunLinkTest : public WeaponScene {
protected:
    void SetUp() override {
        WeaponScene::SetUp();
        owner = AddPlayer(0, glm::vec3(0, 0, 0));
        // Set before the spawn because a link counts as broken once its owner's power-up is off.
        owner->stunLinkActive = 1;
        ghost = AddGhost(owner, 4, 1, glm::vec3(100, 0, 0));
        SpawnStunLink(owner, owner, ghost, owner);
        const ObjectList& links = level.objectLists.Active(ObjectCategory::StunLinks);
        // The link is picked up from the active list. It stays null if none was spawned, so each
        // test asserts it before use.
        link = links.empty() ? nullptr : static_cast<StunLink*>(links.back());
    }
    PlayerCharacter* owner = nullptr;
    Ghost* ghost = nullptr;
    StunLink* link = nullptr;
};

TEST_F(StunLinkTest, StunsPlayersOnTheSegmentButNotTheSpared) {
    ASSERT_NE(link, nullptr);
    struct Case {
        const char* what;
        glm::vec3 position;
        bool stunned;
    };
    // The cylinder's radius is 6; beyond the end the distance is measured to the end point.
    const Case cases[] = {
        {"across the middle", {50, 0, 5}, true},
        {"just clear of the middle", {50, 0, 6.5f}, false},
        {"past the end, within reach of it", {105, 0, 0}, true},
        {"past the end, out of reach", {107, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This player has no ghost. Unlike the pulse, the link stuns it all the same.
        PlayerCharacter* player = AddPlayer(1, c.position);
        // Each Update of a live link adds a beam, so the list is emptied for the count of one
        // below to belong to this row.
        Beams().clear();
        link->Update();
        EXPECT_EQ(player->stunned, c.stunned ? 1 : 0);
        if (c.stunned) {
            EXPECT_FLOAT_EQ(player->stunTime, 1.0f);
        }
        EXPECT_EQ(owner->stunned, 0) << "the spared owner stands on the link";
        ASSERT_EQ(Beams().size(), 1u);
        EXPECT_EQ(Beams().front().endA, glm::vec3(0, 10, 0));
        EXPECT_EQ(Beams().front().endB, glm::vec3(100, 10, 0));
        Place(player, kParkingSpot);
    }
}

TEST_F(StunLinkTest, BrokenLinkStillStunsAndDrawsOnceThenStops) {
    ASSERT_NE(link, nullptr);
    PlayerCharacter* player = AddPlayer(1, glm::vec3(50, 0, 0));
    // This alone breaks the link. The next Update marks it destroyed but still does that frame's
    // stun and beam.
    ghost->replaying = 0;
    link->Update();
    EXPECT_EQ(link->destroyed, 1);
    EXPECT_EQ(player->stunned, 1);
    EXPECT_EQ(Beams().size(), 1u);
    // Cleared so that a second stun would show. The beams are left in place, so a count that stays
    // at 1 means the second Update drew nothing.
    player->stunned = 0;
    link->Update();
    EXPECT_EQ(player->stunned, 0);
    EXPECT_EQ(Beams().size(), 1u);
    link->Deactivate();
    EndFrame();
    const ObjectList& pool = level.objectLists.Pool(ObjectCategory::StunLinks);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), link), 1);
}

TEST_F(StunLinkTest, HoldsOnlyWhileThePowerUpRunsBothEndsLiveAndTheGhostEndReplays) {
    ASSERT_NE(link, nullptr);
    struct Case {
        const char* what;
        bool active;
        bool ownerDead;
        bool ghostReplaying;
        bool broken;
    };
    const Case cases[] = {
        {"running", true, false, true, false},
        {"power-up over", false, false, true, true},
        {"an end dead", true, true, true, true},
        {"ghost end stopped replaying", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row sets all three conditions, so none depends on the row before. IsLinkBroken is
        // asked directly because an Update would mark the link destroyed for the remaining rows.
        owner->stunLinkActive = c.active ? 1 : 0;
        owner->input.flags = c.ownerDead ? PlayerAction::Dead : 0;
        ghost->replaying = c.ghostReplaying ? 1 : 0;
        EXPECT_EQ(link->IsLinkBroken(), c.broken);
    }
    // Two players' slots need no ghost.
    PlayerCharacter* other = AddPlayer(1, glm::vec3(0, 0, 100));
    owner->stunLinkActive = 1;
    owner->input.flags = 0;
    // The ghost is still not replaying after the last row, so the link holds only because neither
    // end is a ghost any more.
    link->endB = other;
    EXPECT_FALSE(link->IsLinkBroken());
}

}  // namespace
