#pragma once
// Identifiers of the game's screens. The frame loop switches to the state whose id is in
// Application::nextId; -1 and -2 are requests, not states.

#include <cstdint>

using StateId = int32_t;

constexpr StateId kStateQuit = -1;       // ends the frame loop
constexpr StateId kStateRestart = -2;    // restarts the running state (Free, then Init)

constexpr StateId kStateHarlowenSplash = 0;   // the first state of every run
constexpr StateId kStateQuistralSplash = 1;
constexpr StateId kStateLevelGame = 2;        // the match
constexpr StateId kStateMainMenu = 3;
constexpr StateId kStateHowToPlay = 4;
constexpr StateId kStateOptions = 5;
constexpr StateId kStateCredits = 6;
constexpr StateId kStateConfirmQuit = 8;      // there is no id 7
constexpr StateId kStateLoadingGame = 9;
constexpr StateId kStateControllerRequiredSplash = 10;
constexpr StateId kStateLevelSelection = 11;  // match set-up
