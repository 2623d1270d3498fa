/*
 * Holds the element records of the game-over screen and drives their sprites in the overlay. Build
 * comes first, as it stores the application through which later calls reach the overlay. Reset
 * then gives each record its sprite and layer, which Navigate relies on when it passes the
 * underlays' sprites on as highlights. Free takes away the sprites but keeps the records, so
 * another Reset may follow; after Unload a new Build is needed.
 */
#include "game/match/GameOverMenu.h"

#include "engine/memory/MemoryManager.h"
#include "game/menu/MenuElement.h"
#include "game/menu/MenuInput.h"
#include "game/menu/ScreenSprites.h"

namespace {

// Above the gradient lie the HUD's game-over texts (1.01), then the underlays and the buttons;
// the victory picture and the prompt lie at the pictures' depth.
constexpr float kGameOverGradientDepth = 1.0f;
constexpr float kGameOverUnderlayDepth = 1.1f;
constexpr float kGameOverButtonDepth = 1.2f;

// The array index is the item number: 0 is Rematch at y 0.4, 1 Match Setup at 0.32, 2 Main Menu at
// 0.24. Reordering one table means reordering the other and the constants in the header.
constexpr const char* kButtons[kGameOverItemCount] = {"Game Over/btnRematch.png", "Game Over/btnMatchSetup.png",
                                                      "Game Over/btnMainMenu.png"};
constexpr float kButtonY[kGameOverItemCount] = {0.4f, 0.32f, 0.24f};

}  // namespace

void GameOverMenu::Build(Application& app) {
    application = &app;
    MenuElementBuilder add(ScreenOverlay(application), elements, "data/texture/");
    gradient = add.Add("Background/guiScreenGradient.png", 0.5f, 0.5f, 1280, 720, false);
    for (int32_t i = 0; i < kGameOverItemCount; ++i) {
        buttons[i] = add.Add(kButtons[i], 0.5f, kButtonY[i], 345, 40, false);
        underlays[i] = add.Add("MainMenu/btnUnderlay.tga", 0.5f, kButtonY[i], 345, 40, false);
    }
    victory = add.Add("Game Over/txtVictoryGoesTo.png", 0.5f, 0.85f, 1280, 720, false);
    prompt = add.Add("Game Over/txtFireToContinue.png", 0.5f, 0.3f, 472, 170, false);
}

void GameOverMenu::Reset() {
    UIManager& overlay = ScreenOverlay(application);
    BuildMenuElementSprite(overlay, *gradient, kMenuScale, kGameOverGradientDepth);
    for (int32_t i = 0; i < kGameOverItemCount; ++i) {
        BuildMenuElementSprite(overlay, *buttons[i], kMenuScale, kGameOverButtonDepth);
        BuildMenuElementSprite(overlay, *underlays[i], kMenuScale, kGameOverUnderlayDepth);
    }
    BuildMenuElementSprite(overlay, *victory, kMenuScale, kPictureDepth);
    BuildMenuElementSprite(overlay, *prompt, kMenuScale, kPictureDepth);
}

void GameOverMenu::ShowVictory(bool shown) {
    SetMenuElementShown(victory, shown);
    SetMenuElementShown(prompt, shown);
}

void GameOverMenu::Show(bool shown) {
    SetMenuElementShown(gradient, shown);
    for (int32_t i = 0; i < kGameOverItemCount; ++i) {
        SetMenuElementShown(buttons[i], shown);
        SetMenuElementShown(underlays[i], shown);
    }
}

int32_t GameOverMenu::Navigate() {
    UISprite* highlights[kGameOverItemCount];
    // Collected anew on each call, because Free and Reset replace the sprites between runs.
    for (int32_t i = 0; i < kGameOverItemCount; ++i) highlights[i] = underlays[i]->sprite;
    return UpdateFrontEndMenu(highlights, selection, kGameOverItemCount, kMenuScale) ? selection : kGameOverNoChoice;
}

void GameOverMenu::Free() {
    UIManager& overlay = ScreenOverlay(application);
    for (MenuElement* element : elements) RemoveMenuElementSprite(overlay, *element);
}

void GameOverMenu::Unload() {
    for (MenuElement*& element : elements) DeleteObject(element);
    elements.clear();
    // These pointers refer to records owned by the list just emptied and would dangle if they were
    // kept.
    gradient = victory = prompt = nullptr;
    for (int32_t i = 0; i < kGameOverItemCount; ++i) buttons[i] = underlays[i] = nullptr;
}
