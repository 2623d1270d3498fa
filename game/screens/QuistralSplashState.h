#pragma once
// The second splash picture (state 1); after its time it leads to the controller notice.

#include "game/app/GameState.h"
#include "game/screens/SplashScreen.h"

class QuistralSplashState : public GameState {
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
GameState* CreateQuistralSplashState();
