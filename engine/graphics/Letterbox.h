#pragma once
// The 16:9 rectangle the finished 1280x720 picture is shown in, inside the window's client area.

#include <cstdint>

struct Viewport {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// How half the spare width or height is taken: start-up truncates (spare / 2), a resize rounds
// (spare x 0.5 + 0.5, truncated), so a one-pixel spare gives 0 at start-up and 1 after a resize.
enum class LetterboxRounding { Truncate, Round };

// The largest 16:9 rectangle centred in a client area of width x height (both above 0).
Viewport ComputeLetterbox(int32_t width, int32_t height, LetterboxRounding rounding);
