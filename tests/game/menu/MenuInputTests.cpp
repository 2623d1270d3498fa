// The menu input rules on their own: keys, pads and the two latches, no window.

#include "MenuInputState.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/graphics/overlay/UISprite.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/menu/MenuInput.h"
#include "host/KeyCodes.h"

namespace {

// Drives the menu input functions by writing the input globals directly and checks the selection,
// the highlight heights, the confirm and the left and right answers. The fixture resets those
// globals around each test. Tests that span frames set the input, call the function, check the
// result and then call EndFrame, so that this frame's input becomes the previous frame's. Two
// kinds of latch also carry state between calls: g_MenuStepLatch is 1 while a step is allowed, and
// each pad's g_TriggerLatch is 0 until its trigger is pulled.
constexpr uint8_t kNumpad8 = host::kKeyNumpad0 + 8;

class MenuInputTest : public ::testing::Test {
protected:
    // The input lives in globals that outlast the fixture object, so it is reset on both sides: no
    // test inherits held keys or a spent latch, and none leaves them behind.
    void SetUp() override { ResetInput(); }
    void TearDown() override { ResetInput(); }

    static void ResetInput() { screentest::ResetMenuInput(); }
    static void EndFrame() { screentest::EndInputFrame(); }

    // The selection comes in as a copy that UpdateMenuSelection changes in place. A caller that
    // wants to carry it into the next frame must assign the result. The menu has 5 items, so valid
    // selections are 0 to 4.
    int32_t Step(int32_t pad, int32_t selection, bool keyboardAllowed = true) {
        UpdateMenuSelection(pad, highlights, selection, 5, 0.05f, keyboardAllowed);
        return selection;
    }

    UISprite sprites[5];
    // These point into sprites, so a test can set and read an item's height through sprites[i]
    // while the menu code works on highlights[i].
    UISprite* highlights[5] = {&sprites[0], &sprites[1], &sprites[2], &sprites[3], &sprites[4]};
};

// One frame of input from a fresh state (latch armed, nothing pressed the frame before).
struct StepCase {
    const char* what;
    // The pad asked about. The row's stick and buttons are written to pad 0 whatever stands here,
    // so the -1 rows can show that a held pad is ignored.
    int32_t pad;
    bool keyboardAllowed;
    int16_t stickY;
    uint16_t buttons;
    uint8_t key;  // newly pressed key, 0 for none
    int32_t from;
    int32_t expected;
    // 0 if the row took a step, 1 if it did not. A push against either end of the list leaves the
    // latch armed.
    uint8_t latchAfter;
};

TEST_F(MenuInputTest, OneFrameOfInputStepsAtMostOnceWithoutWrapping) {
    const StepCase cases[] = {
        {"stick at 13107 is not a push", 0, true, 13107, 0, 0, 2, 2, 1},
        {"stick at -13107 is not a push", 0, true, -13107, 0, 0, 2, 2, 1},
        {"stick at 13108 steps up", 0, true, 13108, 0, 0, 2, 1, 0},
        {"stick at -13108 steps down", 0, true, -13108, 0, 0, 2, 3, 0},
        {"d-pad down", 0, true, 0, host::kPadDpadDown, 0, 2, 3, 0},
        {"d-pad up", 0, true, 0, host::kPadDpadUp, 0, 2, 1, 0},
        {"up beats down", 0, true, 20000, host::kPadDpadDown, 0, 2, 1, 0},
        {"up arrow beats d-pad down", 0, true, 0, host::kPadDpadDown, host::kKeyUp, 2, 1, 0},
        {"W", 0, true, 0, 0, 'W', 2, 1, 0},
        {"S", 0, true, 0, 0, 'S', 2, 3, 0},
        {"Down arrow", 0, true, 0, 0, host::kKeyDown, 2, 3, 0},
        {"up at the first item does nothing", 0, true, 0, 0, host::kKeyUp, 0, 0, 1},
        {"down at the last item does nothing", 0, true, 0, 0, host::kKeyDown, 4, 4, 1},
        {"keys not allowed: S", 0, false, 0, 0, 'S', 2, 2, 1},
        {"keys not allowed: Up arrow", 0, false, 0, 0, host::kKeyUp, 2, 2, 1},
        {"keys not allowed: the pad still steps", 0, false, -20000, 0, 0, 2, 3, 0},
        {"pad -1 reads no stick", -1, true, -20000, host::kPadDpadDown, 0, 2, 2, 1},
        {"pad -1 reads the keyboard", -1, true, 0, 0, 'S', 2, 3, 0},
        {"another pad's stick is not read", 1, true, 0, 0, 0, 2, 2, 1},
    };
    for (const StepCase& c : cases) {
        // The row before may have spent the latch or left a key down; either would change this
        // row's result. The reset also clears the previous keys, so the key set below counts as
        // newly pressed.
        ResetInput();
        g_PadCurrent[0].gamepad.thumbLeftY = c.stickY;
        g_PadCurrent[0].gamepad.buttons = c.buttons;
        if (c.key != 0) g_Keys[c.key] = 1;
        EXPECT_EQ(Step(c.pad, c.from, c.keyboardAllowed), c.expected) << c.what;
        EXPECT_EQ(g_MenuStepLatch, c.latchAfter) << c.what;
    }
}

TEST_F(MenuInputTest, HeldStickStepsOnceUntilItComesBackInside) {
    int32_t selection = 0;
    // -13108 steps 0 to 1 and spends the latch, and the next two values are still the same push.
    // -13107 is inside the limit: it does not step but re-arms the latch, so the following -13108
    // steps to 2. The last frame is held again.
    const int16_t stick[] = {-13108, -32768, -20000, -13107, -13108, -13108};
    const int32_t expected[] = {1, 1, 1, 1, 2, 2};
    for (size_t frame = 0; frame < 6; ++frame) {
        g_PadCurrent[0].gamepad.thumbLeftY = stick[frame];
        selection = Step(0, selection);
        EXPECT_EQ(selection, expected[frame]) << "frame " << frame;
        EndFrame();
    }
}

TEST_F(MenuInputTest, RepeatedKeyTapsStepRepeatedlyButAHeldKeyOnce) {
    int32_t selection = 0;
    // Only a 0 to 1 change steps: frame 0 gives 1, frames 1 and 2 are held, and the releases in
    // frames 3 and 5 let frames 4 and 6 step to 2 and 3.
    const uint8_t down[] = {1, 1, 1, 0, 1, 0, 1};
    const int32_t expected[] = {1, 1, 1, 1, 2, 2, 3};
    for (size_t frame = 0; frame < 7; ++frame) {
        g_Keys[host::kKeyDown] = down[frame];
        selection = Step(0, selection);
        EXPECT_EQ(selection, expected[frame]) << "frame " << frame;
        // Must come after the check: without it the previous keys would stay zero and a held key
        // would look new in each frame.
        EndFrame();
    }
}

// At 0.05 s frames a highlight moves 0.4 of its target per frame: it may pass an end for one
// frame and is put on it in the next.
TEST_F(MenuInputTest, HighlightsGrowAndShrinkTowardTheirTargets) {
    // The reset leaves the frame time at 0, with which no highlight would move.
    g_DeltaTime = 0.05f;
    const float target = 0.05f * 0.625f;
    sprites[0].transform[1][1] = target;  // the old selection, fully open
    sprites[1].transform[1][1] = 0.0f;    // the new one, closed
    const float width = sprites[1].transform[0][0];
    // The end is tested against the height the frame starts with: 0.8 is still short, so the third
    // frame goes on to 1.2, and the fourth finds it past the target and sets 1.0. The fifth shows
    // that it stays there.
    const float grown[] = {0.4f, 0.8f, 1.2f, 1.0f, 1.0f};
    const float shrunk[] = {0.6f, 0.2f, -0.2f, 0.0f, 0.0f};
    for (int frame = 0; frame < 5; ++frame) {
        // Nothing is pressed, so the selection stays 1 and only the heights change.
        EXPECT_EQ(Step(0, 1), 1);
        EXPECT_NEAR(sprites[1].transform[1][1], grown[frame] * target, 1e-6f) << "frame " << frame;
        EXPECT_NEAR(sprites[0].transform[1][1], shrunk[frame] * target, 1e-6f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(sprites[1].transform[0][0], width);

    // Per-item targets replace scale x 0.625.
    const float targets[5] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    int32_t selection = 2;
    // Four frames are enough even from closed: 0.4, 0.8 and 1.2 of the target, then exactly on it.
    for (int frame = 0; frame < 4; ++frame) UpdateMenuSelection(0, highlights, selection, 5, 0.05f, true, targets);
    EXPECT_FLOAT_EQ(sprites[2].transform[1][1], 0.3f);
}

// A menu may have items without a highlight sprite. The null entries still count as items, so the
// selection moves from 0 to 1.
TEST_F(MenuInputTest, NullHighlightsAreSkipped) {
    UISprite* none[5] = {};
    int32_t selection = 0;
    g_Keys[host::kKeyDown] = 1;
    UpdateMenuSelection(0, none, selection, 5, 0.05f, true);
    EXPECT_EQ(selection, 1);
}

TEST_F(MenuInputTest, HeldTriggerConfirmsOncePerPull) {
    // The limit lies between 30 and 31. The first 31 confirms, 255 and 31 belong to the same pull,
    // 30 ends it, the next 31 confirms again, and 200 is still that second pull.
    const uint8_t trigger[] = {30, 31, 255, 31, 30, 31, 200};
    const bool expected[] = {false, true, false, false, false, true, false};
    for (size_t frame = 0; frame < 7; ++frame) {
        g_PadCurrent[2].gamepad.rightTrigger = trigger[frame];
        EXPECT_EQ(IsMenuConfirmPressed(2, false), expected[frame]) << "frame " << frame;
        EndFrame();
    }
    // Another pad's trigger is its own.
    g_PadCurrent[3].gamepad.rightTrigger = 100;
    // Pad 2's pull is still held at 200 here, so a latch shared between pads would make this
    // false.
    EXPECT_TRUE(IsMenuConfirmPressed(3, false));
}

TEST_F(MenuInputTest, KeysAndButtonsConfirmOnTheFrameTheyArePressed) {
    // The elements of the braced list must have one type for the loop to compile, hence the cast
    // of the char 'U' and the uint8_t type of kNumpad8.
    for (uint8_t key : {host::kKeyEnter, static_cast<uint8_t>('U'), kNumpad8}) {
        ResetInput();
        g_Keys[key] = 1;
        EXPECT_TRUE(IsMenuConfirmPressed(0, true)) << int(key);
        EXPECT_FALSE(IsMenuConfirmPressed(0, false)) << int(key);
        // Asking does not use up a key press: this is the third call in the same frame and it
        // still confirms. Pad -1 leaves the keyboard as the only source.
        EXPECT_TRUE(IsMenuConfirmPressed(-1, true)) << int(key);
        EndFrame();
        EXPECT_FALSE(IsMenuConfirmPressed(0, true)) << "held " << int(key);
    }
    for (uint16_t button : {host::kPadStart, host::kPadA, host::kPadX}) {
        ResetInput();
        g_PadCurrent[1].gamepad.buttons = button;
        EXPECT_TRUE(IsMenuConfirmPressed(1, false)) << button;
        EXPECT_FALSE(IsMenuConfirmPressed(0, false)) << button;
        EndFrame();
        EXPECT_FALSE(IsMenuConfirmPressed(1, false)) << "held " << button;
    }
    ResetInput();
    g_PadCurrent[0].gamepad.buttons = host::kPadB;
    g_Keys[host::kKeySpace] = 1;
    // Both inputs are down at once, so this one check covers B and Space.
    EXPECT_FALSE(IsMenuConfirmPressed(0, true));
}

// A confirmation by key or button leaves the trigger latch alone; pad -1 never touches one.
TEST_F(MenuInputTest, ConfirmationsOtherThanTheTriggerLeaveItsLatch) {
    // Latched by hand while the trigger is at rest. A trigger reading of 30 or less would re-arm
    // the latch, so finding it still 1 shows that the Enter confirmation did not process the
    // trigger.
    g_TriggerLatch[0] = 1;
    g_Keys[host::kKeyEnter] = 1;
    EXPECT_TRUE(IsMenuConfirmPressed(0, true));
    EXPECT_EQ(g_TriggerLatch[0], 1);
    ResetInput();
    for (int pad = 0; pad < host::kPadCount; ++pad) {
        g_PadCurrent[pad].gamepad.rightTrigger = 255;
        g_PadCurrent[pad].gamepad.buttons = host::kPadA;
    }
    // Each real pad has its trigger and A held and no key is down, so a true answer could only
    // come from reading a pad that was not asked for.
    EXPECT_FALSE(IsMenuConfirmPressed(-1, true));
    EXPECT_FALSE(IsMenuConfirmPressed(7, true));
    for (int pad = 0; pad < host::kPadCount; ++pad) EXPECT_EQ(g_TriggerLatch[pad], 0);
}

struct HeldCase {
    const char* what;
    // 0, 1 and 2 ask that pad alone, 4 is keyboard layout A (D), 5 is layout B (Right arrow), 6 is
    // any device the two flags allow, and -1 and 9 match nothing.
    int32_t index;
    bool keyboardAllowed;
    bool padsAllowed;
    uint8_t key;     // held key, 0 for none
    int32_t pad;     // pad holding d-pad right, -1 for none
    int16_t stickX;  // pad 2's stick
    bool expected;
};

TEST_F(MenuInputTest, RightHeldByDevice) {
    const HeldCase cases[] = {
        {"layout A: D", 4, true, true, 'D', -1, 0, true},
        {"layout A: Right arrow is layout B's", 4, true, true, host::kKeyRight, -1, 0, false},
        {"layout A never reads a pad", 4, true, true, 0, 0, 20000, false},
        {"layout B: Right arrow", 5, true, true, host::kKeyRight, -1, 0, true},
        {"layout B: D is layout A's", 5, true, true, 'D', -1, 0, false},
        {"any device: D", 6, true, false, 'D', -1, 0, true},
        {"any device: Right arrow", 6, true, false, host::kKeyRight, -1, 0, true},
        {"any device: a pad's d-pad", 6, false, true, 0, 3, 0, true},
        {"any device: a pad's stick past 13107", 6, false, true, 0, -1, 13108, true},
        {"any device: stick at 13107", 6, false, true, 0, -1, 13107, false},
        {"any device, pads not allowed", 6, true, false, 0, 1, 20000, false},
        {"keyboard not allowed", 6, false, true, 'D', -1, 0, false},
        {"pad 2: its stick", 2, true, true, 0, -1, 13108, true},
        {"pad 1: pad 2's stick", 1, true, true, 0, -1, 20000, false},
        {"pad 0: its d-pad", 0, true, true, 0, 0, 0, true},
        {"pad 0: D", 0, true, true, 'D', -1, 0, false},
        {"none", -1, true, true, 'D', 0, 20000, false},
        {"out of range", 9, true, true, 'D', 0, 20000, false},
    };
    for (const HeldCase& c : cases) {
        ResetInput();
        if (c.key != 0) g_Keys[c.key] = 1;
        // The -1 of rows without a d-pad must not be used as an array index.
        if (c.pad >= 0) g_PadCurrent[c.pad].gamepad.buttons = host::kPadDpadRight;
        g_PadCurrent[2].gamepad.thumbLeftX = c.stickX;
        EXPECT_EQ(IsMenuRightHeld(c.index, c.keyboardAllowed, c.padsAllowed), c.expected) << c.what;
        // The rows hold right only, so left must be false in each of them, including those where
        // right is true.
        EXPECT_FALSE(IsMenuLeftHeld(c.index, c.keyboardAllowed, c.padsAllowed)) << c.what;
    }
}

TEST_F(MenuInputTest, LeftHeldMirrorsRight) {
    g_Keys['A'] = 1;
    EXPECT_TRUE(IsMenuLeftHeld(4, true, false));
    EXPECT_FALSE(IsMenuLeftHeld(5, true, false));
    ResetInput();
    g_Keys[host::kKeyLeft] = 1;
    EXPECT_TRUE(IsMenuLeftHeld(5, true, false));
    ResetInput();
    g_PadCurrent[1].gamepad.buttons = host::kPadDpadLeft;
    EXPECT_TRUE(IsMenuLeftHeld(1, false, true));
    ResetInput();
    g_PadCurrent[3].gamepad.thumbLeftX = -13108;
    EXPECT_TRUE(IsMenuLeftHeld(6, false, true));
    // No reset in between: the held answer has no latch and follows the stick's current value,
    // with the same strict limit as on the right.
    g_PadCurrent[3].gamepad.thumbLeftX = -13107;
    EXPECT_FALSE(IsMenuLeftHeld(6, false, true));
}

}  // namespace
