#include "game/app/ScreenWipe.h"

#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/app/Application.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

// A panel is as wide as the screen plus 0.359375 beyond each side, and as high as the screen.
constexpr float kPanelWidth = 1.71875f;
constexpr float kPanelHeight = 0.5625f;
constexpr float kScreenMiddleY = 0.28125f;
constexpr float kPanelDepth = 100.0f;  // in front of every other overlay element

UIManager& Overlay(Application* application) {
    return application->renderer.ui;
}

glm::mat4 PanelTransform(float x) {
    glm::mat4 transform = glm::translate(glm::mat4(1.0f), glm::vec3(x, kScreenMiddleY, 0.0f));
    return glm::scale(transform, glm::vec3(kPanelWidth, kPanelHeight, 0.0f));
}

float& PanelX(UISprite* panel) {
    return panel->transform[3][0];
}

float PanelHalfWidth(const UISprite* panel) {
    return panel->transform[0][0] * 0.5f;
}

}  // namespace

void ScreenWipe::Init(Application* application) {
    owner = application;
    revealing = 1;
    covering = 0;
    UIManager& overlay = Overlay(application);
    if (texture == -1) texture = overlay.LoadTexture("data/texture/guiScreenWipeTransition.png");
    if (panelA == nullptr) panelA = overlay.AddSprite(texture);
    if (panelB == nullptr) panelB = overlay.AddSprite(texture);
    panelA->visible = 1;
    panelB->visible = 0;
    // A covers the whole screen; B lies just off the left edge.
    panelA->transform = PanelTransform(0.5f);
    panelB->transform = PanelTransform(0.0f);
    PanelX(panelB) -= PanelHalfWidth(panelB);
    panelA->depth = kPanelDepth;
    panelB->depth = kPanelDepth;
    callback = nullptr;
}

void ScreenWipe::Update() {
    const float step = g_DeltaTime * kWipeSpeed;
    if (revealing) {
        PanelX(panelA) += step;
        // Done once A's left edge has passed the right edge of the screen.
        if (PanelX(panelA) > 1.0f + PanelHalfWidth(panelA)) {
            revealing = 0;
            panelA->visible = 0;
        }
    }
    if (covering) {
        PanelX(panelB) += step;
        if (PanelX(panelB) > 0.5f && callback != nullptr) callback(owner);
    }
}

void ScreenWipe::Start(WipeCallback requestCallback) {
    if (covering) return;  // the first request wins
    callback = requestCallback;
    covering = 1;
    panelB->visible = 1;
}

void ScreenWipe::Release() {
    if (owner != nullptr) {
        UIManager& overlay = Overlay(owner);
        overlay.RemoveSprite(panelA);
        overlay.RemoveSprite(panelB);
    }
    panelA = nullptr;
    panelB = nullptr;
}
