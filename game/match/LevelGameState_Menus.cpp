// The pause menu and the game-over screen of the match.

#include "game/match/LevelGameState.h"

void LevelGameState::LoadMenus() {}

void LevelGameState::ResetMenus() {}

void LevelGameState::UpdatePause() {}

void LevelGameState::FreeMenus() {
    pauseState = 1;
}

void LevelGameState::UnloadMenus() {}

void LevelGameState::ShowVictory() {}

void LevelGameState::ShowGameOverMenu() {}

void LevelGameState::NavigateGameOverMenu() {}
