#pragma once
// What the front-end screens share: SetApp keeps the application, Draw does nothing (the overlay
// draws their sprites), and Unload clears the overlay (every sprite and texture).

#include "game/app/GameState.h"

class FrontEndScreen : public GameState {
public:
    void Draw() override {}
    void Unload() override;
    void SetApp(Application* app) override { application = app; }

    Application* application = nullptr;
};
