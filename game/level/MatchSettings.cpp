#include "game/level/MatchSettings.h"

#include "engine/mathphysics/Random.h"

float g_RoundTime = 0.0f;
float g_PrepTime = 3.0f;

PowerUpPacing* g_PowerUpManager = nullptr;

float NextPowerUpDelay() {
    return 8.0f + static_cast<float>(NextRandom() % 3);
}
