#pragma once
// The kill indicator of the match HUD: on a kill the killer's colour icon pops up on the victim's
// panel and shrinks to a small mark that stays until the loop ends. One icon per panel and killer,
// made once per visit; textures "data/texture/hudOwnP1.tga" to "hudOwnP4.tga".

#include <cstdint>

#include <glm/vec2.hpp>

class Application;
struct UISprite;

constexpr int32_t kKillPanelCount = 4;
constexpr int32_t kKillPanelIdle = 4;  // active[] of a panel without a shrinking icon

class KillIndicator {
public:
    // Sizes 0, no textures, every panel idle, no icons (Load).
    void Reset();
    // Loads the missing icon textures and makes the missing icons, hidden, centred on the four
    // panel centres at the start size (Init).
    void Create(Application* app, const glm::vec2 (&panelCentres)[kKillPanelCount]);
    // Shrinks the active icons toward the minimum size (every frame, also while paused).
    void Update();
    // Every panel idle, every icon hidden and back at the start size (loop end).
    void HideAll();
    // Pops killer `killer`'s icon on panel `victim`; indexes outside 0-3 do nothing.
    void Show(int32_t victim, int32_t killer);

    int32_t iconTextures[kKillPanelCount] = {-1, -1, -1, -1};
    UISprite* icons[kKillPanelCount][kKillPanelCount] = {};  // icons[panel][killer]
    int32_t active[kKillPanelCount] = {kKillPanelIdle, kKillPanelIdle, kKillPanelIdle, kKillPanelIdle};
    glm::vec2 minimumSize{0.0f};
    glm::vec2 startSize{0.0f};
    float heightFactor = 0.0f;  // the height shrinks at this fraction of the width's speed
    Application* application = nullptr;
};
