#include "host/HostWindow.h"
#include "host/KeyCodes.h"
#include "host/Messages.h"
#include "tests/support/Xdotool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using KeyMessage = std::pair<host::MessageType, uint64_t>;

// Takes the key messages that come within two seconds, until `count` have come.
std::vector<KeyMessage> TakeKeyMessages(size_t count) {
    std::vector<KeyMessage> taken;
    host::Message message;
    for (int attempt = 0; attempt < 200 && taken.size() < count; ++attempt) {
        while (host::PeekMessage(&message)) {
            if (message.type == host::MessageType::KeyDown || message.type == host::MessageType::KeyUp) {
                taken.emplace_back(message.type, message.wParam);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return taken;
}

// Real key presses from outside the process (xdotool under the X server) arrive as key messages.
// NOTE: the X server is shared with the other tests, whose windows come and go and take the
// focus; a key that the server hands elsewhere in that moment is lost, so the keys are sent
// again (up to five times) until one whole sequence arrives.
TEST(KeyEvents, KeysFromTheXServerBecomeKeyMessages) {
    host::HostWindow* window = host::CreateHostWindow("Keys", 0, 0, 64, 64, false, 0);
    ASSERT_NE(window, nullptr);
    host::ShowHostWindow(window);
    const std::vector<KeyMessage> expected = {
        {host::MessageType::KeyDown, 'A'}, {host::MessageType::KeyUp, 'A'},
        {host::MessageType::KeyDown, host::kKeyEnter}, {host::MessageType::KeyUp, host::kKeyEnter},
        {host::MessageType::KeyDown, host::kKeyNumpad0 + 8}, {host::MessageType::KeyUp, host::kKeyNumpad0 + 8},
    };
    std::vector<KeyMessage> keys;
    for (int attempt = 0; attempt < 5 && keys != expected; ++attempt) {
        host::ClearMessages();
        ASSERT_TRUE(RunXdotool("xdotool search --sync --name '^Keys$' key --window %1 --delay 20 a Return KP_8 2>/dev/null"));
        keys = TakeKeyMessages(expected.size());
    }
    EXPECT_EQ(keys, expected);
    host::DestroyHostWindow(window);
}

}  // namespace
