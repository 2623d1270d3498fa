#include "host/HostWindow.h"
#include "host/KeyCodes.h"
#include "host/Messages.h"
#include "tests/support/Xdotool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <thread>
#include <vector>

namespace {

// Takes messages of the given types for up to five seconds, until `count` have come.
std::vector<host::Message> TakeMessages(std::initializer_list<host::MessageType> types, size_t count) {
    std::vector<host::Message> taken;
    host::Message message;
    for (int attempt = 0; attempt < 500 && taken.size() < count; ++attempt) {
        while (host::PeekMessage(&message)) {
            for (host::MessageType type : types) {
                if (message.type == type) taken.push_back(message);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return taken;
}

// Real key presses from outside the process (xdotool under the X server) arrive as key messages.
TEST(KeyEvents, KeysFromTheXServerBecomeKeyMessages) {
    host::HostWindow* window = host::CreateHostWindow("Keys", 0, 0, 64, 64, false, 0);
    ASSERT_NE(window, nullptr);
    host::ShowHostWindow(window);
    host::ClearMessages();
    ASSERT_TRUE(RunXdotool("xdotool search --sync --name '^Keys$' key --window %1 --delay 20 a Return KP_8 2>/dev/null"));

    const std::vector<host::Message> keys =
        TakeMessages({host::MessageType::KeyDown, host::MessageType::KeyUp}, 6);
    const std::vector<std::pair<host::MessageType, uint64_t>> expected = {
        {host::MessageType::KeyDown, 'A'}, {host::MessageType::KeyUp, 'A'},
        {host::MessageType::KeyDown, host::kKeyEnter}, {host::MessageType::KeyUp, host::kKeyEnter},
        {host::MessageType::KeyDown, host::kKeyNumpad0 + 8}, {host::MessageType::KeyUp, host::kKeyNumpad0 + 8},
    };
    ASSERT_EQ(keys.size(), expected.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].type, expected[i].first) << i;
        EXPECT_EQ(keys[i].wParam, expected[i].second) << i;
    }
    host::DestroyHostWindow(window);
}

}  // namespace
