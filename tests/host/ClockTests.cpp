/*
 * Checks that an installed fake clock supplies both the counter and its frequency, read live
 * through the pointer, and that installing null brings the real counter back.
 */
#include "host/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FakeReplacesTheCounterUntilRemoved) {
    const uint64_t before = host::ReadCounter();
    EXPECT_GT(host::ReadCounterFrequency(), 1000000u);

    host::FakeClock fake;
    fake.counter = 5;
    fake.frequency = 10;
    host::InstallFakeClock(&fake);
    EXPECT_EQ(host::ReadCounter(), 5u);
    fake.counter = 8;
    EXPECT_EQ(host::ReadCounter(), 8u);
    EXPECT_EQ(host::ReadCounterFrequency(), 10u);

    host::InstallFakeClock(nullptr);
    EXPECT_GE(host::ReadCounter(), before);
    EXPECT_GT(host::ReadCounterFrequency(), 1000000u);
}

}  // namespace
