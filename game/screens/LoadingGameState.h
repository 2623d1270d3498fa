#pragma once
// The loading screen (state 9): a full-screen loading picture for one frame; its first Update
// requests the match, whose loading then runs while that last drawn frame stays on screen.
// It shows no wipe.

#include <cstdint>

#include "game/screens/FrontEndScreen.h"

struct UISprite;

class LoadingGameState : public FrontEndScreen {
public:
    // Loads the loading picture.
    void Load() override;
    // Creates the picture's sprite.
    void Init() override;
    // Requests the match.
    void Update() override;
    // Removes the picture.
    void Free() override;

    UISprite* picture = nullptr;
    int32_t pictureTexture = -1;
};

// Creates the state through the MemoryManager.
GameState* CreateLoadingGameState();
