/*
 * Feeds hand-built messages straight to WndProc and checks the global and application state right
 * after the call: the key table, the mouse button byte, the next state, the renderer's client
 * size, and focus with audio mute. One test calls ToggleFullscreen directly instead of sending a
 * message. The state checked is shared, so the order of messages inside a test matters: a later
 * check often relies on what an earlier message left behind.
 */
#include "AppFixture.h"

#include "engine/audio/Audio.h"
#include "game/app/WndProc.h"

using namespace apptest;

namespace {

host::Message MakeMessage(host::MessageType type, uint64_t wParam = 0, int64_t lParam = 0) {
    host::Message message;
    message.type = type;
    message.wParam = wParam;
    message.lParam = lParam;
    return message;
}

TEST_F(AppTest, KeyMessagesSetAndClearKeysWithinTheTable) {
    EXPECT_EQ(WndProc(MakeMessage(host::MessageType::KeyDown, 0x41)), 0);
    EXPECT_EQ(g_Keys[0x41], 1);
    WndProc(MakeMessage(host::MessageType::KeyUp, 0x41));
    EXPECT_EQ(g_Keys[0x41], 0);
    // Codes beyond the table are ignored rather than written past it.
    WndProc(MakeMessage(host::MessageType::KeyDown, 256));
    // As a signed 32-bit number this code would be -1, so it also catches a bounds check made
    // after narrowing.
    WndProc(MakeMessage(host::MessageType::KeyDown, 0xFFFFFFFFull));
    for (uint8_t key : g_Keys) EXPECT_EQ(key, 0);
}

TEST_F(AppTest, MouseMessagesKeepTheLowByteOfTheButtonFlags) {
    WndProc(MakeMessage(host::MessageType::LButtonDown, 0x0301));
    EXPECT_EQ(g_MouseButtons, 0x01);
    // The wheel distance sits in the high word and the buttons in the low word; only 0x10 may
    // reach the byte.
    WndProc(MakeMessage(host::MessageType::MouseWheel, (120ull << 16) | 0x10));
    EXPECT_EQ(g_MouseButtons, 0x10);
    WndProc(MakeMessage(host::MessageType::MouseMove, 0x02));
    EXPECT_EQ(g_MouseButtons, 0x10);
}

TEST_F(AppTest, DestroyRequestsQuit) {
    app->nextId = kStateMainMenu;
    WndProc(MakeMessage(host::MessageType::Destroy));
    EXPECT_EQ(app->nextId, kStateQuit);
}

TEST_F(AppTest, SizeResizesTheRendererOnlyOnceTheApplicationRuns) {
    const int32_t width = app->renderer.clientWidth;
    g_AppRunning = 0;
    // The low 16 bits of lParam carry the width and the next 16 the height.
    WndProc(MakeMessage(host::MessageType::Size, 0, 320 | (180 << 16)));
    EXPECT_EQ(app->renderer.clientWidth, width);
    g_AppRunning = 1;
    WndProc(MakeMessage(host::MessageType::Size, 0, 320 | (180 << 16)));
    EXPECT_EQ(app->renderer.clientWidth, 320);
    EXPECT_EQ(app->renderer.clientHeight, 180);
}

// Focus: mute and unmute in either mode; minimised flags in wParam's high word change nothing.
TEST_F(AppTest, ActivateMutesAndUnmutes) {
    for (bool fullScreen : {false, true}) {
        if ((app->window.fullscreen != 0) != fullScreen) app->ToggleFullscreen();
        WndProc(MakeMessage(host::MessageType::Activate, 0));
        EXPECT_EQ(app->hasFocus, 0);
        EXPECT_TRUE(g_AudioMuted);
        // The low word says active, but the high word is set, so the focus lost one step earlier
        // must stay lost.
        WndProc(MakeMessage(host::MessageType::Activate, 0x00010001));
        EXPECT_EQ(app->hasFocus, 0);
        WndProc(MakeMessage(host::MessageType::Activate, 2));
        EXPECT_EQ(app->hasFocus, 1);
        EXPECT_FALSE(g_AudioMuted);
    }
}

TEST_F(AppTest, ToggleFullscreenFlipsTheWindowButNotTheSetting) {
    const uint8_t setting = app->fullscreen;
    const uint8_t before = app->window.fullscreen;
    app->ToggleFullscreen();
    EXPECT_NE(app->window.fullscreen, before);
    app->ToggleFullscreen();
    EXPECT_EQ(app->window.fullscreen, before);
    EXPECT_EQ(app->fullscreen, setting);
}

}  // namespace
