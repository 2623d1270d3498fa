#include "engine/mathphysics/Random.h"

namespace {

// A linear congruential generator; the top 15 of its 31 low bits are the result (the low bits
// of an LCG repeat quickly).
uint32_t g_RandomState = 1;

}  // namespace

int32_t NextRandom() {
    g_RandomState = g_RandomState * 214013u + 2531011u;
    return static_cast<int32_t>((g_RandomState >> 16) & 0x7fffu);
}

void SeedRandom(uint32_t seed) {
    g_RandomState = seed;
}
