#pragma once
// The input globals the screens read, cleared and advanced by hand in the screen tests.

#include <cstring>

#include "engine/mathphysics/FrameTime.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/menu/MenuInput.h"

namespace screentest {

// Nothing held or pressed now or in the frame before, both menu latches as at start, no frame time.
inline void ResetMenuInput() {
    std::memset(g_Keys, 0, sizeof g_Keys);
    std::memset(g_PrevKeys, 0, sizeof g_PrevKeys);
    g_MouseButtons = 0;
    for (int pad = 0; pad < host::kPadCount; ++pad) {
        g_PadCurrent[pad] = PadState();
        g_PadPrevious[pad] = PadState();
        g_TriggerLatch[pad] = 0;
    }
    g_MenuStepLatch = 1;
    g_DeltaTime = 0.0f;
}

// The end of a frame: this frame's keys and pads become the previous frame's.
inline void EndInputFrame() {
    std::memcpy(g_PrevKeys, g_Keys, sizeof g_Keys);
    for (int pad = 0; pad < host::kPadCount; ++pad) g_PadPrevious[pad] = g_PadCurrent[pad];
}

}  // namespace screentest
