/*
 * Runs the life cycle of the match set-up screen. Load creates the element records, Init resets
 * the players and builds sprites on those records, and Free removes the sprites again. Unload
 * destroys the records, so it has to come after Free, which still walks them.
 */
#include "game/screens/LevelSelectionState.h"

#include <cstring>

#include "engine/graphics/overlay/UIManager.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/menu/MenuElement.h"

namespace {

constexpr const char* kFontName = "KitchenFont";

}  // namespace

LevelSelectionState::LevelSelectionState() = default;

void LevelSelectionState::Load() {
    LoadGameFont(ScreenOverlay(application), kTextFontFile, kFontName);
    LoadElements();
}

void LevelSelectionState::Init() {
    ResetPlayers();
    BuildSprites();
    // Slots count from 1 here. Everything is hidden first, so that the prompt is the only panel
    // element left showing.
    for (int32_t slot = 1; slot <= kSetupSlotCount; ++slot) {
        HidePanelElements(slot, kAllPanelElements);
        ShowPanelElements(slot, kPanelPrompt);
    }
    wipe = CreateScreenWipe(application, wipeTexture);
}

void LevelSelectionState::ResetPlayers() {
    // Every visit starts with nobody joined and the tutorial selected; the rules and the level
    // file keep their values.
    for (int32_t& controller : g_SlotController) controller = kControllerFree;
    layoutASlot = 0;
    layoutBSlot = 0;
    phase = 0;
    layoutAJoined = 0;
    layoutBJoined = 0;
    // Only a starting value: JoinPlayer replaces it when the first player joins.
    lead = kControllerKeyboardA;
    focus = kSetupNoRow;
    std::memset(backLatches, 0, sizeof backLatches);
    confirmLatch = 0;
    g_JoinedControllers.clear();
    g_SelectedLevel = 0;
    g_NumPlayers = 0;
    std::memset(padJoined, 0, sizeof padJoined);
}

void LevelSelectionState::Update() {
    wipe->Update();
    QueueTexts();
    UpdateInput();
    AnimateFocus();
}

void LevelSelectionState::Free() {
    UIManager& overlay = ScreenOverlay(application);
    FreeScreenWipe(wipe);
    for (MenuElement* element : elements) RemoveMenuElementSprite(overlay, *element);
}

void LevelSelectionState::Unload() {
    UIManager& overlay = ScreenOverlay(application);
    overlay.UnloadFont(kFontName);
    // Deletes the records themselves; the list is cleared right after so that no dangling pointers
    // stay in it.
    for (MenuElement*& element : elements) DeleteObject(element);
    elements.clear();
    FrontEndScreen::Unload();
}

GameState* CreateLevelSelectionState() {
    return NewObject<LevelSelectionState>();
}
