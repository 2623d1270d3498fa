#pragma once
// The splash screens: one full-screen picture shown for 2.0 s, then a wipe to the next screen; a
// skip input goes to the main menu instead. The first request wins, so a skip during the cover
// changes nothing. Each splash is a SplashScreen with its picture and next screen as data:
//   HarlowenSplashState (state 0, the first screen of every run): leads to the second splash;
//     its Load also registers the interface sounds the whole run plays by name, takes the
//     volumes from the settings and starts the menu music.
//   QuistralSplashState (state 1): leads to the controller notice.
//   ControllerRequiredSplashState (state 10): leads to the main menu.

#include <cstdint>

#include "game/app/ScreenWipe.h"
#include "game/screens/FrontEndScreen.h"

struct UISprite;

constexpr float kSplashSeconds = 2.0f;

// What tells one splash from another.
struct SplashDesc {
    const char* pictureFile = nullptr;
    WipeCallback timeUp = nullptr;             // the request once the picture's time is up
    void (*load)(Application&) = nullptr;      // a further Load step; null for none
};

class SplashScreen : public FrontEndScreen {
public:
    explicit SplashScreen(const SplashDesc& splash) : desc(splash) {}

    // Loads the picture's texture, then runs the further Load step.
    void Load() override;
    // Resets the timer, shows the picture and reveals the screen.
    void Init() override;
    // Counts the time and moves the wipe; after 2.0 s covers toward desc.timeUp, before that a
    // skip input covers toward the main menu.
    void Update() override;
    // Removes the picture and the wipe.
    void Free() override;

    SplashDesc desc;
    UISprite* picture = nullptr;  // the full-screen picture; none outside Init..Free
    int32_t pictureTexture = -1;  // overlay texture of the picture
    float timer = 0.0f;           // seconds since Init
    ScreenWipe* wipe = nullptr;   // this screen's transition; none after Free
    int32_t wipeTexture = -1;     // the wipe panels' picture, loaded by the first Init
};

// A skip: the left or right mouse button down; Escape, Enter or Space newly pressed; A or Start
// newly pressed on any pad.
bool IsSplashSkipPressed();

// Create the three splash states through the MemoryManager.
GameState* CreateHarlowenSplashState();
GameState* CreateQuistralSplashState();
GameState* CreateControllerRequiredSplashState();
