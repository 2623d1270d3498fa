#pragma once
// The game's one random-number generator: 15-bit results (0 to kRandomMax), the same sequence for
// the same seed on every platform. Engine and game code draw from it instead of the C library's
// rand(), whose range differs between platforms (glibc gives 31 bits).

#include <cstdint>

constexpr int32_t kRandomMax = 32767;

// The next number of the sequence, 0 to kRandomMax.
int32_t NextRandom();
// Restarts the sequence; a program that never seeds runs as if seeded with 1.
void SeedRandom(uint32_t seed);
