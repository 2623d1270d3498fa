/*
 * Shows the credits picture over the menu background until the player confirms Back. Load stores
 * the texture ids, Init creates sprites from them, Update runs the wipe and the one-item menu, and
 * Free removes the sprites while the ids stay for the next Init.
 */
#include "game/screens/CreditsState.h"

#include "engine/graphics/overlay/UIManager.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"
#include "game/menu/MenuInput.h"

namespace {

constexpr const char* kBackgroundFile = "data/texture/Background/guiMainMenuBG.png";
constexpr const char* kCreditsFile = "data/texture/Background/guiCredits.png";
constexpr const char* kUnderlayFile = "data/texture/MainMenu/btnUnderlay.tga";
constexpr const char* kBackFile = "data/texture/MainMenu/btnBack.tga";
constexpr glm::vec3 kBackCentre{0.85f, 0.05625f, 0.0f};

}  // namespace

void CreditsState::Load() {
    UIManager& overlay = ScreenOverlay(application);
    backgroundTexture = overlay.LoadTexture(kBackgroundFile);
    creditsTexture = overlay.LoadTexture(kCreditsFile);
    highlightTextures[0] = overlay.LoadTexture(kUnderlayFile);
    buttonTextures[0] = overlay.LoadTexture(kBackFile);
}

void CreditsState::Init() {
    UIManager& overlay = ScreenOverlay(application);
    const float s = scale;
    selection = 0;
    background = AddScreenSprite(overlay, backgroundTexture, kFullScreenCentre, kScreenSize, kPictureDepth);
    credits = AddScreenSprite(overlay, creditsTexture, kFullScreenCentre, kScreenSize, kPictureDepth);
    // Fills both `buttons[0]` and `highlights[0]`, so Free has to remove both.
    AddMenuButton(overlay, buttonTextures[0], highlightTextures[0], kBackCentre, s, buttons[0], highlights[0]);
    wipe = CreateScreenWipe(application, wipeTexture);
}

void CreditsState::Update() {
    wipe->Update();
    // With a single item there is no need to look at `selection`: a confirmation can only mean
    // Back.
    if (UpdateFrontEndMenu(highlights, selection, 1, scale)) wipe->Start(RequestState3);
}

void CreditsState::Free() {
    UIManager& overlay = ScreenOverlay(application);
    FreeScreenWipe(wipe);
    RemoveScreenSprite(overlay, background);
    RemoveScreenSprite(overlay, credits);
    // Back is kept in one-element arrays so that the array helpers for longer menus serve here
    // too, with a count of 1.
    RemoveScreenSprites(overlay, buttons, 1);
    RemoveScreenSprites(overlay, highlights, 1);
}

GameState* CreateCreditsState() {
    return NewObject<CreditsState>();
}
