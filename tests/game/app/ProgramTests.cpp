// The game program itself, run headless: it starts, draws frames and shuts down cleanly.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("ostravel-program-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        settings = folder / "Documents" / "Harlowen" / "Ostravel";
        fs::create_directories(settings);
        std::ofstream(settings / "Config.xml")
            << "<?xml version=\"1.0\" standalone=\"no\" ?>"
               "<posX value=\"0\" /><posY value=\"0\" />"
               "<screenWidth value=\"640\" /><screenHeight value=\"360\" />"
               "<bufferWidth value=\"1280\" /><bufferHeight value=\"720\" />"
               "<sfx value=\"0.5\" /><music value=\"1\" /><muted value=\"0\" />"
               "<fullscreen value=\"0\" /><vsync value=\"0\" />";
        screenshot = folder / "frame.png";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Starts the game in the run-time tree with this test's settings folder.
    pid_t Start() {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_DOCUMENTS_DIR", (folder / "Documents").c_str(), 1);
            ::setenv("OSTRAVEL_SCREENSHOT", screenshot.c_str(), 1);
            if (::chdir(OSTRAVEL_RUN_DIR) != 0) ::_exit(120);
            const std::string program = std::string(OSTRAVEL_BINARY_DIR) + "/game/Brantovel";
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(121);
        }
        return pid;
    }

    // Waits until the first frame was written (so the loop is running); false after 60 s.
    bool WaitForFrame(pid_t pid) {
        for (int i = 0; i < 600; ++i) {
            if (fs::exists(screenshot) && fs::file_size(screenshot) > 0) return true;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    int WaitForExit(pid_t pid) {
        int status = 0;
        for (int i = 0; i < 600; ++i) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }

    fs::path folder;
    fs::path settings;
    fs::path screenshot;
};

TEST_F(ProgramTest, RunsFramesAndQuitsCleanlyOnSigterm) {
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForFrame(pid)) << "no frame was drawn";
    fs::remove(settings / "Config.xml");
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid), 0);
    // Shut-down went through the destructor: the settings were written back.
    EXPECT_TRUE(fs::exists(settings / "Config.xml"));
}

}  // namespace
