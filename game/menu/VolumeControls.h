#pragma once
// The volume and full-screen settings as the options screen and the pause menu's options page
// operate them; both call these, so the two behave alike.
//
// A volume row keeps the value shown (whole percent) and the value that switching a mute off
// restores. A screen, for each of its two rows (effects: g_SfxVolume, music: g_BgmVolume):
//   Init:          row = MakeVolumeRow(volume); the check mark shown when row.current > 0; the
//                  slider fill placed with PlaceSliderFill at the unrounded volume.
//   confirmation:  volume = ToggleVolumeRow(row); flip the check mark; place the fill at volume.
//   every frame, on the selected row:
//                  if (AdjustVolumeRow(row, volume, pad, keyboardAllowed)) place the fill at
//                  VolumeRowFraction(row) and show the check mark.
//   Free:          Application::sfx / music = VolumeRowFraction(row).
// The full-screen row calls ToggleFullscreenSetting and shows its check mark by the result.
// QueueVolumeLabels queues the row names and the two values.

#include <cstdint>

#include <glm/glm.hpp>

class Application;
class UIManager;
struct UISprite;

constexpr int32_t kVolumePercentMax = 100;
// A d-pad press moves a volume by one percent; keys and sticks move it by the frame time.
constexpr float kVolumePadStep = 0.01f;

struct VolumeRow {
    int32_t saved = kVolumePercentMax;    // restored when the mute is switched off
    int32_t current = kVolumePercentMax;  // shown and stored, 0 to 100
};

// The whole percent of a volume 0..1, rounded half up.
int32_t VolumePercent(float volume);
// A row whose saved and current values are the volume's percent.
VolumeRow MakeVolumeRow(float volume);
// The current value as a volume 0..1 (divided in floating point).
float VolumeRowFraction(const VolumeRow& row);
// Mutes the row (keeping its value to restore) or restores it; returns the new volume.
float ToggleVolumeRow(VolumeRow& row);
// Applies this frame's volume input, the first that applies: (keyboard allowed) Right arrow or D
// held raises, Left arrow or A held lowers by the frame time; on pad `pad` (0-3, else none) a
// d-pad right or left press by 0.01, else the left stick beyond +-13107 by the frame time. The
// volume stays within 0..1 and keeps its exact value; both row values become its percent.
// Returns whether an input applied.
bool AdjustVolumeRow(VolumeRow& row, float& volume, int32_t pad, bool keyboardAllowed);
// Switches the window between full screen and windowed, stores the window's flag into
// Application::fullscreen and returns it.
bool ToggleFullscreenSetting(Application& application);
// Places a slider fill of full size `fillSize` (overlay units) at `fraction` of its width with its
// left edge on the background's left edge, at the fill's centre height and z.
void PlaceSliderFill(UISprite& fill, const UISprite& background, glm::vec3 fillCentre, glm::vec2 fillSize,
                     float fraction);
// "SFX", "BGM" and "Fullscreen" beside the three check boxes and the two values beside the
// sliders, white, size 1.5, left-aligned, in `fontName` at `depth`.
void QueueVolumeLabels(UIManager& overlay, const char* fontName, float depth, const VolumeRow& sfx,
                       const VolumeRow& bgm);
