#include "game/match/PowerUpManager.h"

PowerUpManager* g_PowerUpManager = nullptr;

float NextPowerUpDelay() { return 8.0f; }
PowerUpManager::PowerUpManager() : spawnPowerUp(nullptr) {}
void PowerUpManager::CollectSpawners() {}
void PowerUpManager::Update() {}
