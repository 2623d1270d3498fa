/*
 * Pops a killer's icon up large on the victim's panel and shrinks it to a lasting mark. Create
 * makes a grid of hidden sprites, one per panel and killer; Show reveals one and records it as the
 * panel's active icon. Update then shrinks the active icons until they reach the minimum size,
 * when the panel goes idle and the icon stays visible. Only one icon per panel shrinks at a time,
 * and HideAll returns the whole grid to its starting state.
 */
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
// Both sizes have this ratio of height to width (0.375 * 0.4 = 0.15), so the two sides reach their
// minimum together: 0.1875 at 0.5 per second and 0.075 at 0.2 per second both take 0.375 seconds.
constexpr float kHeightFactor = 0.4f;
constexpr float kShrinkPerSecond = 0.5f;  // of the width
constexpr float kIconDepth = -0.1f;

bool IsPanel(int32_t index) { return index >= 0 && index < kKillPanelCount; }

// The size lives only in the transform's diagonal, so the icons must never be rotated.
glm::vec2 SizeOf(const UISprite& icon) { return {icon.transform[0][0], icon.transform[1][1]}; }

// The icon keeps its centre (its transform has no rotation).
void Resize(UISprite& icon, glm::vec2 size) {
    icon.transform[0][0] = size.x;
    icon.transform[1][1] = size.y;
}

}  // namespace

// This drops the sprite pointers without removing the sprites from the overlay, so it belongs
// before Create and not between runs.
void KillIndicator::Reset() { *this = KillIndicator{}; }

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
        for (int32_t killer = 0; killer < kKillPanelCount; ++killer) {
            // A restart finds the icons in place; adding more would leave the old ones on the
            // overlay with no pointer to them.
            if (icons[panel][killer] != nullptr) continue;
            UISprite* icon = overlay.AddSprite(iconTextures[killer]);
            icon->transform = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(panelCentres[panel], 0.0f)),
                                         glm::vec3(startSize, 1.0f));
            icon->depth = kIconDepth;
            icons[panel][killer] = icon;
        }
    }
    // The icons outlive a restart: a new run starts with none shown.
    HideAll();
}

void KillIndicator::Update() {
    for (int32_t panel = 0; panel < kKillPanelCount; ++panel) {
        // The idle value 4 lies just outside the panel range, so this one test filters out idle
        // panels.
        if (!IsPanel(active[panel])) continue;
        UISprite* icon = icons[panel][active[panel]];
        if (icon == nullptr) {
            active[panel] = kKillPanelIdle;
            continue;
        }
        glm::vec2 size = SizeOf(*icon);
        size.x -= kShrinkPerSecond * g_DeltaTime;
        size.y -= kShrinkPerSecond * heightFactor * g_DeltaTime;
        // Setting both sides to the minimum stops a long frame from overshooting: a width of 0.2
        // less a 0.1 second step would be 0.15, and becomes 0.1875.
        if (size.x < minimumSize.x || size.y < minimumSize.y) {
            size = minimumSize;
            active[panel] = kKillPanelIdle;
        }
        Resize(*icon, size);
    }
}

void KillIndicator::HideAll() {
    for (int32_t panel = 0; panel < kKillPanelCount; ++panel) {
        active[panel] = kKillPanelIdle;
        for (UISprite* icon : icons[panel]) {
            if (icon == nullptr) continue;
            icon->visible = 0;
            // This uses startSize, which is why Create assigns the sizes before it calls HideAll.
            Resize(*icon, startSize);
        }
    }
}

void KillIndicator::Show(int32_t victim, int32_t killer) {
    if (!IsPanel(victim) || !IsPanel(killer) || icons[victim][killer] == nullptr) return;
    // An icon still shrinking on this panel settles at its small size under the new one.
    const int32_t shrinking = active[victim];
    // A repeated kill by the same killer is left out here: the icon simply starts again at full
    // size below.
    if (IsPanel(shrinking) && shrinking != killer && icons[victim][shrinking] != nullptr) {
        Resize(*icons[victim][shrinking], minimumSize);
    }
    active[victim] = killer;
    Resize(*icons[victim][killer], startSize);
    icons[victim][killer]->visible = 1;
}
