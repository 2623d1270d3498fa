// The game program itself, run headless: F1 shows the frame-time lines "Delta Time : ..." and
// "Frame Rate : ..." in the debug font at the top left, and F1 again hides them. The labels are
// compared with the same two labels drawn here by an overlay of our own.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <GL/glew.h>
#include <IL/il.h>
#include <gtest/gtest.h>

#include "engine/graphics/overlay/Font.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/shaders/FontProgram.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "engine/graphics/shaders/UIProgram.h"
#include "tests/support/GLTestContext.h"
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

// A window capture, first row at the top, RGBA.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture LoadPicture(const fs::path& path) {
    Picture result;
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    ilEnable(IL_ORIGIN_SET);
    ILuint image = ilGenImage();
    ilBindImage(image);
    if (ilLoadImage(path.c_str()) && ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) {
        result.width = ilGetInteger(IL_IMAGE_WIDTH);
        result.height = ilGetInteger(IL_IMAGE_HEIGHT);
        const ILubyte* data = ilGetData();
        result.pixels.assign(data, data + static_cast<size_t>(result.width) * result.height * 4);
    }
    ilDeleteImages(1, &image);
    return result;
}

// A window position, in window rows counted from the top.
struct Point {
    int x;
    int y;
};

class DebugOverlayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ilInit();
        folder = fs::path(OSTRAVEL_BINARY_DIR) / "test-home" / ("debug-overlay-run-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        const fs::path settings = folder / "Documents" / "Harlowen" / "Ostravel";
        fs::create_directories(settings);
        std::ofstream(settings / "Config.xml")
            << "<?xml version=\"1.0\" standalone=\"no\" ?>"
               "<posX value=\"40\" /><posY value=\"40\" />"
               "<screenWidth value=\"1024\" /><screenHeight value=\"640\" />"
               "<bufferWidth value=\"1280\" /><bufferHeight value=\"720\" />"
               "<sfx value=\"0\" /><music value=\"0\" /><muted value=\"1\" />"
               "<fullscreen value=\"0\" /><vsync value=\"0\" />";
        frame = folder / "frame.png";
    }
    void TearDown() override {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(folder);
    }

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
            overlay.LoadFont("data/fonts/Georgia.ttf", "DebugFont");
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

    void StartGame() {
        pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_DOCUMENTS_DIR", (folder / "Documents").c_str(), 1);
            ::setenv("OSTRAVEL_SCREENSHOT", frame.c_str(), 1);
            ::setenv("OSTRAVEL_SCREENSHOT_EVERY_FRAME", "1", 1);
            if (::chdir(OSTRAVEL_RUN_DIR) != 0) ::_exit(120);
            const std::string program = std::string(OSTRAVEL_BINARY_DIR) + "/game/Brantovel";
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(121);
        }
    }

    // Sends F1 going down or up ("keydown" / "keyup") to this game's window alone (--all: both
    // the process and the title must match), as other tests share the X server.
    bool SendF1(const char* action) {
        const std::string command = "xdotool search --sync --all --pid " + std::to_string(pid) +
                                    " --name '^Ostravel$' " + action + " --window %1 F1 > /dev/null 2>&1";
        return RunXdotool(command);
    }

    // How many of the points are white in the latest frame; -1 while there is no whole frame.
    int CountWhite(const std::vector<Point>& points) {
        const Picture picture = LoadPicture(frame);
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
        bool found = false;
        for (int i = 0; i < 300 && !found; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                state = "the game ended with status " + std::to_string(status);
                return false;
            }
            if (holdF1 && i % 10 == 0) SendF1("keydown");
            const int white = fs::exists(frame) ? CountWhite(points) : -1;
            found = white >= 0 && done(white);
            state = std::to_string(white) + " of " + std::to_string(points.size()) + " label pixels white in a " +
                    lastSize + " frame";
            if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(100));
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

    fs::path folder;
    fs::path frame;
    pid_t pid = 0;
    std::string lastSize;  // of the last frame read
    std::string state;     // what the last wait saw, for failure messages
};

TEST_F(DebugOverlayRunTest, F1ShowsAndHidesTheFrameTimeLines) {
    const std::vector<Point> labels = FullyCoveredLabelPixels();
    ASSERT_GT(labels.size(), 100u) << "no reference drawing of the labels";
    const int count = static_cast<int>(labels.size());

    StartGame();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForFrame(labels, [count](int white) { return white < count / 2; })) << "no frame without the lines: " << state;
    EXPECT_TRUE(WaitForFrame(labels, [count](int white) { return white == count; }, true))
        << "F1 did not show \"Delta Time : \" and \"Frame Rate : \" where the overlay puts them: " << state;
    EXPECT_TRUE(WaitForFrame(labels, [count](int white) { return white < count / 2; }, true))
        << "F1 again did not hide them: " << state;
}

}  // namespace
