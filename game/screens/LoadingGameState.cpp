/*
 * Shows one full-screen picture and moves straight on to the match. Load stores the texture index
 * that Init needs for the sprite, and Free takes the sprite away again.
 */
#include "game/screens/LoadingGameState.h"

#include "engine/graphics/overlay/UIManager.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/menu/ScreenSprites.h"

namespace {

constexpr const char* kPictureFile = "data/texture/Background/guiLoading.png";

}  // namespace

void LoadingGameState::Load() {
    pictureTexture = ScreenOverlay(application).LoadTexture(kPictureFile);
}

void LoadingGameState::Init() {
    picture = AddScreenSprite(ScreenOverlay(application), pictureTexture, kFullScreenCentre, kScreenSize,
                              kPictureDepth);
}

void LoadingGameState::Update() {
    // Set without any condition or wait, so the first call already makes the request.
    application->nextId = kStateLevelGame;
}

void LoadingGameState::Free() {
    RemoveScreenSprite(ScreenOverlay(application), picture);
}

GameState* CreateLoadingGameState() {
    return NewObject<LoadingGameState>();
}
