// The game program itself, run headless with the scene filled by a colour (the renderer's test
// hook): every presented frame shows the picture letterboxed, and a resized window re-letterboxes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/Xdotool.h"

namespace {

namespace fs = std::filesystem;

// Inside the picture: the orange fill (1, 0.5, 0) as tone mapping and bloom show it, or the
// screens' overlay drawn over it (the splash pictures cover the whole scene); never the bars' black.
bool IsPicture(const uint8_t* p) {
    return p[0] != 0 || p[1] != 0 || p[2] != 0;
}
bool IsBlack(const uint8_t* p) {
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

// True when the picture has the given size and shows the picture inside the rectangle and black
// outside it, along the middle column and the middle row of the rectangle.
bool ShowsLetterbox(const Picture& picture, int width, int height, int x, int y, int w, int h) {
    if (picture.width != width || picture.height != height) return false;
    for (int row = 0; row < height; ++row) {
        const uint8_t* p = picture.At(x + w / 2, row);
        if ((row >= y && row < y + h) ? !IsPicture(p) : !IsBlack(p)) return false;
    }
    for (int column = 0; column < width; ++column) {
        const uint8_t* p = picture.At(column, y + h / 2);
        if ((column >= x && column < x + w) ? !IsPicture(p) : !IsBlack(p)) return false;
    }
    return true;
}

class LetterboxRunTest : public testing::Test {
protected:
    // Polls the latest frame until it shows the letterbox; false after 30 s or when the game ended.
    bool WaitForLetterbox(int width, int height, int x, int y, int w, int h) {
        const fs::path& frame = game.GetFramePath();
        return game.PollUntil(
            [&] { return fs::exists(frame) && ShowsLetterbox(LoadPicture(frame), width, height, x, y, w, h); }, 30);
    }

    GameProcess game{fs::path(OSTRAVEL_BINARY_DIR) / "test-home" / ("letterbox-run-" + std::to_string(::getpid())),
                     GameConfig{}};
};

TEST_F(LetterboxRunTest, GameShowsThePictureLetterboxedAndFollowsAResize) {
    ASSERT_TRUE(game.Start({{"OSTRAVEL_TEST_SCENE_COLOUR", "1,0.5,0"}, {"OSTRAVEL_SCREENSHOT_EVERY_FRAME", "1"}}));
    // 1024x640: 32 black rows above and below the 576-row picture.
    ASSERT_TRUE(WaitForLetterbox(1024, 640, 0, 32, 1024, 576)) << "no letterboxed 1024x640 frame";

    // Resize the window from outside, as a user would: bars left and right at 1200x600.
    const std::string resize = "xdotool search --sync --all --pid " + std::to_string(game.GetPid()) +
                               " --name '^Ostravel$' windowsize %@ 1200 600 > /dev/null 2>&1";
    ASSERT_TRUE(RunXdotool(resize)) << resize;
    EXPECT_TRUE(WaitForLetterbox(1200, 600, 67, 0, 1067, 600)) << "the resized window was not re-letterboxed";

    EXPECT_EQ(game.Quit(30), 0);
}

}  // namespace
