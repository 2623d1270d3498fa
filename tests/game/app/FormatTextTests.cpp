/*
 * Checks the fixed-size formatters: printf-style arguments are expanded, and 40 characters sent to
 * a 32-byte buffer are cut to 31 plus the terminating zero.
 */
#include "game/app/Application.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

TEST(FormatText, FormatsAndTruncatesToBuffer) {
    char small[32];
    FormatText32(small, "Delta Time : %f", 0.5f);
    EXPECT_STREQ(small, "Delta Time : 0.500000");

    FormatText32(small, "%s", "0123456789012345678901234567890123456789");
    EXPECT_EQ(std::strlen(small), 31u);

    char path[128];
    FormatText128(path, "data/Particle/%s.xml", "EMP");
    EXPECT_STREQ(path, "data/Particle/EMP.xml");
}

}  // namespace
