/*
 * Tests where a window is put on the screen and how its client area follows the windowed and full
 * screen modes. PlaceWindow is plain arithmetic and is checked from a table against a 1920 x 1080
 * screen. The fixture's tests use a real host window: SetUp registers a procedure that copies
 * messages into g_Received, and Create and FitToClient are then judged by the window's fields, the
 * measured client size and the recorded messages.
 */
#include "engine/platform/Window.h"

#include "host/HostWindow.h"
#include "host/Messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

struct PlacementCase {
    int x, y, width, height;
    bool fullscreen;
    int expectedX, expectedY;
};

TEST(Window, PlacementOnAFullHdScreen) {
    // For a windowed request x ends between -8 and 1920 - width, and y between -18 and 1080 -
    // height + 18, so 900 with height 720 gives 378. When the window is larger than the screen the
    // lower limit wins: 2560 wide would allow at most -640, yet x becomes -8.
    const PlacementCase cases[] = {
        {5000, 0, 1280, 720, false, 640, 0},      // past the right edge: pulled back
        {-100, 0, 1280, 720, false, -8, 0},       // left of the screen: at most 8 pixels off
        {0, 900, 1280, 720, false, 0, 378},       // past the bottom: 18 pixels short of it
        {0, -100, 1280, 720, false, 0, -18},      // above the screen
        {640, 360, 1280, 720, false, 640, 360},   // exactly fits
        {5000, 5000, 800, 600, true, 0, 0},       // full screen ignores the position
        {100, 50, 2560, 1440, false, -8, -18},    // bigger than the screen
        {INT_MAX, INT_MAX, 1280, 720, false, 640, 378},  // edge sums past the int range
        {INT_MIN, 0, INT_MAX, 720, false, -8, 0},
    };
    for (const PlacementCase& c : cases) {
        const WindowPlacement placement = PlaceWindow(c.x, c.y, c.width, c.height, c.fullscreen, 1920, 1080);
        EXPECT_EQ(placement.x, c.expectedX) << "request " << c.x << ", " << c.y;
        EXPECT_EQ(placement.y, c.expectedY) << "request " << c.x << ", " << c.y;
    }
}

std::vector<host::Message> g_Received;

int64_t RecordingProcedure(const host::Message& message) {
    g_Received.push_back(message);
    return 0;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Received.clear();
        host::ClearMessages();
        window.RegisterClass(RecordingProcedure);
        window.creationParameter = &window;
    }
    void TearDown() override {
        // The procedure is dropped before the window is destroyed, so late messages do not reach
        // the recorder. One test has already unregistered by then, so a second call must do no
        // harm.
        window.UnregisterClass();
        host::DestroyHostWindow(window.window);
        host::ClearMessages();
    }
    void ExpectClientSize(int width, int height) {
        int actualWidth = 0, actualHeight = 0;
        window.GetClientSize(&actualWidth, &actualHeight);
        EXPECT_EQ(actualWidth, width);
        EXPECT_EQ(actualHeight, height);
    }
    Window window;
};

TEST_F(WindowTest, CreateGivesTheClientSizeAndHandsOverTheCreationParameter) {
    ASSERT_TRUE(window.Create("Ostravel", 20, 30, 400, 300, false));
    ExpectClientSize(400, 300);
    EXPECT_EQ(window.clientWidth, 400);
    EXPECT_EQ(window.clientHeight, 300);
    EXPECT_EQ(window.x, 20);
    EXPECT_EQ(window.y, 30);
    ASSERT_FALSE(g_Received.empty());
    EXPECT_EQ(g_Received[0].type, host::MessageType::Create);
    EXPECT_EQ(g_Received[0].lParam, reinterpret_cast<int64_t>(&window));

    window.UnregisterClass();
    host::DispatchMessage(host::Message());
    // Still one entry: Create delivered a single message, and the one dispatched after
    // UnregisterClass was not recorded.
    EXPECT_EQ(g_Received.size(), 1u);
}

TEST_F(WindowTest, FullScreenCoversTheScreenAndWindowedRestoresTheRequest) {
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(host::GetScreenSize(&screenWidth, &screenHeight));
    ASSERT_TRUE(window.Create("Ostravel", 5000, 5000, 320, 240, true));
    EXPECT_EQ(window.x, 0);
    EXPECT_EQ(window.y, 0);
    ExpectClientSize(screenWidth, screenHeight);
    EXPECT_TRUE(host::IsWindowFullScreen(window.window));

    // The game's toggle: flip the flag, refit.
    window.fullscreen = false;
    window.FitToClient();
    EXPECT_FALSE(host::IsWindowFullScreen(window.window));
    ExpectClientSize(320, 240);

    // The second round trip shows that covering the screen does not overwrite the requested 320 x
    // 240.
    window.fullscreen = true;
    window.FitToClient();
    ExpectClientSize(screenWidth, screenHeight);
    window.fullscreen = false;
    window.FitToClient();
    ExpectClientSize(320, 240);
}

}  // namespace
