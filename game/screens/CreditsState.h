#pragma once
// The credits screen (state 6): one full-screen credits picture and a Back button; a
// confirmation (pad 0 or the keyboard) covers the screen toward the main menu.

#include <cstdint>

#include "game/menu/ScreenSprites.h"
#include "game/screens/FrontEndScreen.h"

struct ScreenWipe;
struct UISprite;

class CreditsState : public FrontEndScreen {
public:
    // Loads the background, the credits picture, the underlay and the Back button.
    void Load() override;
    // Creates the sprites and reveals the screen.
    void Init() override;
    // Moves the wipe, then the input step over the single Back item.
    void Update() override;
    // Removes the wipe and every sprite Init created.
    void Free() override;

    float scale = kMenuScale;
    UISprite* background = nullptr;
    int32_t backgroundTexture = -1;
    UISprite* credits = nullptr;
    int32_t creditsTexture = -1;
    int32_t selection = 0;        // always Back
    UISprite* buttons[1] = {};    // Back
    int32_t buttonTextures[1] = {-1};
    UISprite* highlights[1] = {};
    int32_t highlightTextures[1] = {-1};
    ScreenWipe* wipe = nullptr;
    int32_t wipeTexture = -1;  // the wipe panels' picture, loaded by the first Init
};

// Creates the state through the MemoryManager.
GameState* CreateCreditsState();
