#pragma once
// The how-to-play screen (state 4): three full-screen instruction pages leafed through left and
// right (any pad or the keyboard; one page per push, no wrap), the page number, two arrows whose
// highlight shows the held direction, and a Back button that pad 0 or the keyboard confirms.

#include <cstdint>

#include "game/menu/ScreenSprites.h"
#include "game/screens/FrontEndScreen.h"

struct ScreenWipe;
struct UISprite;

constexpr int32_t kHowToPlayPageCount = 3;

class HowToPlayState : public FrontEndScreen {
public:
    // Loads "KitchenFont" and the pictures: background, underlay, Back button, the three pages
    // and the four arrows.
    void Load() override;
    // Creates the sprites on page 1 and reveals the screen.
    void Init() override;
    // Queues the page number, moves the wipe, runs the input step, then turns pages.
    void Update() override;
    // Removes the wipe and every sprite Init created.
    void Free() override;
    // Clears the overlay and unloads "KitchenFont".
    void Unload() override;

    float scale = kMenuScale;
    UISprite* background = nullptr;
    int32_t backgroundTexture = -1;
    int32_t page = 0;                                   // 0 to 2
    UISprite* pages[kHowToPlayPageCount] = {};
    int32_t pageTextures[kHowToPlayPageCount] = {-1, -1, -1};
    UISprite* leftArrow = nullptr;
    UISprite* leftArrowHighlight = nullptr;             // shown while left is held
    UISprite* rightArrow = nullptr;
    UISprite* rightArrowHighlight = nullptr;            // shown while right is held
    int32_t arrowTextures[4] = {-1, -1, -1, -1};        // left, left highlight, right, right highlight
    int32_t selection = 0;                              // always Back
    UISprite* buttons[1] = {};                          // Back
    int32_t buttonTextures[1] = {-1};
    UISprite* highlights[1] = {};
    int32_t highlightTextures[1] = {-1};
    ScreenWipe* wipe = nullptr;
    int32_t wipeTexture = -1;  // the wipe panels' picture, loaded by the first Init

private:
    // Hides the current page, turns one page in `direction` on the first frame of a push (while
    // `arrowHighlight` is still hidden), then shows the current page and the highlight.
    void TurnPage(int32_t direction, UISprite* arrowHighlight);
};

// Creates the state through the MemoryManager.
GameState* CreateHowToPlayState();
