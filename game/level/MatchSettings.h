#pragma once
// The match's values that the floors below the match read and write: the round and preparation
// times (the level file sets them, the ghosts read the round time) and the power-up pacing (the
// level file sets the limit, a pickup restarts the delay and the count). The match runs its timers
// and its power-up manager on them.

#include <cstdint>

// The values a run starts with (the level file and the set-up screen then set them).
constexpr float kDefaultRoundTime = 0.0f;
constexpr float kDefaultPrepTime = 3.0f;

// The round time of a run (from the set-up screen's g_RoundTimeSetting) and the level's
// preparation time (its file's prepTime), in seconds.
extern float g_RoundTime;
extern float g_PrepTime;

// The power-up manager's values that the level file and the pickups write.
struct PowerUpPacing {
    float delay = 0.0f;     // seconds until the next attempt
    int32_t count = 0;      // pickups placed since the last pickup or loop end
    int32_t maxNumber = 0;  // the level's limit; 0 (never place) without one
};

// The next delay: 8, 9 or 10 seconds.
float NextPowerUpDelay();

// The running match's power-up manager (a member of the match state); null while no match runs.
extern PowerUpPacing* g_PowerUpManager;
