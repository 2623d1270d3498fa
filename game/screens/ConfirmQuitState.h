#pragma once
// The quit confirmation (state 8): "quit to desktop?" with the buttons Yes and No over the menu
// background and the screen gradient; it opens on No. Yes ends the program after this frame
// without a wipe; No covers the screen toward the main menu.

#include <cstdint>

#include "game/menu/ScreenSprites.h"
#include "game/screens/FrontEndScreen.h"

struct ScreenWipe;
struct UISprite;

constexpr uint32_t kConfirmQuitItemCount = 2;
constexpr int32_t kConfirmQuitYes = 0;
constexpr int32_t kConfirmQuitNo = 1;

class ConfirmQuitState : public FrontEndScreen {
public:
    // Loads the pictures: background, gradient, title, underlay, Yes, No.
    void Load() override;
    // Creates the sprites, selects No and reveals the screen.
    void Init() override;
    // Moves the wipe, then steps and confirms the selection.
    void Update() override;
    // Removes the wipe and every sprite Init created.
    void Free() override;

    float scale = kMenuScale;
    UISprite* backgrounds[2] = {};             // the menu background and the screen gradient
    int32_t backgroundTextures[2] = {-1, -1};
    UISprite* title = nullptr;
    int32_t titleTexture = -1;
    int32_t selection = kConfirmQuitNo;
    UISprite* buttons[kConfirmQuitItemCount] = {};
    int32_t buttonTextures[kConfirmQuitItemCount] = {};
    UISprite* highlights[kConfirmQuitItemCount] = {};
    int32_t highlightTextures[kConfirmQuitItemCount] = {};
    ScreenWipe* wipe = nullptr;
    int32_t wipeTexture = -1;  // the wipe panels' picture, loaded by the first Init
};

// Creates the state through the MemoryManager.
GameState* CreateConfirmQuitState();
