#include "game/match/KillIndicator.h"

void KillIndicator::Reset() {
    *this = KillIndicator{};
}

void KillIndicator::Create(Application* app, const glm::vec2 (&)[kKillPanelCount]) {
    application = app;
}

void KillIndicator::Update() {}

void KillIndicator::HideAll() {
    for (int32_t& panel : active) panel = kKillPanelIdle;
}

void KillIndicator::Show(int32_t victim, int32_t killer) {
    if (victim < 0 || victim >= kKillPanelCount || killer < 0 || killer >= kKillPanelCount) return;
    active[victim] = killer;
}
