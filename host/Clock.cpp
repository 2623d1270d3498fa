/*
 * Reads a monotonic nanosecond count, or the installed fake's fields; a counter difference divided
 * by ReadCounterFrequency gives seconds, so 16,000,000 counts over 1,000,000,000 are 0.016 s.
 */
#include "host/Clock.h"

#include <ctime>

namespace host {

namespace {

FakeClock* g_FakeClock = nullptr;

}  // namespace

uint64_t ReadCounter() {
    if (g_FakeClock != nullptr) return g_FakeClock->counter;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ULL + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t ReadCounterFrequency() {
    if (g_FakeClock != nullptr) return g_FakeClock->frequency;
    return 1000000000ULL;
}

void InstallFakeClock(FakeClock* clock) {
    g_FakeClock = clock;
}

}  // namespace host
