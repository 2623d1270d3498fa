/*
 * Steps a pausable clock without clamping, so a countdown can fall below zero.
 */
#include "game/match/MatchTimer.h"

void MatchTimer::Advance(float deltaSeconds) {
    if (paused) return;
    seconds += countsDown ? -deltaSeconds : deltaSeconds;
}

void MatchTimer::Start(float startSeconds, bool down) {
    seconds = startSeconds;
    countsDown = down ? 1 : 0;
    // To hold the new time, set paused after Start.
    paused = 0;
}

float g_RoundTime = kDefaultRoundTime;
float g_PrepTime = kDefaultPrepTime;
