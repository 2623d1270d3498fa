/*
 * Runs a vertical menu in which one index ties everything together: an item's button, highlight,
 * position and follow-up screen all share it. Load fetches the textures, Init builds the sprites
 * and the wipe from them, and Update turns a confirmation into a wipe that carries the item's
 * request. The state never changes screens itself; that is left to the wipe's callback.
 */
#include "game/screens/MainMenuGameState.h"

#include "engine/graphics/overlay/UIManager.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"
#include "game/menu/MenuInput.h"

namespace {

constexpr const char* kBackgroundFile = "data/texture/Background/guiMainMenuBG.png";
constexpr const char* kGradientFile = "data/texture/Background/guiScreenGradient.png";
constexpr const char* kTitleFile = "data/texture/MainMenu/guiTitle.tga";
constexpr const char* kUnderlayFile = "data/texture/MainMenu/btnUnderlay.tga";

struct MenuItem {
    const char* buttonFile;
    WipeCallback request;  // the screen a confirmation leads to
};

// The order is the order on screen, top to bottom, and selection indexes it directly.
constexpr MenuItem kItems[kMainMenuItemCount] = {
    {"data/texture/MainMenu/btnStart.tga", RequestState11},
    {"data/texture/MainMenu/btnOptions.tga", RequestState5},
    {"data/texture/MainMenu/btnHowToPlay.tga", RequestState4},
    {"data/texture/MainMenu/btnCredits.tga", RequestState6},
    {"data/texture/MainMenu/btnQuit.tga", RequestState8},
};

constexpr float kButtonX = 0.85f;
// The first button's height fraction, lowered by a step per button.
constexpr float kFirstButtonFraction = 0.3f;
// Five buttons use up the range: the last sits at 0.06, and a sixth would be centred at 0.
constexpr float kButtonFractionStep = 0.06f;

}  // namespace

void MainMenuGameState::Load() {
    UIManager& overlay = ScreenOverlay(application);
    backgroundTextures[0] = overlay.LoadTexture(kBackgroundFile);
    backgroundTextures[1] = overlay.LoadTexture(kGradientFile);
    titleTexture = overlay.LoadTexture(kTitleFile);
    const int32_t underlay = overlay.LoadTexture(kUnderlayFile);
    for (uint32_t i = 0; i < kMainMenuItemCount; ++i) {
        buttonTextures[i] = overlay.LoadTexture(kItems[i].buttonFile);
        // One underlay texture serves all the items; each still gets its own highlight sprite in
        // Init.
        highlightTextures[i] = underlay;
    }
}

void MainMenuGameState::Init() {
    UIManager& overlay = ScreenOverlay(application);
    const float s = scale;
    backgrounds[0] = AddScreenSprite(overlay, backgroundTextures[0], kFullScreenCentre, kScreenSize, kPictureDepth);
    title = AddScreenSprite(overlay, titleTexture, glm::vec3(0.8f, 0.225f, 0.0f), glm::vec2(s * 7.1875f, s * 1.5f),
                            kPictureDepth);
    // Lowered in single precision: the centres are 0.16875, 0.135, 0.10125, 0.0675 and 0.03375.
    float fraction = kFirstButtonFraction;
    for (uint32_t i = 0; i < kMainMenuItemCount; ++i) {
        const glm::vec3 centre(kButtonX, fraction * kScreenSize.y, 0.0f);
        AddMenuButton(overlay, buttonTextures[i], highlightTextures[i], centre, s, buttons[i], highlights[i]);
        fraction -= kButtonFractionStep;
    }
    // Start is selected again on each Init, whatever was chosen before.
    selection = 0;
    wipe = CreateScreenWipe(application, wipeTexture);
}

void MainMenuGameState::Update() {
    wipe->Update();
    // The wipe has already moved this frame, so one started here takes its first step in the next
    // Update.
    if (UpdateFrontEndMenu(highlights, selection, kMainMenuItemCount, scale)) wipe->Start(kItems[selection].request);
}

void MainMenuGameState::Free() {
    UIManager& overlay = ScreenOverlay(application);
    FreeScreenWipe(wipe);
    RemoveScreenSprites(overlay, backgrounds, 2);
    RemoveScreenSprite(overlay, title);
    RemoveScreenSprites(overlay, buttons, kMainMenuItemCount);
    RemoveScreenSprites(overlay, highlights, kMainMenuItemCount);
}

GameState* CreateMainMenuGameState() {
    return NewObject<MainMenuGameState>();
}
