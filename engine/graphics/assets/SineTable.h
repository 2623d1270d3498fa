#pragma once
// The sine table that quaternion interpolation reads its sines and cosines from: 2880 entries,
// eight per degree over one full turn. g_SineTable is filled during static initialisation,
// before any game code runs, and only read afterwards.

#include <array>

constexpr int kSineTableSize = 2880;

class SineTable {
public:
    // Fills entry i with sin(i x pi / 1440), computed in single precision.
    SineTable();

    // sin and cos of an angle in radians, through the nearest entry: index = trunc(x / pi x 0.5 x
    // 2880 + 0.5) wrapped into the table; cos reads the entry a quarter turn (720) further on.
    // A non-finite angle reads entry 0.
    float Sin(float radians) const;
    float Cos(float radians) const;

    std::array<float, kSineTableSize> entries{};

private:
    static int IndexOf(float radians);
};

extern const SineTable g_SineTable;
