/*
 * Asks the player to confirm leaving the program. Load fetches the textures and keeps their ids,
 * Init builds sprites from them and sets the starting choice, and Update feeds the input into
 * `selection` and acts on a confirmation. Free takes down what Init built but leaves the texture
 * ids alone, so Init can run again without another Load.
 */
#include "game/screens/ConfirmQuitState.h"

#include "engine/graphics/overlay/UIManager.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"
#include "game/menu/MenuInput.h"

namespace {

constexpr const char* kBackgroundFile = "data/texture/Background/guiMainMenuBG.png";
constexpr const char* kGradientFile = "data/texture/Background/guiScreenGradient.png";
constexpr const char* kTitleFile = "data/texture/ConfirmQuit/guiQuitToDesktop.tga";
constexpr const char* kUnderlayFile = "data/texture/MainMenu/btnUnderlay.tga";
constexpr const char* kButtonFiles[kConfirmQuitItemCount] = {"data/texture/ConfirmQuit/btnYes.png",
                                                              "data/texture/ConfirmQuit/btnNo.png"};
// Indexed like kButtonFiles by kConfirmQuitYes (0) and kConfirmQuitNo (1). Reordering one table
// without the other would put a button's picture in the wrong place.
constexpr float kButtonY[kConfirmQuitItemCount] = {0.241875f, 0.196875f};

}  // namespace

void ConfirmQuitState::Load() {
    UIManager& overlay = ScreenOverlay(application);
    backgroundTextures[0] = overlay.LoadTexture(kBackgroundFile);
    backgroundTextures[1] = overlay.LoadTexture(kGradientFile);
    titleTexture = overlay.LoadTexture(kTitleFile);
    // Both items use the same highlight picture, so it is loaded once and its id is stored for
    // each of them.
    const int32_t underlay = overlay.LoadTexture(kUnderlayFile);
    for (uint32_t i = 0; i < kConfirmQuitItemCount; ++i) {
        buttonTextures[i] = overlay.LoadTexture(kButtonFiles[i]);
        highlightTextures[i] = underlay;
    }
}

void ConfirmQuitState::Init() {
    UIManager& overlay = ScreenOverlay(application);
    const float s = scale;
    backgrounds[0] = AddScreenSprite(overlay, backgroundTextures[0], kFullScreenCentre, kScreenSize, kPictureDepth);
    backgrounds[1] = AddScreenSprite(overlay, backgroundTextures[1], glm::vec3(0.5f, 0.28125f, 0.0f), kScreenSize,
                                     kPictureDepth);
    title = AddScreenSprite(overlay, titleTexture, glm::vec3(0.5f, 0.3375f, 0.0f), glm::vec2(s * 7.375f, s * 2.65625f),
                            kPictureDepth);
    const glm::vec2 size = s * kMenuHighlightSize;  // both Yes and No are underlay-sized
    for (uint32_t i = 0; i < kConfirmQuitItemCount; ++i) {
        const glm::vec3 centre(0.5f, kButtonY[i], 0.0f);
        // The button and its highlight share centre and size; only the depth keeps them apart.
        buttons[i] = AddScreenSprite(overlay, buttonTextures[i], centre, size, kButtonDepth);
        highlights[i] = AddScreenSprite(overlay, highlightTextures[i], centre, size, kHighlightDepth);
    }
    // Set on each Init, because the object may still hold the choice from an earlier visit.
    selection = kConfirmQuitNo;
    wipe = CreateScreenWipe(application, wipeTexture);
}

void ConfirmQuitState::Update() {
    // Comes before the early return below, so the wipe also moves on frames without a
    // confirmation.
    wipe->Update();
    if (!UpdateFrontEndMenu(highlights, selection, kConfirmQuitItemCount, scale)) return;
    if (selection == kConfirmQuitYes) {
        application->nextId = kStateQuit;  // at once, without a wipe
    } else {
        wipe->Start(RequestState3);
    }
}

void ConfirmQuitState::Free() {
    UIManager& overlay = ScreenOverlay(application);
    FreeScreenWipe(wipe);
    RemoveScreenSprites(overlay, backgrounds, 2);
    RemoveScreenSprite(overlay, title);
    RemoveScreenSprites(overlay, buttons, kConfirmQuitItemCount);
    RemoveScreenSprites(overlay, highlights, kConfirmQuitItemCount);
}

GameState* CreateConfirmQuitState() {
    return NewObject<ConfirmQuitState>();
}
