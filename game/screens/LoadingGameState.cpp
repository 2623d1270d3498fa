#include "game/screens/LoadingGameState.h"

#include "engine/graphics/overlay/UIManager.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/screens/ScreenSprites.h"

namespace {

constexpr const char* kPictureFile = "data/texture/Background/guiLoading.png";

}  // namespace

void LoadingGameState::Load() {
    pictureTexture = ScreenOverlay(application).LoadTexture(kPictureFile);
}

void LoadingGameState::Init() {
    picture = AddScreenSprite(ScreenOverlay(application), pictureTexture, kFullScreenCentre, kScreenSize,
                              kPictureDepth);
    // Never initialised: the record keeps its defaults (texture -1, no panels) and shows nothing.
    wipe = NewObject<ScreenWipe>();
}

void LoadingGameState::Update() {
    application->nextId = kStateLevelGame;
}

void LoadingGameState::Draw() {}

void LoadingGameState::Free() {
    DeleteObject(wipe);
    wipe = nullptr;
    RemoveScreenSprite(ScreenOverlay(application), picture);
}

void LoadingGameState::Unload() {
    ScreenOverlay(application).Clear();
}

void LoadingGameState::SetApp(Application* app) {
    application = app;
}

GameState* CreateLoadingGameState() {
    return NewObject<LoadingGameState>();
}
