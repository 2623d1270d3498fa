// Actions: firing and the meter, movement and the speed limit, turning, contacts with walls and other
// players, and the animation rules.

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/game/objects/PlayerArena.h"

namespace {

using PlayerActionsTest = PlayerArena;
using namespace PlayerAction;

// Drives the arena's two players through single steps of their frame, or through whole updates,
// and checks state, velocity, heading, contacts and animation. Tests write input flags, state or
// clip straight into a player and call the one method under test; the contact tests run full
// updates or the collision call, since position, velocity and render matrix have to agree there.
// Players come out of set-up disabled and with a full meter, so tests that need them under control
// first call ReadyToPlay. Frame time is 1/60 s unless a test passes its own.
bool IsFinite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// Even 0.0001 left in the meter refuses the shot and leaves the state alone, so the code that
// drains the meter has to land on exactly zero.
TEST_F(PlayerActionsTest, FireRunsOnlyWithTheMeterAtZero) {
    ReadyToPlay(*a);
    a->input.flags = PrimaryFire;
    a->meter = 0.0001f;
    a->Fire();
    EXPECT_EQ(a->state, PlayerState::Normal);
    EXPECT_EQ(a->firedPrimary, 0);

    a->meter = 0.0f;
    a->Fire();
    EXPECT_EQ(a->state, PlayerState::Aiming);
    EXPECT_EQ(a->firedPrimary, 1);
    ASSERT_FALSE(level.soundRequests.empty());
    EXPECT_EQ(level.soundRequests.back().name, "Charge");

    // The state is put back by hand, but the meter is not: the second shot relies on Fire leaving
    // it at zero.
    a->state = PlayerState::Normal;
    a->input.flags = SecondaryFire;
    a->Fire();
    EXPECT_EQ(a->state, PlayerState::Charging);
    EXPECT_EQ(a->firedSecondary, 1);
}

// Charging fills at 100 / 1.2 per second, so a step of 0.1 s adds about 8.33 and takes 99.5 to
// about 107.8. That overshoot stays for one call; the next one clamps it to 100 and ends the
// charge.
TEST_F(PlayerActionsTest, TheMeterFillsWhileFiringAndEmptiesInThreeSeconds) {
    a->state = PlayerState::Charging;
    a->meter = 99.5f;
    a->UpdateMeterAndBounds(0.1f);  // 99.5 + 100/1.2 * 0.1
    EXPECT_GT(a->meter, 100.0f);
    a->UpdateMeterAndBounds(0.1f);
    EXPECT_EQ(a->meter, 100.0f);
    EXPECT_EQ(a->state, PlayerState::Normal) << "a full meter ends the charge";

    // Thirty steps of 0.1 s are the three seconds, about 3.33 per step. The value may end a little
    // below zero, and one more call sets it to exactly zero, which Fire needs.
    for (int i = 0; i < 30; ++i) a->UpdateMeterAndBounds(0.1f);
    EXPECT_LE(a->meter, 0.0f);
    a->UpdateMeterAndBounds(0.1f);
    EXPECT_EQ(a->meter, 0.0f);
}

// Speed grows by 800 / 60, about 13.3 per frame, so the limit of 100 is reached within 8 of the 60
// frames. The limit holds for x and z separately, which lets a diagonal run at about 141. Charging
// lowers the limit itself to 50, as 60 frames would be ample to reach 100 even at half the
// acceleration.
TEST_F(PlayerActionsTest, MovementKeysAndTheSpeedLimit) {
    struct Case {
        const char* what;
        uint32_t flags;
        PlayerState state;
        float expectedX, expectedZ;  // velocity after one second of frames
    };
    const Case cases[] = {
        {"W and S cancel", MoveUp | MoveDown, PlayerState::Normal, 0.0f, 0.0f},
        {"diagonal reaches the limit on both axes", MoveUp | MoveRight, PlayerState::Normal, 100.0f, -100.0f},
        {"charging halves it", MoveDown | MoveLeft, PlayerState::Charging, -50.0f, 50.0f},
        {"firing the laser stands still", MoveUp, PlayerState::FiringLaser, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->body.velocity = glm::vec3(0.0f);
        for (int i = 0; i < 60; ++i) {
            // State and flags are written again before each frame, so a change made by
            // UpdateActions cannot leak into the next one.
            a->state = c.state;
            a->input.flags = c.flags;
            a->UpdateActions(g_DeltaTime);
        }
        EXPECT_FLOAT_EQ(a->body.velocity.x, c.expectedX);
        EXPECT_FLOAT_EQ(a->body.velocity.z, c.expectedZ);
    }
}

// The dead zone ends at 0.4 of the range: 13107 / 32767.5 is exactly 0.4 and still does nothing,
// while 13108 is the first value that moves. Past the edge the push is scaled by the full
// deflection, not by the part beyond the dead zone, giving 800 x 0.40003 / 60, about 5.33.
TEST_F(PlayerActionsTest, TheLeftStickMovesPastTheDeadZoneOnly) {
    a->input.leftX = 13107;
    a->UpdateActions(g_DeltaTime);
    EXPECT_EQ(a->body.velocity.x, 0.0f);
    a->input.leftX = 13108;
    a->input.leftY = 0;
    a->UpdateActions(g_DeltaTime);
    EXPECT_FLOAT_EQ(a->body.velocity.x, 800.0f * (13108.0f / 32767.5f) * g_DeltaTime);
    a->input.leftX = 0;
    a->input.leftY = 32767;  // up moves towards -z
    a->UpdateActions(g_DeltaTime);
    EXPECT_LT(a->body.velocity.z, 0.0f);
}

// Crossing the end of the range snaps to the other end and drops the remainder: 359.9 + 0.2 gives
// 0 and not 0.1, and 0.1 - 0.2 gives 360 and not 359.9.
TEST_F(PlayerActionsTest, KeyTurnsWrapTheHeading) {
    // (40 / 2.5) x 1/60 x 0.75 = 0.2 degrees per frame.
    struct Case {
        float heading;
        uint32_t key;
        float expected;
    };
    const Case cases[] = {
        {359.9f, TurnLeft, 0.0f}, {0.1f, TurnRight, 360.0f}, {10.0f, TurnLeft, 10.2f}, {10.0f, TurnRight, 9.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << (c.key == TurnLeft ? " left" : " right"));
        a->desc.rotation.y = c.heading;
        a->input.flags = c.key;
        // Cleared so that the flag read below must come from this turn.
        a->turned = 0;
        a->TurnByKeys(2.5f, g_DeltaTime);
        EXPECT_NEAR(a->desc.rotation.y, c.expected, 1e-4f);
        EXPECT_EQ(a->turned, 1);
    }
}

// One step is 40 / 0.2 / 60, about 3.33 degrees. From 350 to 10 the way up is 20 degrees and the
// way down 340, so the heading rises. Headings exactly 180 apart turn upwards from either side. A
// gap of 1 degree is smaller than a step and is left alone, which keeps the heading from swinging
// around its target.
TEST_F(PlayerActionsTest, TurnTowardTakesTheShorterWay) {
    struct Case {
        float heading, target;
        float expectedStep;  // signed change of the heading
    };
    const float step = (40.0f / 0.2f) * g_DeltaTime;
    const Case cases[] = {
        {350.0f, 10.0f, step},  {10.0f, 190.0f, step}, {190.0f, 10.0f, step},
        {10.0f, 350.0f, -step}, {90.0f, 45.0f, -step}, {15.0f, 14.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " -> " << c.target);
        a->desc.rotation.y = c.heading;
        a->TurnToward(c.target, 0.2f, g_DeltaTime);
        EXPECT_NEAR(a->desc.rotation.y - c.heading, c.expectedStep, 1e-3f);
    }
}

TEST_F(PlayerActionsTest, StickHeadings) {
    // Callers pass the stick negated: up 180, right 90, down 0, left 270.
    EXPECT_EQ(StickHeadingDegrees(-0.0f, -32767.0f), 180.0f);
    // Negating a centred float axis gives -0.0f, which functions such as atan2 tell apart from
    // 0.0f. The sign of the zero must not turn 180 into -180 or shift this 90.
    EXPECT_EQ(StickHeadingDegrees(-32767.0f, -0.0f), 90.0f);
    EXPECT_EQ(StickHeadingDegrees(0.0f, 32767.0f), 0.0f);
    // Left has to come out as 270 and not -90, since headings are kept between 0 and 360.
    EXPECT_EQ(StickHeadingDegrees(32767.0f, 0.0f), 270.0f);
}

// The bases are 8 apart and the radii add up to 12, so the players overlap by 4 and A is moved
// back to x = -4. The contact normal lies along x, so 30 and -20 change places while A's 5 along z
// is untouched.
TEST_F(PlayerActionsTest, EqualMassesEndTouchingWithTheirNormalVelocitiesSwapped) {
    for (PlayerCharacter* p : {a, b}) p->body.flags = 0;  // no friction in the step that follows
    // The cylinder is set together with the position because no Update runs here to bring the two
    // into line.
    a->desc.position = a->cylinder.base = glm::vec3(0.0f, 1.0f, 0.0f);
    b->desc.position = b->cylinder.base = glm::vec3(8.0f, 1.0f, 0.0f);
    a->body.velocity = glm::vec3(30.0f, 0.0f, 5.0f);
    b->body.velocity = glm::vec3(-20.0f, 0.0f, 0.0f);
    // Resolving the contact also moves B, by 30 / 60 = 0.5 to x = 8.5, so the touching distance is
    // measured from where B stood before.
    const glm::vec3 bStart = b->desc.position;

    ASSERT_TRUE(PlayerCharacter::ResolvePlayerCollision(*a, *b));
    const float reach = a->cylinder.radius + b->cylinder.radius;
    EXPECT_FLOAT_EQ(glm::distance(a->desc.position, bStart), reach);
    EXPECT_FLOAT_EQ(a->body.velocity.x, -20.0f);
    EXPECT_FLOAT_EQ(b->body.velocity.x, 30.0f);
    EXPECT_FLOAT_EQ(a->body.velocity.z, 5.0f) << "the tangential part stays";
    EXPECT_FLOAT_EQ(b->desc.position.x, bStart.x + 30.0f * g_DeltaTime) << "B is stepped once";
}

// With both bases on one point the contact normal has no length, and normalising it would spread
// NaN through position and velocity. A fixed push along x has to take its place, even though A is
// moving along z.
TEST_F(PlayerActionsTest, CoincidentBasesArePushedApartAlongX) {
    ReadyToPlay(*a);
    ReadyToPlay(*b);
    a->desc.position = b->desc.position = glm::vec3(20.0f, 1.0f, 20.0f);
    a->body.velocity = glm::vec3(0.0f, 0.0f, 40.0f);
    for (int i = 0; i < 3; ++i) {
        a->Update();
        b->Update();
    }
    for (PlayerCharacter* p : {a, b}) {
        EXPECT_TRUE(std::isfinite(p->desc.position.x) && std::isfinite(p->desc.position.z));
        EXPECT_TRUE(std::isfinite(p->body.velocity.x) && std::isfinite(p->body.velocity.z));
        // The matrix is checked too, because a value that was not finite for one moment could stay
        // in what is drawn.
        EXPECT_TRUE(IsFinite(p->desc.renderInstance->world));
    }
    EXPECT_GE(std::fabs(a->desc.position.x - b->desc.position.x), a->cylinder.radius + b->cylinder.radius - 1e-3f);
}

// Player contacts can push someone past a wall's face at 180, so the bound checked in each frame
// is the floor's edge less the radius: 200 - 6 = 194. After three seconds of pushing, A's centre
// must still be on the inner side of both wall faces.
TEST_F(PlayerActionsTest, APlayerPushedIntoAWallStaysInsideTheArena) {
    ReadyToPlay(*a);
    ReadyToPlay(*b);
    g_Keys['D'] = g_Keys['W'] = 1;  // a runs into the north-east corner
    a->desc.position = glm::vec3(150.0f, 1.0f, -150.0f);
    b->desc.position = glm::vec3(165.0f, 1.0f, -160.0f);  // b between a and the corner
    for (int i = 0; i < 180; ++i) {
        a->Update();
        b->Update();
        for (PlayerCharacter* p : {a, b}) {
            ASSERT_LE(std::fabs(p->desc.position.x), 200.0f - p->cylinder.radius) << "frame " << i;
            ASSERT_LE(std::fabs(p->desc.position.z), 200.0f - p->cylinder.radius) << "frame " << i;
        }
    }
    EXPECT_LE(a->desc.position.x, kWallInner);
    EXPECT_GE(a->desc.position.z, -kWallInner);
}

// One call of UpdateAnimation per row. Some changes of clip start at 0 and others are already one
// frame in, and aiming takes over the wind-up's time. A held clip is pulled back to its hold time:
// aiming at 0.39 would reach 0.4067 and is set to 0.39555556. Rows with two flags fix the
// priority, with stun above firing and celebrating above death.
TEST_F(PlayerActionsTest, AnimationRules) {
    struct Case {
        const char* what;
        uint32_t flags;
        int32_t clip;
        float time;
        int32_t expectedClip;
        float expectedTime;  // negative: the time advanced by one frame
    };
    const float advanced = -1.0f;
    const Case cases[] = {
        {"standing", 0, PlayerClip::Stand, 0.5f, PlayerClip::Stand, advanced},
        {"moving", MoveLeft, PlayerClip::Stand, 0.5f, PlayerClip::Move, g_DeltaTime},
        {"stopping", 0, PlayerClip::Move, 0.5f, PlayerClip::Stand, g_DeltaTime},
        {"wind-up starts", PrimaryFire, PlayerClip::Move, 0.5f, PlayerClip::WindUp, 0.0f},
        {"wind-up runs", PrimaryFire, PlayerClip::WindUp, 0.1f, PlayerClip::WindUp, advanced},
        {"wind-up turns into aiming", PrimaryFire, PlayerClip::WindUp, 0.16f, PlayerClip::Aim, 0.16f},
        {"aiming holds", PrimaryFire, PlayerClip::Aim, 0.39f, PlayerClip::Aim, 0.39555556f},
        {"release after aiming shoots", 0, PlayerClip::Aim, 0.39f, PlayerClip::Shot, 0.0f},
        {"shot runs while firing", SecondaryFire, PlayerClip::Shot, 0.2f, PlayerClip::Shot, advanced},
        {"shot ends", 0, PlayerClip::Shot, 0.42f, PlayerClip::Stand, 0.0f},
        {"shield up", Block, PlayerClip::Stand, 0.5f, PlayerClip::ShieldUp, g_DeltaTime},
        {"shield up holds", Block, PlayerClip::ShieldUp, 0.125f, PlayerClip::ShieldUp, 0.13185185f},
        {"shield down", 0, PlayerClip::ShieldUp, 0.13f, PlayerClip::ShieldDown, 0.0f},
        {"shield down ends", 0, PlayerClip::ShieldDown, 0.13f, PlayerClip::Stand, 0.0f},
        {"death", Dead, PlayerClip::Move, 0.5f, PlayerClip::Death, g_DeltaTime},
        {"death holds", Dead, PlayerClip::Death, 0.9f, PlayerClip::Death, 0.89f},
        {"stun", Stunned | PrimaryFire, PlayerClip::Aim, 0.2f, PlayerClip::Stun, g_DeltaTime},
        {"stun holds", Stunned, PlayerClip::Stun, 0.82f, PlayerClip::Stun, 0.82407409f},
        {"celebrate beats death", Celebrate | Dead, PlayerClip::Death, 0.5f, PlayerClip::Celebrate, g_DeltaTime},
        {"celebrate loops", Celebrate, PlayerClip::Celebrate, 1.48f, PlayerClip::Celebrate, 0.0f},
    };
    // One render instance serves all rows, so flags, clip and time are written before each call
    // and no row depends on the one before.
    RenderInstance& instance = *a->desc.renderInstance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->input.flags = c.flags;
        instance.animationIndex = c.clip;
        instance.animationTime = c.time;
        a->UpdateAnimation(g_DeltaTime);
        EXPECT_EQ(instance.animationIndex, c.expectedClip);
        EXPECT_NEAR(instance.animationTime, c.expectedTime < 0.0f ? c.time + g_DeltaTime : c.expectedTime, 1e-6f);
    }
}

// The death clip holds at 0.89 s, about 54 frames, so the bound of 60 leaves room and still ends
// the loop if the player never goes out of play.
TEST_F(PlayerActionsTest, TheEndOfTheDeathClipTakesThePlayerOutOfPlay) {
    a->Kill();
    a->UpdateActions(g_DeltaTime);
    EXPECT_EQ(a->desc.renderInstance->animationIndex, PlayerClip::Death);
    ASSERT_FALSE(level.soundRequests.empty());
    EXPECT_EQ(level.soundRequests.back().name, "Death");
    for (int i = 0; i < 60 && !a->outOfPlay; ++i) a->UpdateActions(g_DeltaTime);
    EXPECT_EQ(a->outOfPlay, 1);
    EXPECT_EQ(a->desc.position, kParkingSpot);
}

// With projectile type 2 the latched shot waits, and its latch stays set, until the aiming clip is
// showing. Type 0 leaves in the same update whatever the clip. The state is Aiming in both cases,
// so it follows the primary button and not the projectile type.
TEST_F(PlayerActionsTest, AShotOfTheChargedKindLeavesAtOnceALaserOnlyFromTheAimingPose) {
    ReadyToPlay(*a);
    a->input.flags = PrimaryFire;
    a->primaryLatch = 1;
    a->UpdateActions(g_DeltaTime);
    EXPECT_EQ(a->state, PlayerState::Normal) << "the guide waits for the aiming pose";
    // The clip is set by hand to skip the wind-up, which would take about ten frames.
    a->desc.renderInstance->animationIndex = PlayerClip::Aim;
    a->UpdateActions(g_DeltaTime);
    EXPECT_EQ(a->state, PlayerState::Aiming);
    EXPECT_EQ(a->primaryLatch, 0);

    // The global weapon table points at this array, so the change takes effect for the next shot
    // without a new set-up.
    weapons[0].ProjectileType = 0;
    ReadyToPlay(*b);
    b->input.flags = PrimaryFire;
    b->UpdateActions(g_DeltaTime);
    EXPECT_EQ(b->state, PlayerState::Aiming) << "fired from any pose";
}

}  // namespace
