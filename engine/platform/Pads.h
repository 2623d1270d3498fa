#pragma once
// The four game pads, polled once per frame into this frame's and the previous frame's states,
// which the game reads directly (a press: a bit set in g_PadCurrent and clear in g_PadPrevious).
// Absent pads are probed again every kPadProbeInterval polls. The game drives the vibration
// itself through host::SetPadVibration.

#include "host/Pads.h"

#include <cstdint>

using PadState = host::PadState;

constexpr int32_t kPadProbeInterval = 200;

extern PadState g_PadCurrent[host::kPadCount];   // this frame's state of pads 0-3
extern PadState g_PadPrevious[host::kPadCount];  // the state of the frame before
extern bool g_PadConnected[host::kPadCount];     // pad present
extern int32_t g_PadProbeCountdown;              // polls left until absent pads are probed

// Clears both states, probes the four pads once and starts the probe countdown.
void InitPads();
// Once per frame: a present pad's new state becomes current (the old one previous); a pad that
// does not answer is marked absent and keeps both states; absent pads are probed when the
// countdown has run out (a pad found then is read from the next poll on).
void PollPads();
