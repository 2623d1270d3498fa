#include "game/match/KillIndicator.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/app/Application.h"

namespace {

constexpr const char* kIconFiles[kKillPanelCount] = {"data/texture/hudOwnP1.tga", "data/texture/hudOwnP2.tga",
                                                     "data/texture/hudOwnP3.tga", "data/texture/hudOwnP4.tga"};
constexpr glm::vec2 kMinimumSize{0.1875f, 0.075f};
constexpr glm::vec2 kStartSize{0.375f, 0.15f};
constexpr float kHeightFactor = 0.4f;
constexpr float kShrinkSpeed = 0.5f;  // width per second
constexpr float kIconDepth = -0.1f;

bool IsIndex(int32_t value) { return value >= 0 && value < kKillPanelCount; }

// The sprite's size, keeping its centre.
void SetSize(UISprite& sprite, glm::vec2 size) {
    sprite.transform[0][0] = size.x;
    sprite.transform[1][1] = size.y;
}

glm::vec2 GetSize(const UISprite& sprite) { return {sprite.transform[0][0], sprite.transform[1][1]}; }

}  // namespace

void KillIndicator::Reset() {
    *this = KillIndicator{};
}

void KillIndicator::Create(Application* app, const glm::vec2 (&panelCentres)[kKillPanelCount]) {
    application = app;
    UIManager& overlay = app->renderer.ui;
    for (int32_t killer = 0; killer < kKillPanelCount; ++killer) {
        if (iconTextures[killer] == -1) iconTextures[killer] = overlay.LoadTexture(kIconFiles[killer]);
    }
    heightFactor = kHeightFactor;
    minimumSize = kMinimumSize;
    startSize = kStartSize;
    for (int32_t panel = 0; panel < kKillPanelCount; ++panel) {
        active[panel] = kKillPanelIdle;
        for (int32_t killer = 0; killer < kKillPanelCount; ++killer) {
            if (icons[panel][killer] != nullptr) continue;
            UISprite* icon = overlay.AddSprite(iconTextures[killer]);
            icon->transform = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(panelCentres[panel], 0.0f)),
                                         glm::vec3(startSize, 1.0f));
            icon->depth = kIconDepth;
            icon->visible = 0;
            icons[panel][killer] = icon;
        }
    }
}

void KillIndicator::Update() {
    for (int32_t panel = 0; panel < kKillPanelCount; ++panel) {
        if (!IsIndex(active[panel])) continue;
        UISprite* icon = icons[panel][active[panel]];
        if (icon == nullptr) continue;
        glm::vec2 size = GetSize(*icon);
        size.x -= kShrinkSpeed * g_DeltaTime;
        size.y -= kShrinkSpeed * heightFactor * g_DeltaTime;
        if (size.x < minimumSize.x || size.y < minimumSize.y) {
            size = minimumSize;
            active[panel] = kKillPanelIdle;
        }
        SetSize(*icon, size);
    }
}

void KillIndicator::HideAll() {
    for (int32_t panel = 0; panel < kKillPanelCount; ++panel) {
        active[panel] = kKillPanelIdle;
        for (UISprite* icon : icons[panel]) {
            if (icon == nullptr) continue;
            icon->visible = 0;
            SetSize(*icon, startSize);
        }
    }
}

void KillIndicator::Show(int32_t victim, int32_t killer) {
    if (!IsIndex(victim) || !IsIndex(killer) || icons[victim][killer] == nullptr) return;
    active[victim] = killer;
    SetSize(*icons[victim][killer], startSize);
    icons[victim][killer]->visible = 1;
}
