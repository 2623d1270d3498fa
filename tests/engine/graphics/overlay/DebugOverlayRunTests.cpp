// The game program itself, run headless: F1 shows the frame-time lines "Delta Time : ..." and
// "Frame Rate : ..." in the debug font at the top left, and F1 again hides them. The labels are
// compared with the same two labels drawn here by an overlay of our own.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "engine/graphics/overlay/Font.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/shaders/FontProgram.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "engine/graphics/shaders/UIProgram.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Xdotool.h"

namespace {

namespace fs = std::filesystem;

// A 1024 x 640 window shows the 1024 x 576 picture between bars of 32 rows.
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 640;
constexpr int kPictureHeight = 576;
constexpr int kBarRows = 32;
const char* kLabels[] = {"Delta Time : ", "Frame Rate : "};
const glm::vec2 kLabelPositions[] = {{0.0f, 0.55f}, {0.0f, 0.53f}};

// A window position, in window rows counted from the top.
struct Point {
    int x;
    int y;
};

class DebugOverlayRunTest : public ::testing::Test {
protected:
    // NOTE: xdotool sends a key to a window through the X server's test extension while that
    // window has the focus and as a plain event otherwise, so a key-up can miss a key-down that
    // went to the server; F1 would stay held for the next window that gains the focus. Let go of
    // it on the server itself (a key-up for a key not held changes nothing).
    void TearDown() override { RunXdotool("xdotool keyup F1 > /dev/null 2>&1", 1); }

    // The pixels that the two labels cover fully, drawn by our own overlay into a picture-sized
    // target, in window coordinates.
    std::vector<Point> FullyCoveredLabelPixels() {
        GLTestContext context(kWindowWidth, kPictureHeight);
        TestFramebuffer target(kWindowWidth, kPictureHeight);
        if (!context.IsReady() || !target.IsComplete()) return {};
        ShaderSourceLibrary sources;
        ProgramRegistry programs;
        LoadShaderEffects(sources, programs);
        std::vector<Point> covered;
        {
            UIManager overlay;
            overlay.Init(programs.GetAs<UIProgram>("ui"), programs.GetAs<FontProgram>("font"));
            EXPECT_EQ(overlay.LoadFont("data/fonts/Georgia.ttf", "DebugFont"), kFontLoaded);
            target.Bind();
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            for (int i = 0; i < 2; ++i) {
                overlay.QueueText("DebugFont", kLabels[i], kLabelPositions[i], -0.25f, glm::vec4(1.0f), 1.0f,
                                  kAlignLeft);
            }
            overlay.SortByDepth();
            overlay.Draw(16.0f / 9.0f);
            const std::vector<uint8_t> pixels = target.ReadPixels();  // bottom row first
            for (int row = 0; row < kPictureHeight; ++row) {
                for (int x = 0; x < kWindowWidth; ++x) {
                    if (pixels[(static_cast<size_t>(row) * kWindowWidth + x) * 4] == 255) {
                        covered.push_back({x, kBarRows + kPictureHeight - 1 - row});
                    }
                }
            }
            overlay.Shutdown();
        }
        DestroyShaderPrograms(programs);
        return covered;
    }

    // Sends F1 going down or up ("keydown" / "keyup") to this game's window alone (--all: both
    // the process and the title must match), as other tests share the X server.
    bool SendF1(const char* action) {
        const std::string command = "xdotool search --sync --all --pid " + std::to_string(game.GetPid()) +
                                    " --name '^Ostravel$' " + action + " --window %1 F1 > /dev/null 2>&1";
        return RunXdotool(command);
    }

    // How many of the points are white in the latest frame; -1 while there is no whole frame.
    int CountWhite(const std::vector<Point>& points) {
        const Picture picture = LoadPicture(game.GetFramePath());
        lastSize = std::to_string(picture.width) + "x" + std::to_string(picture.height);
        if (picture.width != kWindowWidth || picture.height != kWindowHeight) return -1;
        int white = 0;
        for (const Point& p : points) {
            const uint8_t* pixel = picture.At(p.x, p.y);
            if (pixel[0] >= 250 && pixel[1] >= 250 && pixel[2] >= 250) ++white;
        }
        return white;
    }

    // Polls the frames for up to 30 s until `done` holds for the count of white points. With
    // `holdF1`, F1 is held down meanwhile and let go at the end: the game sees a press only when
    // a frame runs between the key going down and up, and the key-down is sent again every
    // second (an early one can be lost; a repeated one is no new press).
    template <typename Done>
    bool WaitForFrame(const std::vector<Point>& points, Done done, bool holdF1 = false) {
        const fs::path& frame = game.GetFramePath();
        int polls = 0;
        const bool found = game.PollUntil(
            [&] {
                if (holdF1 && polls++ % 10 == 0) SendF1("keydown");
                const int white = fs::exists(frame) ? CountWhite(points) : -1;
                state = std::to_string(white) + " of " + std::to_string(points.size()) +
                        " label pixels white in a " + lastSize + " frame";
                return white >= 0 && done(white);
            },
            30);
        if (game.HasEnded()) {
            state = "the game ended with status " + std::to_string(game.GetEndStatus());
            return false;
        }
        if (holdF1) {
            SendF1("keyup");
            WaitForNewFrames(2);
        }
        return found;
    }

    // Waits (up to 10 s) until the game has written `count` more frames. Each frame pumps the
    // pending window events, so a key-up sent before is taken on its own: sent as synthetic events,
    // an up and a down that reach the game in one pump look like a key repeat and the press is lost.
    void WaitForNewFrames(int count) {
        std::error_code error;
        const fs::path& frame = game.GetFramePath();
        fs::file_time_type last = fs::last_write_time(frame, error);
        for (int i = 0; i < 200 && count > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const fs::file_time_type now = fs::last_write_time(frame, error);
            if (!error && now != last) {
                last = now;
                --count;
            }
        }
    }

    GameProcess game{fs::path(OSTRAVEL_BINARY_DIR) / "test-home" /
                         ("debug-overlay-run-" + std::to_string(::getpid())),
                     GameConfig{}};
    std::string lastSize;  // of the last frame read
    std::string state;     // what the last wait saw, for failure messages
};

TEST_F(DebugOverlayRunTest, F1ShowsAndHidesTheFrameTimeLines) {
    const std::vector<Point> labels = FullyCoveredLabelPixels();
    ASSERT_GT(labels.size(), 100u) << "no reference drawing of the labels";
    const int count = static_cast<int>(labels.size());

    ASSERT_TRUE(game.Start({{"OSTRAVEL_SCREENSHOT_EVERY_FRAME", "1"}}));
    ASSERT_TRUE(WaitForFrame(labels, [count](int white) { return white < count / 2; })) << "no frame without the lines: " << state;
    EXPECT_TRUE(WaitForFrame(labels, [count](int white) { return white == count; }, true))
        << "F1 did not show \"Delta Time : \" and \"Frame Rate : \" where the overlay puts them: " << state;
    EXPECT_TRUE(WaitForFrame(labels, [count](int white) { return white < count / 2; }, true))
        << "F1 again did not hide them: " << state;
}

}  // namespace
