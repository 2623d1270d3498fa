#pragma once
// The match's pause menu: six pages operated by the device that paused the match.
//   0 main:    Resume, Options, How To, Credits, Restart, Quit
//   1 options: SFX, BGM and Fullscreen (sliders and check boxes), Back
//   2 how to:  three pictures turned by left and right, Back
//   3 credits: Back
//   4 restart confirmation, 5 quit confirmation: Yes, No
// The element records live from Load (Build) to Unload; their sprites are built hidden by every
// Init (Reset) and removed by every Free. Page selections survive pauses and restarts.
//
// The device is a pad 0-3, or kMenuNoPad for the keyboard (a keyboard or focus-loss pause): only
// that device navigates. The volume rows are operated through VolumeControls, as on the options
// screen.

#include <cstdint>
#include <vector>

#include "game/menu/VolumeControls.h"

class Application;
struct MenuElement;

constexpr int32_t kPauseMainPage = 0;
constexpr int32_t kPauseOptionsPage = 1;
constexpr int32_t kPauseHowToPage = 2;
constexpr int32_t kPauseCreditsPage = 3;
constexpr int32_t kPauseRestartPage = 4;
constexpr int32_t kPauseQuitPage = 5;
constexpr int32_t kPausePageCount = 6;
constexpr int32_t kHowToPictureCount = 3;

// Items of the main page, in selection order.
constexpr int32_t kPauseResume = 0;
// Items of the options page.
constexpr int32_t kPauseSfx = 0;
constexpr int32_t kPauseBgm = 1;
constexpr int32_t kPauseFullscreen = 2;
constexpr int32_t kPauseOptionsBack = 3;
// Items of the confirmations.
constexpr int32_t kPauseYes = 0;

// What a paused frame's confirmation asks of the match.
enum class PauseChoice { None, Resume, Restart, Quit };

struct PauseMenuPage {
    std::vector<MenuElement*> items;      // one per selectable item, in item order
    std::vector<MenuElement*> underlays;  // the highlight behind each item
    std::vector<MenuElement*> elements;   // everything the page shows, in creation order
    int32_t selection = 0;
};

class PauseMenu {
public:
    // Creates every page's elements (loading their pictures) for the application's overlay.
    void Build(Application& app);
    // Init: the volumes shown taken from g_SfxVolume and g_BgmVolume, the how-to page back at its
    // first picture, every sprite built hidden, the slider fills placed.
    void Reset();
    // One paused frame on the page shown: its texts and its own input, then the navigation.
    PauseChoice Update(int32_t pad);
    // Free: stores the volumes into Application::sfx and music and removes every sprite.
    void Free();
    // Unload: releases every element record.
    void Unload();

    // Shows page `index` (hiding the one shown): on the options page each check mark only when
    // its setting is on; on the how-to page only its first picture, from page 1 again.
    void ShowPage(int32_t index);
    void HideAll();

    // Mute or restore a volume row; flip the window between full screen and windowed.
    void ToggleSfx();
    void ToggleBgm();
    void ToggleFullscreen();

    int32_t page = kPauseMainPage;
    PauseMenuPage pages[kPausePageCount];
    int32_t howToPage = 0;                       // the how-to picture shown, 0 to 2
    MenuElement* arrowLeftLit = nullptr;         // the how-to page's highlighted arrows; shown while held
    MenuElement* arrowRightLit = nullptr;
    MenuElement* howToPictures[kHowToPictureCount] = {};
    VolumeRow sfxValues;                         // the effect volume shown (current) and restored (saved)
    VolumeRow bgmValues;                         // the same for the music
    MenuElement* checkMarks[3] = {};             // SFX, BGM, Fullscreen
    MenuElement* sliderBackgrounds[2] = {};      // SFX, BGM
    MenuElement* sliderFills[2] = {};
    float optionsTargetHeights[4] = {};          // the options page's highlight heights, overlay units

private:
    void SetPageShown(int32_t index, bool shown);
    void QueueDeviceName(int32_t pad);
    void TurnHowToPages(int32_t pad);
    void AdjustVolume(int32_t pad);
    void ToggleRow(int32_t row, VolumeRow& values, float& volume);
    void PlaceSliderFill(int32_t row, float fraction);
    PauseChoice Navigate(int32_t pad);

    Application* application = nullptr;
};
