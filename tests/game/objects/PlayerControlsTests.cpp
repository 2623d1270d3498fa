// The input step: keyboard layouts, pad thresholds and dead zones, latches and the states that empty
// the input.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "host/KeyCodes.h"
#include "tests/game/objects/PlayerArena.h"

namespace {

using PlayerControlsTest = PlayerArena;
using namespace PlayerAction;

// Gives the key code n places after kKeyNumpad0, so kNumpad(0) is that key itself. Nothing checks
// n, which has to be a digit from 0 to 9.
constexpr uint8_t kNumpad(int n) { return static_cast<uint8_t>(host::kKeyNumpad0 + n); }

// Each row puts player b in the same starting state, runs ReadInput once and compares the flags
// under its mask. Controller 0 makes b read pad 0; the two keyboard values make it read g_Keys.
TEST_F(PlayerControlsTest, InputTable) {
    struct Case {
        const char* what;
        int32_t controller;
        std::function<void(PlayerCharacter&)> arrange;
        // Bits outside the mask are ignored, so a narrow mask says nothing about the other flags;
        // ~0u makes a row check the whole word.
        uint32_t mask;      // flags compared
        uint32_t expected;  // their expected value
    };
    // Returns a function instead of writing the pad at once, because the table is built before the
    // loop clears the controls for each row. The setter is captured by value since the parameter
    // is gone by the time the row runs.
    auto pad = [](std::function<void(host::GamepadState&)> set) {
        return [set](PlayerCharacter&) { set(g_PadCurrent[0].gamepad); };
    };
    auto keys = [](std::vector<uint8_t> held) {
        return [held](PlayerCharacter&) {
            for (uint8_t k : held) g_Keys[k] = 1;
        };
    };
    // A trigger has two limits: a clear flag needs 31 to be set, while a flag already set survives
    // at 30 and drops at 29. A trigger resting on 30 therefore keeps whatever state it had.
    const Case cases[] = {
        {"right trigger 31 fires", 0, pad([](auto& g) { g.rightTrigger = 31; }), PrimaryFire, PrimaryFire},
        {"right trigger 30 does not", 0, pad([](auto& g) { g.rightTrigger = 30; }), PrimaryFire, 0},
        {"left trigger 31 blocks", 0, pad([](auto& g) { g.leftTrigger = 31; }), Block, Block},
        {"left trigger 30 does not", 0, pad([](auto& g) { g.leftTrigger = 30; }), Block, 0},
        {"primary held at 30 is kept",
         0,
         [](PlayerCharacter& p) {
             // Seeds the flag as if the previous read had left it set; a trigger at 30 would not
             // set it by itself.
             p.input.flags |= PrimaryFire;
             g_PadCurrent[0].gamepad.rightTrigger = 30;
         },
         PrimaryFire, PrimaryFire},
        {"primary released at 29",
         0,
         [](PlayerCharacter& p) {
             p.input.flags |= PrimaryFire;
             g_PadCurrent[0].gamepad.rightTrigger = 29;
         },
         PrimaryFire, 0},
        {"block kept at 30",
         0,
         [](PlayerCharacter& p) {
             p.input.flags |= Block;
             g_PadCurrent[0].gamepad.leftTrigger = 30;
         },
         Block, Block},
        {"block released at 29",
         0,
         [](PlayerCharacter& p) {
             p.input.flags |= Block;
             g_PadCurrent[0].gamepad.leftTrigger = 29;
         },
         Block, 0},
        {"right shoulder charges", 0, pad([](auto& g) { g.buttons = host::kPadRightShoulder; }), SecondaryFire,
         SecondaryFire},
        {"pads never set move or turn flags", 0, keys({'W', 'H'}), AnyMove | TurnLeft | TurnRight, 0},
        {"layout A keys", kControllerKeyboardA, keys({'W', 'D', 'H', 'U', host::kKeySpace}),
         AnyMove | TurnLeft | TurnRight | PrimaryFire | SecondaryFire,
         MoveUp | MoveRight | TurnLeft | PrimaryFire | SecondaryFire},
        {"layout A ignores layout B's keys", kControllerKeyboardA,
         keys({host::kKeyUp, kNumpad(4), kNumpad(8), kNumpad(5)}), ~0u, 0},
        {"layout B keys", kControllerKeyboardB, keys({host::kKeyDown, host::kKeyLeft, kNumpad(6), kNumpad(8)}),
         AnyMove | TurnLeft | TurnRight | PrimaryFire, MoveDown | MoveLeft | TurnRight | PrimaryFire},
        {"layout B secondary", kControllerKeyboardB, keys({kNumpad(0)}), SecondaryFire, SecondaryFire},
        {"W and S together set both", kControllerKeyboardA, keys({'W', 'S'}), AnyMove, MoveUp | MoveDown},
        {"block suppresses moves but not turns", kControllerKeyboardA, keys({'J', 'W', 'A', 'K'}),
         AnyMove | Block | TurnRight, Block | TurnRight},
        {"the shield up stops a shot starting",
         kControllerKeyboardA,
         [](PlayerCharacter& p) {
             // U alone fires in this layout, so the raised shield has to be what refuses the shot.
             p.shield->raised = 1;
             g_Keys['U'] = 1;
         },
         PrimaryFire, 0},
        {"disabled keeps only dead, stunned and celebrate",
         kControllerKeyboardA,
         [](PlayerCharacter& p) {
             p.SetDisabled(1);
             p.celebrate = 1;
             // Old flags and fresh key presses are both present, and both have to go. Dead
             // survives from the old word, while Celebrate is not in it and comes from the
             // celebrate field.
             p.input.flags = Dead | MoveUp | PrimaryFire | UseEmp;
             g_Keys['W'] = g_Keys['U'] = 1;
         },
         ~0u, Dead | Celebrate},
        {"stunned keeps only stunned",
         kControllerKeyboardA,
         [](PlayerCharacter& p) {
             p.stunned = 1;
             p.input.flags = Block | TurnLeft;
             g_Keys['W'] = 1;
         },
         ~0u, Stunned},
        {"the power-up key keeps a use flag", kControllerKeyboardA,
         [](PlayerCharacter& p) {
             p.input.flags |= UseEmp | UseShield360;
             g_Keys['I'] = 1;
         },
         UseEmp | UseShield360, UseEmp | UseShield360},
        {"without it the use flags go, the stun link's stays", kControllerKeyboardA,
         [](PlayerCharacter& p) { p.input.flags |= UseEmp | UseLaserUpgrade | UseStunLink; },
         UseEmp | UseLaserUpgrade | UseStunLink, UseStunLink},
        {"a pad keeps use flags only on the left shoulder's press",
         0,
         [](PlayerCharacter& p) {
             p.input.flags |= UseShield360;
             g_PadCurrent[0].gamepad.buttons = host::kPadLeftShoulder;
             // Down in both the previous and the current state means held, not newly pressed, so
             // the use flag is dropped.
             g_PadPrevious[0].gamepad.buttons = host::kPadLeftShoulder;
         },
         UseShield360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearControls();
        g_PlayerController[1] = c.controller;
        b->input = GhostInputFrame{};
        // The rows share b. A latch left by a row that fired would keep PrimaryFire set in the
        // next row, where the trigger at 30 must not fire.
        b->primaryLatch = b->secondaryLatch = 0;
        b->shield->raised = b->shield->broken = 0;
        b->stunned = 0;
        b->celebrate = 0;
        ReadyToPlay(*b);
        b->body.velocity = glm::vec3(30.0f, 0.0f, -30.0f);
        // Comes after the resets so that the row's own keys, flags and states are what ReadInput
        // sees.
        c.arrange(*b);
        b->ReadInput();
        EXPECT_EQ(b->input.flags & c.mask, c.expected);
        // The rows that must also stop the player are picked by their expected value. The velocity
        // was set to 30 and -30 above, so a zero here comes from the read.
        if (c.expected == (Dead | Celebrate) || c.expected == Stunned) {
            EXPECT_EQ(b->body.velocity.x, 0.0f);
            EXPECT_EQ(b->body.velocity.z, 0.0f);
        }
    }
}

// The dead zone is judged on the two axes together: 13107 on both is centred, but one axis at
// 13108 lets both through unchanged, so {13108, 5} keeps its 5.
TEST_F(PlayerControlsTest, SticksInsideTheDeadZoneOnBothAxesAreCentred) {
    struct Case {
        int16_t x, y;
        int16_t expectedX, expectedY;
    };
    // The last row holds the extremes of int16_t. -32768 has no positive counterpart in that type,
    // so a magnitude taken in 16 bits would go wrong there.
    const Case cases[] = {
        {13107, 13107, 0, 0}, {-13107, 13107, 0, 0}, {13108, 0, 13108, 0}, {13108, 5, 13108, 5},
        {0, -13108, 0, -13108}, {-32768, 32767, -32768, 32767},
    };
    ReadyToPlay(*b);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        g_PadCurrent[0].gamepad.thumbLeftX = g_PadCurrent[0].gamepad.thumbRightX = c.x;
        g_PadCurrent[0].gamepad.thumbLeftY = g_PadCurrent[0].gamepad.thumbRightY = c.y;
        b->ReadInput();
        EXPECT_EQ(b->input.leftX, c.expectedX);
        EXPECT_EQ(b->input.leftY, c.expectedY);
        EXPECT_EQ(b->input.rightX, c.expectedX);
        EXPECT_EQ(b->input.rightY, c.expectedY);
    }
    // Blocking holds the left stick (movement), never the right (aiming).
    g_PadCurrent[0].gamepad.leftTrigger = 255;
    // The sticks still hold the last row's full deflection, so a leftX of 0 can only come from the
    // block.
    b->ReadInput();
    EXPECT_EQ(b->input.leftX, 0);
    EXPECT_NE(b->input.rightX, 0);
}

TEST_F(PlayerControlsTest, TwoPlayersOnOneLayoutReadTheSameKeys) {
    g_PlayerController[1] = kControllerKeyboardA;
    ReadyToPlay(*a);
    ReadyToPlay(*b);
    g_Keys['S'] = g_Keys['K'] = 1;
    // Reading must not use up the key table: b reads second and still has to see S and K down.
    a->ReadInput();
    b->ReadInput();
    EXPECT_EQ(a->input.flags, MoveDown | TurnRight);
    EXPECT_EQ(b->input.flags, a->input.flags);
}

TEST_F(PlayerControlsTest, FireNeedsAnEmptyMeterAndLatchesUntilTheShotLeaves) {
    ReadyToPlay(*a);
    g_Keys['U'] = 1;
    a->meter = 0.0001f;
    a->ReadInput();
    EXPECT_EQ(a->input.flags & PrimaryFire, 0u) << "a meter above 0 refuses";
    // A refused press must not set the latch, or the request would outlive the key and fire later
    // without a new press.
    EXPECT_EQ(a->primaryLatch, 0);

    a->meter = 0.0f;
    a->ReadInput();
    EXPECT_NE(a->input.flags & PrimaryFire, 0u);
    EXPECT_EQ(a->primaryLatch, 1);

    // Letting go keeps the request while the latch holds it.
    g_Keys['U'] = 0;
    a->ReadInput();
    EXPECT_NE(a->input.flags & PrimaryFire, 0u);
}

TEST_F(PlayerControlsTest, BlockIsRefusedWhileTheShieldIsBrokenOrA360ShieldRuns) {
    ReadyToPlay(*a);
    g_Keys['J'] = 1;
    a->shield->broken = 1;
    a->ReadInput();
    EXPECT_EQ(a->input.flags & Block, 0u);
    a->shield->broken = 0;
    a->shield360Active = 1;
    a->ReadInput();
    EXPECT_EQ(a->input.flags & Block, 0u);
    a->shield360Active = 0;
    // J has been down since the start, so the block comes back as soon as both obstacles are gone,
    // without a new press.
    a->ReadInput();
    EXPECT_NE(a->input.flags & Block, 0u);
}

}  // namespace
