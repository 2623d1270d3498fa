/*
 * Hands each state call to one SplashScreen member and adds only what sets this splash apart, its
 * picture path and the request for state 10.
 */
#include "game/screens/QuistralSplashState.h"

#include "engine/memory/MemoryManager.h"
#include "game/app/StateRegistry.h"

namespace {

constexpr const char* kPictureFile = "data/texture/Background/QuistralSplash.tga";

}  // namespace

void QuistralSplashState::Load() {
    splash.Load(kPictureFile);
}

void QuistralSplashState::Init() {
    splash.Init();
}

void QuistralSplashState::Update() {
    splash.Update(RequestState10);
}

void QuistralSplashState::Draw() {}

void QuistralSplashState::Free() {
    splash.Free();
}

void QuistralSplashState::Unload() {
    splash.Unload();
}

void QuistralSplashState::SetApp(Application* application) {
    // Kept only inside the splash member; this class holds no pointer of its own.
    splash.application = application;
}

GameState* CreateQuistralSplashState() {
    return NewObject<QuistralSplashState>();
}
