/*
 * Checks that ShortenForMessage returns a value of up to kMessageValueBytes bytes unchanged, and
 * cuts a longer one and appends its full byte count.
 */
#include "engine/platform/MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageTextTest, LongValuesAreCutAndSayHowLongTheyWere) {
    struct Case {
        std::string value;
        std::string shown;
    };
    const std::string fits(kMessageValueBytes, 'a');
    // A two-byte character across the limit is left out whole.
    const std::string accented = std::string(kMessageValueBytes - 1, 'b') + "\xc3\xa9" + "tail";
    // The accented value is kMessageValueBytes + 5 bytes long: its two-byte character would end
    // one byte past the limit, so kMessageValueBytes - 1 bytes are shown.
    const Case cases[] = {
        {"", ""},
        {"short", "short"},
        {fits, fits},
        {fits + "z", fits + "... (" + std::to_string(kMessageValueBytes + 1) + " bytes)"},
        {accented, std::string(kMessageValueBytes - 1, 'b') + "... (" + std::to_string(accented.size()) + " bytes)"},
        {std::string(10u << 20, 'x'), std::string(kMessageValueBytes, 'x') + "... (10485760 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortenForMessage(c.value), c.shown) << c.value.size();
}

}  // namespace
