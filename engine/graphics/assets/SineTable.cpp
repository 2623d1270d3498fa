#include "engine/graphics/assets/SineTable.h"

#include <cmath>

const SineTable g_SineTable;

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

SineTable::SineTable() {
    for (int i = 0; i < kSineTableSize; ++i) {
        entries[i] = std::sin(static_cast<float>(i) * kPi / 1440.0f);
    }
}

int SineTable::IndexOf(float radians) {
    const float scaled = radians / kPi * 0.5f * static_cast<float>(kSineTableSize) + 0.5f;
    if (!std::isfinite(scaled)) return 0;
    // fmod is exact, so wrapping before the truncation keeps the integer in range for any angle
    // and gives the same index as truncating first.
    int index = static_cast<int>(std::fmod(scaled, static_cast<float>(kSineTableSize)));
    if (index < 0) index += kSineTableSize;
    return index;
}

float SineTable::Sin(float radians) const { return entries[IndexOf(radians)]; }

float SineTable::Cos(float radians) const { return entries[(IndexOf(radians) + 720) % kSineTableSize]; }
