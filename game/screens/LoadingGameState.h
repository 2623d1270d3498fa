#pragma once
// The loading screen (state 9): a full-screen loading picture for one frame; its first Update
// requests the match, whose loading then runs while that last drawn frame stays on screen.
// It shows no wipe.

#include <cstdint>

#include "game/app/GameState.h"

struct UISprite;

class LoadingGameState : public GameState {
public:
    // Loads the loading picture.
    void Load() override;
    // Creates the picture's sprite.
    void Init() override;
    // Requests the match.
    void Update() override;
    void Draw() override;
    // Removes the picture.
    void Free() override;
    // Clears the overlay.
    void Unload() override;
    void SetApp(Application* application) override;

    Application* application = nullptr;
    UISprite* picture = nullptr;
    int32_t pictureTexture = -1;
};

// Creates the state through the MemoryManager.
GameState* CreateLoadingGameState();
