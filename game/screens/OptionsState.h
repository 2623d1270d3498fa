#pragma once
// The options screen (state 5): a vertical menu of SFX, BGM, Fullscreen and Back driven by pad 0
// and the keyboard. SFX and BGM each have a slider (0 to 100) moved by left and right, and a check
// box that a confirmation mutes or restores; Fullscreen flips the window at once. The effect
// volume applies to the next sound, the music volume every frame; the two reach the settings
// (Application::sfx and music) when the screen is freed, the full-screen choice at each toggle.
// The volume logic is shared with the pause menu (VolumeControls.h).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/menu/ScreenSprites.h"
#include "game/menu/VolumeControls.h"
#include "game/screens/FrontEndScreen.h"
#include "game/screens/OptionsWidget.h"

struct ScreenWipe;
struct UISprite;

constexpr uint32_t kOptionsItemCount = 4;
constexpr int32_t kOptionsSfx = 0;
constexpr int32_t kOptionsBgm = 1;
constexpr int32_t kOptionsFullscreen = 2;
constexpr int32_t kOptionsBack = 3;

class OptionsState : public FrontEndScreen {
public:
    OptionsState() = default;

    // Loads "Font" and the pictures (background, gradient, underlay, Back, title, check box, check
    // mark, slider background, slider fill, item frame, item highlight); makes the row widgets.
    void Load() override;
    // Takes the rows' values from the volumes, creates the sprites, places the sliders and
    // reveals the screen; SFX selected.
    void Init() override;
    // Moves the wipe; the menu input; the volume input; the labels; the music volume.
    void Update() override;
    // Removes the wipe and the sprites; stores the two volumes into the settings.
    void Free() override;
    // Unloads "Font" and clears the overlay.
    void Unload() override;

    // Steps the selection ("buttonSound"); a confirmation toggles the selected row or, on Back,
    // plays "buttonPressedSound" and covers the screen toward the main menu.
    void HandleInput();
    // Mutes or restores the row's volume and flips its check mark.
    void ToggleSfx();
    void ToggleBgm();
    // Flips the window and the check mark; stores the choice into Application::fullscreen.
    void ToggleFullscreen();
    // Keys, pad 0's d-pad and stick move the selected volume (SFX or BGM rows only).
    void AdjustVolume();
    // Sets the row's slider fill to `fraction` of the bar, its left edge on the bar's.
    void PlaceSliderKnob(std::vector<OptionsWidget>& row, float fraction);
    // The row names and the two values in "Font".
    void DrawLabels();

    float scale = kMenuScale;
    UISprite* background = nullptr;
    UISprite* gradient = nullptr;
    int32_t backgroundTextures[2] = {-1, -1};  // the menu background and the screen gradient
    int32_t selection = 0;
    UISprite* buttons[kOptionsItemCount] = {};      // the three item frames and Back
    int32_t buttonTextures[kOptionsItemCount] = {-1, -1, -1, -1};
    UISprite* highlights[kOptionsItemCount] = {};   // behind each item
    int32_t highlightTextures[kOptionsItemCount] = {-1, -1, -1, -1};
    glm::vec3 itemSizes[kOptionsItemCount] = {};    // full sizes; the heights are the highlight targets
    UISprite* title = nullptr;
    int32_t titleTexture = -1;
    std::vector<OptionsWidget> sfxRow;         // check box, check mark, slider background, slider fill
    VolumeRow sfxValues;
    std::vector<OptionsWidget> bgmRow;
    VolumeRow bgmValues;
    std::vector<OptionsWidget> fullscreenRow;  // check box, check mark
    ScreenWipe* wipe = nullptr;
    int32_t wipeTexture = -1;  // the wipe panels' picture, loaded by the first Init

private:
    // Mutes or restores one row: its values, its check mark, the volume and the slider.
    void ToggleRow(std::vector<OptionsWidget>& row, VolumeRow& values, float& volume);
};

// Creates the state through the MemoryManager.
GameState* CreateOptionsState();
