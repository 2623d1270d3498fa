// The match flow: loops, timers, kills, victory and game over, run by LevelGameState::Update.

#include "game/level/Level.h"
#include "game/match/LevelGameState.h"
#include "host/Pads.h"

PlayerCharacter* LevelGameState::PlayerInSlot(int) const { return nullptr; }

void LevelGameState::UpdateMatch() {}

void LevelGameState::StartLoop() {}

void LevelGameState::NextLoop() {}

void LevelGameState::UpdateCountdownSounds() {}

void DeactivateLoopObjects() {}

void StopAllRumble() {
    for (int pad = 0; pad < host::kPadCount; ++pad) host::SetPadVibration(pad, 0, 0);
}
