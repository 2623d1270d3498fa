#pragma once
// The main menu (state 3), the hub of the front end: a title and five stacked buttons (Start,
// Options, How to play, Credits, Quit) over the menu background, driven by pad 0 and the
// keyboard. A confirmed item covers the screen toward its screen.

#include <cstdint>

#include "game/menu/ScreenSprites.h"
#include "game/screens/FrontEndScreen.h"

struct ScreenWipe;
struct UISprite;

constexpr uint32_t kMainMenuItemCount = 5;

class MainMenuGameState : public FrontEndScreen {
public:
    // Loads the pictures: background, gradient, title, underlay, then the buttons in item order.
    void Load() override;
    // Creates the sprites, selects Start and reveals the screen.
    void Init() override;
    // Moves the wipe, then steps and confirms the selection.
    void Update() override;
    // Removes the wipe and every sprite Init created.
    void Free() override;

    float scale = kMenuScale;
    UISprite* backgrounds[2] = {};           // the menu background; the second stays empty here
    int32_t backgroundTextures[2] = {-1, -1};  // the menu background and the screen gradient (not shown)
    UISprite* title = nullptr;
    int32_t titleTexture = -1;
    int32_t selection = 0;                   // the selected item
    UISprite* buttons[kMainMenuItemCount] = {};
    int32_t buttonTextures[kMainMenuItemCount] = {};
    UISprite* highlights[kMainMenuItemCount] = {};  // the underlay behind each button
    int32_t highlightTextures[kMainMenuItemCount] = {};
    ScreenWipe* wipe = nullptr;
    int32_t wipeTexture = -1;  // the wipe panels' picture, loaded by the first Init
};

// Creates the state through the MemoryManager.
GameState* CreateMainMenuGameState();
