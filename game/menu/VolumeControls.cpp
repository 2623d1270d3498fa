/*
 * Turns held keys and pad input into volume changes and keeps each row's whole percents in step
 * with the exact volume. VolumeChange picks at most one change per frame, AdjustVolumeRow applies
 * it, and the caller then redraws the slider with PlaceSliderFill. The caller owns both the row
 * and the volume, and must store what ToggleVolumeRow returns.
 */
#include "game/menu/VolumeControls.h"

#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/menu/MenuInput.h"
#include "host/KeyCodes.h"

namespace {

constexpr float kLabelSize = 1.5f;
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool IsKeyHeld(uint8_t key) {
    return g_Keys[key] != 0;
}

// The change this frame's input asks for, when an input applies.
std::optional<float> VolumeChange(int32_t pad, bool keyboardAllowed) {
    if (keyboardAllowed) {
        // Right is tested first, so holding both directions raises the volume.
        if (IsKeyHeld(host::kKeyRight) || IsKeyHeld('D')) return g_DeltaTime;
        if (IsKeyHeld(host::kKeyLeft) || IsKeyHeld('A')) return -g_DeltaTime;
    }
    // Must precede the g_PadCurrent read below, which uses pad as an index.
    if (pad < 0 || pad >= host::kPadCount) return std::nullopt;
    if (IsPadButtonNewlyPressed(pad, host::kPadDpadRight)) return kVolumePadStep;
    if (IsPadButtonNewlyPressed(pad, host::kPadDpadLeft)) return -kVolumePadStep;
    const int32_t stickX = g_PadCurrent[pad].gamepad.thumbLeftX;
    // The push is not proportional: any tilt past the threshold crosses the whole range in one
    // second.
    if (stickX > kMenuStickThreshold) return g_DeltaTime;
    if (stickX < -kMenuStickThreshold) return -g_DeltaTime;
    return std::nullopt;
}

}  // namespace

int32_t VolumePercent(float volume) {
    // The cast truncates, so the added half does the rounding: 0.347 gives 35.2, then 35.
    return static_cast<int32_t>(volume * 100.0f + 0.5f);
}

VolumeRow MakeVolumeRow(float volume) {
    const int32_t percent = VolumePercent(volume);
    return VolumeRow{percent, percent};
}

float VolumeRowFraction(const VolumeRow& row) {
    return static_cast<float>(row.current) / 100.0f;
}

float ToggleVolumeRow(VolumeRow& row) {
    if (row.current == 0) {
        row.current = row.saved;
    } else {
        row.saved = row.current;
        row.current = 0;
    }
    return VolumeRowFraction(row);
}

bool AdjustVolumeRow(VolumeRow& row, float& volume, int32_t pad, bool keyboardAllowed) {
    const std::optional<float> change = VolumeChange(pad, keyboardAllowed);
    if (!change) return false;
    // The sum stays unrounded because a short frame adds less than half a percent: 0.004 a frame
    // would vanish if the volume were rounded each time.
    volume += *change;
    if (volume >= 1.0f) volume = 1.0f;
    if (volume < 0.0f) volume = 0.0f;
    // Overwriting saved too means that adjusting a muted row drops the value the mute had kept.
    row.current = row.saved = VolumePercent(volume);
    return true;
}

bool ToggleFullscreenSetting(Application& application) {
    application.ToggleFullscreen();
    // Read back from the window after the switch, so the stored flag follows the window's own
    // state.
    application.fullscreen = application.window.fullscreen ? 1 : 0;
    return application.window.fullscreen;
}

void PlaceSliderFill(UISprite& fill, const UISprite& background, glm::vec3 fillCentre, glm::vec2 fillSize,
                     float fraction) {
    const float width = fillSize.x * fraction;
    fill.transform = glm::scale(glm::translate(glm::mat4(1.0f), fillCentre), glm::vec3(width, fillSize.y, 1.0f));
    // Column 3 holds the centre and [0][0] the width. With a background 0.2 wide centred at 0.5,
    // the left edge is 0.4; a half-full 0.2 fill is 0.1 wide and centred at 0.45.
    const float backgroundLeft = background.transform[3][0] - background.transform[0][0] * 0.5f;
    fill.transform[3][0] = backgroundLeft + width * 0.5f;
}

void QueueVolumeLabels(UIManager& overlay, const char* fontName, float depth, const VolumeRow& sfx,
                       const VolumeRow& bgm) {
    auto queue = [&](const char* text, glm::vec2 position) {
        overlay.QueueText(fontName, text, position, depth, kWhite, kLabelSize, kAlignLeft);
    };
    queue("SFX", glm::vec2(0.43f, 0.405f));
    queue("BGM", glm::vec2(0.43f, 0.34875f));
    queue("Fullscreen", glm::vec2(0.43f, 0.275625f));
    char value[32];
    FormatText32(value, "%d", sfx.current);
    queue(value, glm::vec2(0.55f, 0.405f));
    FormatText32(value, "%d", bgm.current);
    queue(value, glm::vec2(0.55f, 0.34875f));
}
