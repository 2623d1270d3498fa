/*
 * Turns pad and keyboard state into menu steps, confirmations and sideways holds, and animates the
 * highlight behind the selected item. UpdateDeviceMenu ties it together: it steps the selection,
 * plays the step sound on a change, then tests for a confirmation. Analogue inputs have no press
 * event of their own, so global latches that last between frames turn a held stick into one step
 * and a held trigger into one confirmation.
 */
#include "game/menu/MenuInput.h"

#include "engine/audio/Audio.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "host/KeyCodes.h"

// The two latches have opposite senses: here 1 means ready to step, while a trigger latch of 1
// means the pull is already used. This one is shared by every device and menu, so a stick still
// held when a page changes does not step again there.
uint8_t g_MenuStepLatch = 1;
uint8_t g_TriggerLatch[4] = {};

namespace {

constexpr uint8_t kKeyNumpad8 = host::kKeyNumpad0 + 8;

bool IsPad(int32_t pad) {
    return pad >= 0 && pad < host::kPadCount;
}

bool IsKeyHeld(uint8_t key) {
    return g_Keys[key] != 0;
}

// The highlight's height is the y scale of its transform; the sprite stays centred.
float& HighlightHeight(UISprite* highlight) {
    return highlight->transform[1][1];
}

void AnimateHighlights(UISprite* const* highlights, int32_t selection, uint32_t count, float scale,
                       const float* targetHeights) {
    for (uint32_t i = 0; i < count; ++i) {
        UISprite* highlight = highlights[i];
        if (highlight == nullptr) continue;
        const float target = targetHeights != nullptr ? targetHeights[i] : scale * kMenuHighlightHeightFactor;
        // The step is a share of the target, so tall and low highlights take the same time to open
        // or close.
        const float step = target * kMenuHighlightSpeed * g_DeltaTime;
        float& height = HighlightHeight(highlight);
        // Each may pass its end in one frame and is put on it in the next.
        if (static_cast<int32_t>(i) == selection) {
            // With a step of 0.2 of the target, a height of 0.9 becomes 1.1 in one frame and is
            // set to 1.0 in the next.
            height = height < target ? height + step : target;
        } else {
            height = height > 0.0f ? height - step : 0.0f;
        }
    }
}

// Right (direction +1) or left (-1) on one pad: the d-pad or the left stick's x.
bool IsPadHeldSideways(int32_t pad, int direction) {
    const host::GamepadState& state = g_PadCurrent[pad].gamepad;
    if (direction > 0) return (state.buttons & host::kPadDpadRight) != 0 || state.thumbLeftX > kMenuStickThreshold;
    return (state.buttons & host::kPadDpadLeft) != 0 || state.thumbLeftX < -kMenuStickThreshold;
}

bool IsHeldSideways(int32_t index, bool keyboardAllowed, bool padsAllowed, int direction) {
    if (keyboardAllowed) {
        const uint8_t keyA = direction > 0 ? 'D' : 'A';
        const uint8_t keyB = direction > 0 ? host::kKeyRight : host::kKeyLeft;
        // Each keyboard index answers to its own pair of keys, A/D or the arrows; kMenuAnyDevice
        // answers to both.
        if ((index == kMenuKeyboardA || index == kMenuAnyDevice) && IsKeyHeld(keyA)) return true;
        if ((index == kMenuKeyboardB || index == kMenuAnyDevice) && IsKeyHeld(keyB)) return true;
    }
    if (!padsAllowed) return false;
    if (index == kMenuAnyDevice) {
        for (int32_t pad = 0; pad < host::kPadCount; ++pad) {
            if (IsPadHeldSideways(pad, direction)) return true;
        }
        return false;
    }
    // The range test has to come first, because the index goes straight into g_PadCurrent.
    return IsPad(index) && IsPadHeldSideways(index, direction);
}

}  // namespace

bool IsPadButtonNewlyPressed(int32_t pad, uint16_t buttons) {
    if (!IsPad(pad)) return false;
    // Keeps the bits that are down now and were up before. With current 0b11 and previous 0b01
    // this leaves 0b10, and one matching button in the mask is enough.
    const uint16_t pressed = g_PadCurrent[pad].gamepad.buttons & ~g_PadPrevious[pad].gamepad.buttons;
    return (pressed & buttons) != 0;
}

void UpdateMenuSelection(int32_t pad, UISprite* const* highlights, int32_t& selection, uint32_t count, float scale,
                         bool keyboardAllowed, const float* targetHeights) {
    const int32_t stickY = IsPad(pad) ? g_PadCurrent[pad].gamepad.thumbLeftY : 0;
    // Up is tested first: up and down together move up.
    const bool up = stickY > kMenuStickThreshold || IsPadButtonNewlyPressed(pad, host::kPadDpadUp) ||
                    (keyboardAllowed && (IsKeyNewlyPressed(host::kKeyUp) || IsKeyNewlyPressed('W')));
    const bool down = !up && (stickY < -kMenuStickThreshold || IsPadButtonNewlyPressed(pad, host::kPadDpadDown) ||
                              (keyboardAllowed && (IsKeyNewlyPressed(host::kKeyDown) || IsKeyNewlyPressed('S'))));
    // A stick held up from item 2 moves to 1 and disarms the latch; the following frames do
    // nothing until one without up or down arms it again.
    if (!up && !down) {
        g_MenuStepLatch = 1;
    } else if (g_MenuStepLatch) {
        // At either end the request does nothing and leaves the latch armed: no wrap-around.
        const int32_t last = static_cast<int32_t>(count) - 1;
        if (up && selection > 0) {
            --selection;
            g_MenuStepLatch = 0;
        } else if (down && selection < last) {
            ++selection;
            g_MenuStepLatch = 0;
        }
    }
    AnimateHighlights(highlights, selection, count, scale, targetHeights);
}

bool IsMenuConfirmPressed(int32_t pad, bool keyboardAllowed) {
    if (keyboardAllowed &&
        (IsKeyNewlyPressed(host::kKeyEnter) || IsKeyNewlyPressed('U') || IsKeyNewlyPressed(kKeyNumpad8))) {
        return true;
    }
    if (!IsPad(pad)) return false;
    // Keys and buttons can be asked about repeatedly in a frame with the same answer, but the
    // trigger test below changes its latch, so a second call in that frame no longer sees the
    // pull.
    if (IsPadButtonNewlyPressed(pad, host::kPadStart | host::kPadA | host::kPadX)) return true;
    // One confirmation per pull: the latch stays set until the trigger is released.
    return TakeTriggerPull(g_PadCurrent[pad].gamepad.rightTrigger, g_TriggerLatch[pad]);
}

bool TakeTriggerPull(uint8_t trigger, uint8_t& latch) {
    // A value equal to the threshold still counts as released. Above it, the first call returns
    // true and later ones false until the trigger drops back.
    if (trigger <= kMenuTriggerThreshold) {
        latch = 0;
        return false;
    }
    if (latch != 0) return false;
    latch = 1;
    return true;
}

bool IsMenuRightHeld(int32_t index, bool keyboardAllowed, bool padsAllowed) {
    return IsHeldSideways(index, keyboardAllowed, padsAllowed, +1);
}

bool IsMenuLeftHeld(int32_t index, bool keyboardAllowed, bool padsAllowed) {
    return IsHeldSideways(index, keyboardAllowed, padsAllowed, -1);
}

bool UpdateFrontEndMenu(UISprite* const* highlights, int32_t& selection, uint32_t count, float scale) {
    return UpdateDeviceMenu(0, true, highlights, selection, count, scale);
}

bool UpdateDeviceMenu(int32_t pad, bool keyboardAllowed, UISprite* const* highlights, int32_t& selection,
                      uint32_t count, float scale, const float* targetHeights, MenuPressSound pressSound) {
    // Stepping a copy lets the sound depend on a real change, so a push against either end stays
    // silent. The new selection is stored before the confirmation test, so a step and a
    // confirmation in one frame act on the new item.
    int32_t stepped = selection;
    UpdateMenuSelection(pad, highlights, stepped, count, scale, keyboardAllowed, targetHeights);
    if (stepped != selection) AudioPlaySound("buttonSound", g_SfxVolume);
    selection = stepped;
    if (!IsMenuConfirmPressed(pad, keyboardAllowed)) return false;
    if (pressSound == MenuPressSound::Play) AudioPlaySound("buttonPressedSound", g_SfxVolume);
    return true;
}
