/*
 * Forwards the state calls to a SplashScreen member, giving it this notice's picture and
 * RequestState3 as the request for what follows.
 */
#include "game/screens/ControllerRequiredSplashState.h"

#include "engine/memory/MemoryManager.h"
#include "game/app/StateRegistry.h"

namespace {

constexpr const char* kPictureFile = "data/texture/Background/guiControllerRequired.png";

}  // namespace

void ControllerRequiredSplashState::Load() {
    splash.Load(kPictureFile);
}

void ControllerRequiredSplashState::Init() {
    splash.Init();
}

void ControllerRequiredSplashState::Update() {
    splash.Update(RequestState3);
}

void ControllerRequiredSplashState::Draw() {}

void ControllerRequiredSplashState::Free() {
    splash.Free();
}

void ControllerRequiredSplashState::Unload() {
    splash.Unload();
}

void ControllerRequiredSplashState::SetApp(Application* application) {
    // The state has no application pointer of its own; the splash member holds it.
    splash.application = application;
}

GameState* CreateControllerRequiredSplashState() {
    return NewObject<ControllerRequiredSplashState>();
}
