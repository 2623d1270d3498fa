/*
 * Polls the pads into current and previous states. InitPads must run before the first PollPads,
 * which only reads a pad's state while it is marked connected. All absent pads share one probe
 * countdown, which stands still while none is absent.
 */
#include "engine/platform/Pads.h"

PadState g_PadCurrent[host::kPadCount];
PadState g_PadPrevious[host::kPadCount];
bool g_PadConnected[host::kPadCount] = {};
int32_t g_PadProbeCountdown = 0;

void InitPads() {
    for (int pad = 0; pad < host::kPadCount; ++pad) {
        g_PadCurrent[pad] = PadState();
        g_PadPrevious[pad] = PadState();
        PadState discarded;
        g_PadConnected[pad] = host::ReadPad(pad, &discarded);
    }
    g_PadProbeCountdown = kPadProbeInterval;
}

void PollPads() {
    bool anyAbsent = false;
    for (int pad = 0; pad < host::kPadCount; ++pad) {
        PadState state;
        if (g_PadConnected[pad]) {
            if (host::ReadPad(pad, &state)) {
                g_PadPrevious[pad] = g_PadCurrent[pad];
                g_PadCurrent[pad] = state;
            } else {
                // Both states stay as they were, so an unplugged pad reports no new presses.
                g_PadConnected[pad] = false;
            }
            continue;
        }
        anyAbsent = true;
        if (g_PadProbeCountdown == 0 && host::ReadPad(pad, &state)) g_PadConnected[pad] = true;
    }
    if (!anyAbsent) return;
    // Resetting and decrementing in the same poll leaves 199, so while a pad stays absent the
    // probes fall exactly 200 polls apart.
    if (g_PadProbeCountdown == 0) g_PadProbeCountdown = kPadProbeInterval;
    --g_PadProbeCountdown;
}
