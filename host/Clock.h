#pragma once
// The high-resolution counter the frame loop measures frames with. Tests install a fake.

#include <cstdint>

namespace host {

uint64_t ReadCounter();
uint64_t ReadCounterFrequency();

// A test seam: when set, ReadCounter and ReadCounterFrequency return the fake's values.
struct FakeClock {
    uint64_t counter = 0;
    uint64_t frequency = 1000000;
};
void InstallFakeClock(FakeClock* clock);  // null restores the real counter

}  // namespace host
