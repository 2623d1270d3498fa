/*
 * Fits a 16:9 rectangle into a client area by comparing aspect ratios, keeping the limiting side
 * whole, deriving the other and centring it.
 */
#include "engine/graphics/Letterbox.h"

namespace {

constexpr float kAspect = 16.0f / 9.0f;

int32_t HalfSpare(int32_t spare, LetterboxRounding rounding) {
    if (rounding == LetterboxRounding::Truncate) return spare / 2;
    return static_cast<int32_t>(static_cast<float>(spare) * 0.5f + 0.5f);
}

}  // namespace

Viewport ComputeLetterbox(int32_t width, int32_t height, LetterboxRounding rounding) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Viewport result;
    if (w / h > kAspect) {
        // Wider than 16:9: bars left and right.
        result.height = height;
        // For 1600x720 the width is 1280, which leaves 320 spare and x = 160.
        result.width = static_cast<int32_t>(h * kAspect + 0.5f);
        result.x = HalfSpare(width - result.width, rounding);
    } else {
        // Narrower or exactly 16:9: bars above and below (none when exact).
        result.width = width;
        // For 1280x800 the height is 720 and y is 40, while x keeps its default 0.
        result.height = static_cast<int32_t>(w * 9.0f / 16.0f + 0.5f);
        result.y = HalfSpare(height - result.height, rounding);
    }
    return result;
}
