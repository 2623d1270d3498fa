// The game program itself, run headless with the scene filled by a colour (the renderer's test
// hook): every presented frame shows the picture letterboxed, and a resized window re-letterboxes.

#include <gtest/gtest.h>
#include <IL/il.h>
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

#include "tests/support/Xdotool.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, first row at the top

    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture LoadPicture(const fs::path& path) {
    Picture result;
    ilInit();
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
    void SetUp() override {
        folder = fs::path(OSTRAVEL_BINARY_DIR) / "test-home" / ("letterbox-run-" + std::to_string(::getpid()));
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

    void StartGame() {
        pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_DOCUMENTS_DIR", (folder / "Documents").c_str(), 1);
            ::setenv("OSTRAVEL_TEST_SCENE_COLOUR", "1,0.5,0", 1);
            ::setenv("OSTRAVEL_SCREENSHOT", frame.c_str(), 1);
            ::setenv("OSTRAVEL_SCREENSHOT_EVERY_FRAME", "1", 1);
            if (::chdir(OSTRAVEL_RUN_DIR) != 0) ::_exit(120);
            const std::string program = std::string(OSTRAVEL_BINARY_DIR) + "/game/Brantovel";
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(121);
        }
    }

    // Polls the latest frame until it shows the letterbox; false after 30 s or when the game ended.
    bool WaitForLetterbox(int width, int height, int x, int y, int w, int h) {
        for (int i = 0; i < 300; ++i) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                return false;
            }
            if (fs::exists(frame) && ShowsLetterbox(LoadPicture(frame), width, height, x, y, w, h)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    int Quit() {
        ::kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 300; ++i) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

    fs::path folder;
    fs::path frame;
    pid_t pid = 0;
};

TEST_F(LetterboxRunTest, GameShowsThePictureLetterboxedAndFollowsAResize) {
    StartGame();
    ASSERT_GT(pid, 0);
    // 1024x640: 32 black rows above and below the 576-row picture.
    ASSERT_TRUE(WaitForLetterbox(1024, 640, 0, 32, 1024, 576)) << "no letterboxed 1024x640 frame";

    // Resize the window from outside, as a user would: bars left and right at 1200x600.
    const std::string resize = "xdotool search --sync --all --pid " + std::to_string(pid) +
                               " --name '^Ostravel$' windowsize %@ 1200 600 > /dev/null 2>&1";
    ASSERT_TRUE(RunXdotool(resize)) << resize;
    EXPECT_TRUE(WaitForLetterbox(1200, 600, 67, 0, 1067, 600)) << "the resized window was not re-letterboxed";

    EXPECT_EQ(Quit(), 0);
}

}  // namespace
