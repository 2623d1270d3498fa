/*
 * Defines the match's shared pacing state and draws the random delay.
 */
#include "game/level/MatchSettings.h"

#include "engine/mathphysics/Random.h"

float g_RoundTime = kDefaultRoundTime;
float g_PrepTime = kDefaultPrepTime;

PowerUpPacing* g_PowerUpManager = nullptr;

float NextPowerUpDelay() {
    // A draw of 7 leaves 1, giving 9 seconds.
    return 8.0f + static_cast<float>(NextRandom() % 3);
}
