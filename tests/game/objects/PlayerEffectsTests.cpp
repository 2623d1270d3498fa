// Shield placement and breaking, pick-ups and power-up use, stun, vibration, death and respawn.

#include <gtest/gtest.h>

#include "game/objects/EMP.h"
#include "game/objects/PowerUps.h"
#include "game/objects/PowerUpsSpawner.h"
#include "game/objects/Shield360.h"
#include "tests/game/objects/PlayerArena.h"

namespace {

using namespace PlayerAction;

// Puts one or both arena players into a chosen state, calls a single step such as PlaceShield or
// PickUpPowerUps, or whole frames through Update, and reads the outcome from player fields, the
// level's object lists, queued sounds, named effects and the recorded pad motors. Input flags link
// the stages: a pick-up raises a use flag, UpdateActions acts on it, and the result decides
// whether the power-up leaves the hand. The key table and g_SelectedLevel are globals, so a test
// that changes them sets them back where later steps depend on it. EmpUseTest adds pulses that it
// owns itself.
class PlayerEffectsTest : public PlayerArena {
protected:
    void SetUp() override {
        PlayerArena::SetUp();
        for (int32_t refId : {0, 37, 38, 39, 55, 56, 57, 59}) DefineTemplate(refId);
    }

    // A pickup of `kind` lying at `at`.
    PowerUps* PlacePickup(int32_t kind, const glm::vec3& at) {
        // The spawn call hands no pointer back here, so the new object is read as the last entry
        // of the active list. That holds only while spawning appends and nothing else is added in
        // between.
        SpawnPowerUp(at, kind);
        return static_cast<PowerUps*>(level.objectLists.Active(ObjectCategory::PowerUps).back());
    }

    size_t ListSize(ObjectCategory category) { return level.objectLists.Active(category).size(); }
};

TEST_F(PlayerEffectsTest, TheShieldFadesInToItsHeldAlphaAndOutTwiceAsFast) {
    a->desc.rotation.y = 0.0f;
    a->input.flags = Block;
    float& alpha = a->shield->desc.renderInstance->colour.a;
    // The fade in runs at 1.5 per second and compares before it adds: 0.69 is still below the held
    // 0.7, so 0.1 s takes it to 0.84, and the next call brings it back to 0.7.
    alpha = 0.69f;
    a->PlaceShield(0.1f);
    EXPECT_NEAR(alpha, 0.84f, 1e-6f);
    EXPECT_EQ(a->blocked, 1);
    a->PlaceShield(0.1f);
    EXPECT_FLOAT_EQ(alpha, 0.7f);

    a->state = PlayerState::Aiming;  // a raised block only shows while normal or deflecting
    a->PlaceShield(0.1f);
    // 0.7 - 0.1 * 3 = 0.4. The block flag is still set, so the fade out comes from the state
    // alone.
    EXPECT_NEAR(alpha, 0.4f, 1e-6f);

    // Both offsets at -90: the shield stands 16 in front (+z at heading 0) and 10 up.
    const glm::vec3 offset = a->shield->desc.position - a->desc.position;
    EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(offset.y, 10.0f);
    EXPECT_NEAR(offset.z, 16.0f, 1e-4f);
}

// Three blows in a row show the order of protection: the 360 shield goes first, then the hand
// shield, then nothing is left to break. The running effect count of 1, 2, 2 tells the three
// branches apart.
TEST_F(PlayerEffectsTest, BreakingTheShield) {
    // A running 360 shield takes the blow; the shield stays as it was.
    a->Use360Shield();
    ASSERT_NE(a->shield360, nullptr);
    // BreakShield clears the player's pointer, so the object is remembered here to check
    // afterwards that it was marked finished.
    Shield360* dome = a->shield360;
    a->shield->raised = 1;
    a->BreakShield();
    EXPECT_EQ(a->shield360Active, 0);
    EXPECT_EQ(a->shield360, nullptr);
    EXPECT_EQ(dome->finished, 1);
    EXPECT_EQ(a->shield->broken, 0);
    EXPECT_EQ(a->shield->raised, 1);
    EXPECT_EQ(EffectsNamed("ShieldBroken"), 1);

    a->BreakShield();
    EXPECT_EQ(a->shield->broken, 1);
    EXPECT_EQ(a->shield->raised, 0);
    EXPECT_EQ(EffectsNamed("ShieldBroken"), 2);

    a->BreakShield();  // already broken: nothing at all
    EXPECT_EQ(EffectsNamed("ShieldBroken"), 2);
}

TEST_F(PlayerEffectsTest, PickingUp) {
    ReadyToPlay(*a);
    PowerUps* first = PlacePickup(0, a->desc.position);
    PowerUpsSpawner spot;
    spot.occupied = 1;
    first->spawner = &spot;
    // Seeded with a non-zero count so that the reset to 0 by the pick-up is visible. The new delay
    // is checked as a range from 8 to 10, not as one value.
    powerUps.count = 2;
    a->PickUpPowerUps();
    EXPECT_EQ(a->heldPowerUp, first);
    EXPECT_EQ(first->state, 2);
    EXPECT_EQ(first->desc.position, kParkingSpot);
    EXPECT_EQ(spot.occupied, 0);
    // The pick-up raises the flag that belongs to its kind: 0 asks for the 360 shield here, 2 for
    // the laser upgrade and 3 for the stun link in the cases below. The use itself waits for
    // UpdateActions.
    EXPECT_NE(a->input.flags & UseShield360, 0u);
    EXPECT_GE(powerUps.delay, 8.0f);
    EXPECT_LE(powerUps.delay, 10.0f);
    EXPECT_EQ(powerUps.count, 0);
    EXPECT_TRUE(SoundQueued("PowerUp"));
    EXPECT_EQ(ListSize(ObjectCategory::ShieldTexts), 1u);
    EXPECT_EQ(EffectsNamed("ItemPick"), 1);
    // spot is a local that dies before the arena is torn down, so the pick-up must not go on
    // holding its address.
    first->spawner = nullptr;

    // Holding one in the hand, a second pickup replaces it.
    PowerUps* second = PlacePickup(2, a->desc.position);
    a->PickUpPowerUps();
    EXPECT_EQ(a->heldPowerUp, second);
    EXPECT_EQ(first->state, kPowerUpRemoved);
    EXPECT_NE(a->input.flags & UseLaserUpgrade, 0u);
    EXPECT_EQ(ListSize(ObjectCategory::LaserTexts), 1u);

    // A held power-up in any other state stays; the new pickup is still consumed.
    second->state = 3;
    PowerUps* third = PlacePickup(1, a->desc.position);
    a->PickUpPowerUps();
    EXPECT_EQ(a->heldPowerUp, second);
    EXPECT_EQ(third->desc.position, kParkingSpot);
    EXPECT_NE(third->state, 2);

    // Nothing is picked up while celebrating.
    PowerUps* fourth = PlacePickup(1, a->desc.position);
    // Plain assignment, not |=, so the use flags left by the earlier pick-ups are gone and
    // Celebrate alone decides.
    a->input.flags = Celebrate;
    a->PickUpPowerUps();
    EXPECT_NE(fourth->desc.position, kParkingSpot);
}

// The text of a pickup rises from where the pickup stood (not from where it is parked): 4 above
// it, 5 towards the camera, with x held inside its kind's band.
TEST_F(PlayerEffectsTest, APickUpTextStandsWhereItsPickupStood) {
    ReadyToPlay(*a);
    const struct {
        int32_t kind;
        ObjectCategory texts;
        // x is where player and pick-up stand, textX where the text must appear. Kind 0 at 20 lies
        // inside its band and keeps 20, while at 170 it is pulled in to 156.
        float x, textX;
    } cases[] = {{0, ObjectCategory::ShieldTexts, 20.0f, 20.0f},   {0, ObjectCategory::ShieldTexts, 170.0f, 156.0f},
                 {1, ObjectCategory::EmpTexts, 170.0f, 160.0f},    {2, ObjectCategory::LaserTexts, -170.0f, -166.0f},
                 {3, ObjectCategory::StunLinkTexts, -170.0f, -156.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(c.x);
        a->desc.position = glm::vec3(c.x, 1.0f, 30.0f);
        PowerUps* pickup = PlacePickup(c.kind, a->desc.position);
        // Raised after spawning, so the text has to follow the current height: 12 + 4 = 16, and z
        // is 30 - 5 = 25. The player stays at height 1, which shows that the text does not start
        // from the player.
        pickup->desc.position.y = 12.0f;  // bobbing
        a->PickUpPowerUps();
        ASSERT_EQ(pickup->desc.position, kParkingSpot);
        ASSERT_FALSE(level.objectLists.Active(c.texts).empty());
        EXPECT_EQ(level.objectLists.Active(c.texts).back()->desc.position, glm::vec3(c.textX, 16.0f, 25.0f));
    }
}

TEST_F(PlayerEffectsTest, EachUseOfA360ShieldAddsTenSecondsUntilItRunsOut) {
    a->Use360Shield();
    a->Use360Shield();
    EXPECT_FLOAT_EQ(a->shield360Time, 20.0f);
    Shield360* dome = a->shield360;
    // 20 - 19 leaves one second, so the same dome stays up. The next second brings the time to
    // exactly 0, which already counts as run out.
    a->UpdateEffectTimers(19.0f);
    EXPECT_EQ(a->shield360, dome);
    a->UpdateEffectTimers(1.0f);
    EXPECT_EQ(a->shield360Active, 0);
    EXPECT_EQ(a->shield360, nullptr);
    EXPECT_EQ(dome->finished, 1);
}

// Who emits a pulse: a ghost with a pulse already running re-arms it (timer back to 0).
class EmpUseTest : public PlayerEffectsTest {
protected:
    // The 7 is a mark: any non-zero timer would do, since a re-armed pulse is recognised by 0. The
    // pulses are not put in a level list, so this fixture keeps them and deletes them.
    Ghost* GhostWithPulse(PlayerCharacter& owner, int32_t loop) {
        Ghost* g = AddGhost(owner, loop);
        pulses.push_back(NewObject<EMP>());
        g->emp = pulses.back();
        g->emp->timer = 7.0f;
        return g;
    }
    static bool Emitted(const Ghost* g) { return g->emp != nullptr && g->emp->timer == 0.0f; }

    // The base goes first, so the arena with the ghosts is torn down while their emp pointers
    // still refer to live pulses.
    void TearDown() override {
        PlayerEffectsTest::TearDown();
        for (EMP* pulse : pulses) DeleteObject(pulse);
    }

    std::vector<EMP*> pulses;
};

// A pulse comes from ghosts older than the user. For a player that leaves out the newest ghost,
// which is still recording, and UseEMP returns false when nobody is left to emit.
TEST_F(EmpUseTest, GhostCountCases) {
    EXPECT_FALSE(a->UseEMP(a)) << "no ghost yet";

    Ghost* g1 = GhostWithPulse(*a, 1);
    EXPECT_FALSE(a->UseEMP(a)) << "only the recording ghost, outside the tutorial";
    EXPECT_FALSE(Emitted(g1));
    g_SelectedLevel = 0;
    EXPECT_TRUE(a->UseEMP(a)) << "the tutorial lets the recording ghost emit";
    EXPECT_TRUE(Emitted(g1));
    g_SelectedLevel = 1;

    // The timer has to be marked again, or the 0 left by the tutorial case would pass for a new
    // pulse.
    g1->emp->timer = 7.0f;
    Ghost* g2 = GhostWithPulse(*a, 2);
    Ghost* g3 = GhostWithPulse(*a, 3);
    g2->input.flags = Dead;
    EXPECT_TRUE(a->UseEMP(a));
    EXPECT_TRUE(Emitted(g1));
    EXPECT_FALSE(Emitted(g2)) << "a dead ghost does not emit";
    EXPECT_FALSE(Emitted(g3)) << "the newest is being recorded";

    // A replaying ghost's recorded use: the owner's ghosts before it emit.
    g1->emp->timer = 7.0f;
    // Brought back to life, so that its silence now comes from being the user and not from being
    // dead.
    g2->input.flags = 0;
    EXPECT_TRUE(a->UseEMP(g2));
    EXPECT_TRUE(Emitted(g1));
    EXPECT_FALSE(Emitted(g2));
    EXPECT_FALSE(Emitted(g3));
}

TEST_F(PlayerEffectsTest, AFailedEmpUseKeepsThePowerUpInTheHand) {
    PowerUps* held = PlacePickup(1, a->desc.position);
    a->PickUpPowerUps();
    // One ghost is the recording one, so UseEMP fails. The flag is cleared all the same, while the
    // power-up stays in state 2 for a later try.
    AddGhost(*a, 1);
    a->UpdateActions(g_DeltaTime);
    EXPECT_EQ(a->input.flags & UseEmp, 0u);
    EXPECT_EQ(a->heldPowerUp, held);
    EXPECT_EQ(held->state, 2);
}

TEST_F(PlayerEffectsTest, AGhostReplayingAUseWithNothingHeldDoesNothingElse) {
    AddGhost(*a, 1);
    Ghost* g = AddGhost(*a, 2);
    ASSERT_EQ(g->heldPowerUp, nullptr);
    for (uint32_t use : {UseLaserUpgrade, UseShield360, UseStunLink, UseEmp}) {
        SCOPED_TRACE(use);
        g->input.flags = use;
        g->UpdateActions(g_DeltaTime);
        EXPECT_EQ(g->heldPowerUp, nullptr);
    }
    // The recorded flag is enough to apply the use: the level is 2 although nothing was held. Only
    // taking the power-up out of the hand needs one to be there.
    EXPECT_EQ(g->laserLevel, 2);
}

TEST_F(PlayerEffectsTest, StunLinkUse) {
    PowerUps* held = PlacePickup(3, a->desc.position);
    a->PickUpPowerUps();
    ASSERT_NE(a->input.flags & UseStunLink, 0u);
    AddGhost(*a, 1);
    a->UpdateActions(g_DeltaTime);
    EXPECT_EQ(a->input.flags & UseStunLink, 0u) << "the recording ghost alone cannot be linked";
    EXPECT_EQ(a->heldPowerUp, held);
    EXPECT_EQ(a->stunLinkActive, 0);

    // With an older ghost the links are made once: the flag goes at the end of the frame of the use.
    AddGhost(*a, 2);
    ReadyToPlay(*a);
    // The failed use above cleared the flag, so it is raised again by hand.
    a->input.flags |= UseStunLink;
    a->Update();
    a->Update();
    EXPECT_EQ(a->input.flags & UseStunLink, 0u);
    EXPECT_EQ(a->stunLinkActive, 1);
    // Two updates have run since the key frame, so the timer may have lost up to two frames; the
    // margin of two and a half covers that.
    EXPECT_NEAR(a->stunLinkTime, 10.0f, 2.5f * g_DeltaTime);
    EXPECT_EQ(a->heldPowerUp, nullptr);
    EXPECT_EQ(held->state, kPowerUpRemoved);
}

TEST_F(PlayerEffectsTest, StunStopsThePlayerAndVibratesItsPadOnce) {
    ReadyToPlay(*b);
    b->body.velocity = glm::vec3(40.0f, 0.0f, -40.0f);
    b->Stun(0.05f);
    EXPECT_EQ(b->stunned, 1);
    EXPECT_EQ(b->body.velocity, glm::vec3(0.0f));
    EXPECT_EQ(b->rumbleStrength, 25500);
    b->Stun(2.0f);  // a running vibration keeps its time and strength
    EXPECT_FLOAT_EQ(b->rumbleTime, 0.05f);

    b->UpdateRumble();
    // b is player 1 but drives pad 0, because a plays on the keyboard and takes no pad.
    EXPECT_EQ(pads.leftMotor[0], 25500);
    EXPECT_EQ(pads.rightMotor[0], 0);
    // 0.05 s is three frames of 1/60 s, so five updates in all are enough. Had the second Stun
    // taken over the time, 2 seconds would need 120.
    for (int i = 0; i < 4; ++i) b->UpdateRumble();
    EXPECT_EQ(b->rumbling, 0);
    EXPECT_EQ(pads.leftMotor[0], 0);
    const int sent = pads.vibrationCount;
    b->UpdateRumble();
    EXPECT_EQ(pads.vibrationCount, sent) << "nothing is sent while no vibration runs";
}

TEST_F(PlayerEffectsTest, AKeyboardPlayersVibrationIsRefusedQuietly) {
    a->Stun(1.0f);
    a->UpdateRumble();
    // The request goes out and is counted, but no motor may move: a keyboard player's stun must
    // not shake somebody else's pad.
    EXPECT_EQ(pads.vibrationCount, 1);
    for (int i = 0; i < host::kPadCount; ++i) EXPECT_EQ(pads.leftMotor[i], 0);
}

TEST_F(PlayerEffectsTest, AKillSetsDeadCreditsTheAttackerAndSilencesThePad) {
    ReadyToPlay(*b);
    b->Stun(1.0f);
    b->UpdateRumble();
    ASSERT_EQ(pads.leftMotor[0], 25500);
    b->lastAttacker = a;
    b->laserLevel = 3;
    b->Kill();
    EXPECT_NE(b->input.flags & Dead, 0u);
    EXPECT_EQ(b->laserLevel, 1);

    // Kill sets the flag and the laser level at once; the death clip and the silenced pad follow
    // in the next update.
    b->Update();
    EXPECT_EQ(b->desc.renderInstance->animationIndex, PlayerClip::Death);
    EXPECT_EQ(b->rumbleOff, 1);
    EXPECT_EQ(pads.leftMotor[0], 0);

    // Starting at -1 tells an index that was left alone from player 0. The call also uses up the
    // attacker, so one hit is credited once.
    int32_t victim = -1, killer = -1;
    b->TakeLastHit(victim, killer);
    EXPECT_EQ(victim, 1);
    EXPECT_EQ(killer, 0);
    EXPECT_EQ(b->lastAttacker, nullptr);

    // A ghost's credit leaves the killer index as it was.
    Ghost* g = AddGhost(*a, 1);
    b->lastAttacker = g;
    victim = killer = -1;
    b->TakeLastHit(victim, killer);
    EXPECT_EQ(victim, 1);
    EXPECT_EQ(killer, -1);
}

TEST_F(PlayerEffectsTest, RespawnRestoresTheLoopStartState) {
    ReadyToPlay(*b);
    const glm::vec3 start = b->loopStartPosition;
    // Started directly and not through the hand, so that the power-up picked up next is still held
    // at the respawn. No update runs before it, so the raised use flag is never acted on.
    b->Use360Shield();
    PowerUps* held = PlacePickup(0, b->desc.position);
    b->PickUpPowerUps();
    b->score = 2;
    b->laserLevel = 3;
    b->primaryLatch = 1;
    b->desc.position = glm::vec3(10.0f, 1.0f, 10.0f);
    b->desc.rotation.y = 45.0f;
    b->body.velocity = glm::vec3(5.0f, 0.0f, 5.0f);
    b->health = 0;
    b->state = PlayerState::Charging;
    b->Stun(1.0f);
    b->shield->broken = 1;
    b->Kill();
    b->Deactivate();

    b->Respawn();
    EXPECT_EQ(b->desc.position, start);
    EXPECT_EQ(b->desc.rotation, b->loopStartRotation);
    EXPECT_EQ(b->body.velocity, b->loopStartVelocity);
    EXPECT_EQ(b->input.flags, 0u);
    EXPECT_EQ(b->state, PlayerState::Normal);
    EXPECT_EQ(b->health, 100);
    EXPECT_EQ(b->meter, 100.0f);
    EXPECT_EQ(b->outOfPlay, 0);
    EXPECT_EQ(b->stunned, 0);
    EXPECT_EQ(b->rumbling, 0);
    EXPECT_EQ(b->shield->broken, 0);
    EXPECT_EQ(b->shield360, nullptr);
    EXPECT_EQ(b->shield360Active, 0);
    EXPECT_EQ(b->heldPowerUp, held) << "a power-up in the hand survives";
    EXPECT_EQ(pads.leftMotor[0], 0);
    EXPECT_EQ(b->score, 2);
    EXPECT_EQ(b->laserLevel, 1);  // the kill reset it; respawn leaves it
    EXPECT_EQ(b->primaryLatch, 0);
}

TEST_F(PlayerEffectsTest, APlayerKilledWhileWindingUpNeitherAimsNorWaitsToBlockInTheNextLoop) {
    ReadyToPlay(*a);
    g_Keys['U'] = 1;
    a->Update();
    ASSERT_EQ(a->primaryLatch, 1);
    ASSERT_EQ(a->desc.renderInstance->animationIndex, PlayerClip::WindUp);
    // The keys are released before the kill, so a wind-up in the next loop could come only from
    // state kept in the player.
    ClearControls();
    a->Kill();
    // Bounded at 120 frames, or two seconds, so a death that never ends fails the assertion below
    // and does not hang the test.
    for (int i = 0; i < 120 && !a->outOfPlay; ++i) a->Update();
    ASSERT_EQ(a->outOfPlay, 1);

    // Between loops, then the next loop's play: the block key at once, then nothing pressed.
    a->SetDisabled(1);
    a->Respawn();
    a->Update();
    a->SetDisabled(0);
    g_Keys['J'] = 1;
    a->Update();
    EXPECT_NE(a->input.flags & Block, 0u) << "the shield rises in the first frame";
    ClearControls();
    // Watched frame by frame for a second, since a leftover latch could start the wind-up late and
    // be over again by the end.
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        a->Update();
        const int32_t clip = a->desc.renderInstance->animationIndex;
        EXPECT_TRUE(clip != PlayerClip::WindUp && clip != PlayerClip::Aim && clip != PlayerClip::Shot);
        EXPECT_EQ(a->input.flags & PrimaryFire, 0u);
        EXPECT_EQ(a->state, PlayerState::Normal);
    }
    EXPECT_TRUE(level.objectLists.Active(ObjectCategory::LaserGuides).empty());
}

}  // namespace
