#pragma once
// What the three splash screens share: one full-screen picture shown for 2.0 s, then a wipe to
// the next screen; a skip input goes to the main menu instead. The first request wins, so a skip
// during the cover changes nothing.

#include <cstdint>

#include "game/app/ScreenWipe.h"

class Application;
struct UISprite;

constexpr float kSplashSeconds = 2.0f;

struct SplashScreen {
    Application* application = nullptr;  // set by the state's SetApp
    UISprite* picture = nullptr;          // the full-screen picture; none outside Init..Free
    int32_t pictureTexture = -1;          // overlay texture of the picture
    float timer = 0.0f;                   // seconds since Init
    ScreenWipe* wipe = nullptr;           // this screen's transition; none after Free
    int32_t wipeTexture = -1;             // the wipe panels' picture, loaded by the first Init

    // Loads the picture's texture.
    void Load(const char* pictureFile);
    // Resets the timer, shows the picture and reveals the screen.
    void Init();
    // Counts the time and moves the wipe; after 2.0 s covers toward `timeUp`, before that a skip
    // input covers toward the main menu.
    void Update(WipeCallback timeUp);
    // Removes the picture and the wipe.
    void Free();
    // Clears the overlay (every sprite and texture).
    void Unload();
};

// A skip: the left or right mouse button down; Escape, Enter or Space newly pressed; A or Start
// newly pressed on any pad.
bool IsSplashSkipPressed();
