/*
 * Lets the player leaf through instruction pages and go back to the menu. Load stores texture ids,
 * and Init creates a sprite for each page at once, so turning a page only switches `visible`
 * flags. Update first draws the page number and runs the wipe and the Back button, then hands left
 * or right pushes to TurnPage. The arrow highlights are both what the player sees and the record
 * that a push has already been handled.
 */
#include "game/screens/HowToPlayState.h"

#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"
#include "game/menu/MenuInput.h"

namespace {

constexpr const char* kFontName = "KitchenFont";
constexpr const char* kBackgroundFile = "data/texture/Background/guiMainMenuBG.png";
constexpr const char* kUnderlayFile = "data/texture/MainMenu/btnUnderlay.tga";
constexpr const char* kBackFile = "data/texture/MainMenu/btnBack.tga";
constexpr const char* kPageFiles[kHowToPlayPageCount] = {
    "data/texture/Background/HowToPlay/guiHowToPlay1.png",
    "data/texture/Background/HowToPlay/guiHowToPlay2.png",
    "data/texture/Background/HowToPlay/guiHowToPlay3.png",
};
// The order matters: Init picks these by fixed index, 0 and 1 for the left arrow and its
// highlight, 2 and 3 for the right.
constexpr const char* kArrowFiles[4] = {
    "data/texture/Setup/guiArrowL_s.tga",
    "data/texture/Setup/guiArrowL2_s.tga",
    "data/texture/Setup/guiArrowR_s.tga",
    "data/texture/Setup/guiArrowR2_s.tga",
};

constexpr glm::vec3 kLeftArrowCentre{0.875f, 0.05625f, 0.0f};
constexpr glm::vec3 kRightArrowCentre{0.95f, 0.05625f, 0.0f};
constexpr glm::vec3 kBackCentre{0.7f, 0.05625f, 0.0f};
constexpr glm::vec2 kPageNumberPosition{0.888f, 0.048375f};
constexpr float kPageNumberSize = 1.5f;
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void HowToPlayState::Load() {
    UIManager& overlay = ScreenOverlay(application);
    LoadGameFont(overlay, kTextFontFile, kFontName);
    backgroundTexture = overlay.LoadTexture(kBackgroundFile);
    highlightTextures[0] = overlay.LoadTexture(kUnderlayFile);
    buttonTextures[0] = overlay.LoadTexture(kBackFile);
    for (int32_t i = 0; i < kHowToPlayPageCount; ++i) pageTextures[i] = overlay.LoadTexture(kPageFiles[i]);
    // Loaded here rather than at every Init, so that a restart does not load them again.
    for (int32_t i = 0; i < 4; ++i) arrowTextures[i] = overlay.LoadTexture(kArrowFiles[i]);
}

void HowToPlayState::Init() {
    UIManager& overlay = ScreenOverlay(application);
    const float s = scale;
    selection = 0;
    page = 0;
    background = AddScreenSprite(overlay, backgroundTexture, kFullScreenCentre, kScreenSize, kPictureDepth);
    for (int32_t i = 0; i < kHowToPlayPageCount; ++i) {
        pages[i] = AddScreenSprite(overlay, pageTextures[i], kFullScreenCentre, kScreenSize, kPictureDepth);
        // Only the page matching `page` starts visible, so `page` has to be reset before this
        // loop.
        pages[i]->visible = i == page ? 1 : 0;
    }
    const glm::vec2 arrowSize(s * 0.703125f, s * 0.703125f);
    leftArrow = AddScreenSprite(overlay, arrowTextures[0], kLeftArrowCentre, arrowSize, kPictureDepth);
    leftArrowHighlight = AddScreenSprite(overlay, arrowTextures[1], kLeftArrowCentre, arrowSize, kPictureDepth);
    rightArrow = AddScreenSprite(overlay, arrowTextures[2], kRightArrowCentre, arrowSize, kPictureDepth);
    rightArrowHighlight = AddScreenSprite(overlay, arrowTextures[3], kRightArrowCentre, arrowSize, kPictureDepth);
    AddMenuButton(overlay, buttonTextures[0], highlightTextures[0], kBackCentre, s, buttons[0], highlights[0]);
    wipe = CreateScreenWipe(application, wipeTexture);
}

void HowToPlayState::Update() {
    char pageText[32];
    // `page` counts from 0 and the text from 1, so page 0 reads "Pg 1".
    FormatText32(pageText, "Pg %d", page + 1);
    ScreenOverlay(application)
        .QueueText(kFontName, pageText, kPageNumberPosition, kPictureDepth, kWhite, kPageNumberSize, kAlignLeft);

    wipe->Update();
    if (UpdateFrontEndMenu(highlights, selection, 1, scale)) wipe->Start(RequestState3);

    // Any pad and the keyboard turn pages; right is tested first.
    if (IsMenuRightHeld(kMenuAnyDevice, true, true)) {
        TurnPage(+1, rightArrowHighlight);
    } else if (IsMenuLeftHeld(kMenuAnyDevice, true, true)) {
        TurnPage(-1, leftArrowHighlight);
    } else {
        // Hiding the highlights also re-arms paging, since TurnPage takes a hidden highlight as
        // the start of a new push.
        leftArrowHighlight->visible = 0;
        rightArrowHighlight->visible = 0;
    }
}

void HowToPlayState::TurnPage(int32_t direction, UISprite* arrowHighlight) {
    // Hidden before `page` can change, since afterwards the old index is gone. If the turn is
    // refused, the same page is shown again below.
    pages[page]->visible = 0;
    const int32_t next = page + direction;
    // A highlight that is already visible means the push was handled on an earlier frame. The
    // range check stops at both ends: on page 2 a right push gives 3, so page 2 stays, though the
    // arrow still lights up.
    if (!arrowHighlight->visible && next >= 0 && next < kHowToPlayPageCount) page = next;
    pages[page]->visible = 1;
    arrowHighlight->visible = 1;
}

void HowToPlayState::Free() {
    UIManager& overlay = ScreenOverlay(application);
    FreeScreenWipe(wipe);
    RemoveScreenSprite(overlay, background);
    RemoveScreenSprites(overlay, pages, kHowToPlayPageCount);
    RemoveScreenSprite(overlay, leftArrow);
    RemoveScreenSprite(overlay, leftArrowHighlight);
    RemoveScreenSprite(overlay, rightArrow);
    RemoveScreenSprite(overlay, rightArrowHighlight);
    RemoveScreenSprites(overlay, buttons, 1);
    RemoveScreenSprites(overlay, highlights, 1);
}

// Replaces the base version instead of calling it, because the font that Load requested has to be
// released as well.
void HowToPlayState::Unload() {
    UIManager& overlay = ScreenOverlay(application);
    overlay.Clear();
    overlay.UnloadFont(kFontName);
}

GameState* CreateHowToPlayState() {
    return NewObject<HowToPlayState>();
}
