#pragma once
// A timer of the match: the preparation countdown, the loop's round time and the time-out (the
// round timer), and the last-player-standing countdown (the victory timer). The match advances it
// once per played frame by the frame time.

#include <cstdint>

// Below this a timer has run out (the float epsilon).
constexpr float kTimerRunOut = 1.1920929e-07f;

struct MatchTimer {
    float seconds = 0.0f;
    uint8_t paused = 1;      // a paused timer keeps its seconds
    uint8_t countsDown = 0;  // 1: seconds fall by the frame time, 0: they rise

    // Moves the seconds by `deltaSeconds` in the timer's direction, unless paused.
    void Advance(float deltaSeconds);
    // Sets the seconds and the direction and lets the timer run.
    void Start(float startSeconds, bool down);
    bool HasRunOut() const { return seconds < kTimerRunOut; }
};

// The values a run starts with (the level file and the set-up screen then set them).
constexpr float kDefaultRoundTime = 0.0f;
constexpr float kDefaultPrepTime = 3.0f;

// The round time of a run (from the set-up screen's g_RoundTimeSetting) and the level's
// preparation time (its file's prepTime), in seconds.
extern float g_RoundTime;
extern float g_PrepTime;
