#pragma once
// The notice that a game pad is needed (state 10); after its time it leads to the main menu.

#include "game/app/GameState.h"
#include "game/screens/SplashScreen.h"

class ControllerRequiredSplashState : public GameState {
public:
    void Load() override;
    void Init() override;
    void Update() override;
    void Draw() override;
    void Free() override;
    void Unload() override;
    void SetApp(Application* application) override;

    SplashScreen splash;
};

// Creates the state through the MemoryManager.
GameState* CreateControllerRequiredSplashState();
