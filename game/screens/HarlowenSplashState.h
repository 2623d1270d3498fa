#pragma once
// The institute's splash picture (state 0), the first screen of every run; after its time it leads
// to the second splash. Its Load also registers the interface sounds that the whole run plays by
// name, takes the volumes from the settings and starts the menu music.

#include "game/app/GameState.h"
#include "game/screens/SplashScreen.h"

class HarlowenSplashState : public GameState {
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
GameState* CreateHarlowenSplashState();
