// The match HUD: player panels, timer panel, shield icons, leader and loop marks, the gradient,
// the texts of every frame and the kill indicator.

#include "game/match/KillIndicator.h"
#include "game/match/LevelGameState.h"

void LevelGameState::LoadHudTextures() {}

void LevelGameState::BuildHud() {}

void LevelGameState::DrawHud() {}

void LevelGameState::FreeHud() {}

void LevelGameState::ShowLoopScores() {}

void LevelGameState::ShowGradient() {}

void LevelGameState::HideGradient() {}

void LevelGameState::UpdateLeaderMarkers() {}

void LevelGameState::UpdateShieldIcon(int, bool) {}

void LevelGameState::ShowKill(int victimIndex, int killerIndex) {
    killIndicator->Show(victimIndex, killerIndex);
}

void LevelGameState::HideKills() {
    killIndicator->HideAll();
}
