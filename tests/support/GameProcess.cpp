/*
 * Runs the game as a forked child and follows it through its wait status. The constructor lays out
 * the settings folder, Start forks, and PollUntil and Quit both learn of the exit through
 * HasEnded, which collects the status once and keeps it for later calls. Start must have succeeded
 * before Quit is called.
 */
#include "tests/support/GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

GameProcess::GameProcess(const fs::path& folder, const GameConfig& config)
    : folder(folder), settings(folder / "Documents" / "Harlowen" / "Ostravel"), frame(folder / "frame.png") {
    // A frame.png left by an earlier run would otherwise pass for a new frame.
    fs::remove_all(folder);
    fs::create_directories(settings);
    std::ofstream(settings / "Config.xml")
        << "<?xml version=\"1.0\" standalone=\"no\" ?>"
        << "<posX value=\"" << config.posX << "\" /><posY value=\"" << config.posY << "\" />"
        << "<screenWidth value=\"" << config.screenWidth << "\" /><screenHeight value=\"" << config.screenHeight
        << "\" />"
        << "<bufferWidth value=\"1280\" /><bufferHeight value=\"720\" />"
        << "<sfx value=\"" << config.sfx << "\" /><music value=\"" << config.music << "\" /><muted value=\""
        << config.muted << "\" />"
        << "<fullscreen value=\"0\" /><vsync value=\"0\" />";
}

GameProcess::~GameProcess() {
    // Once HasEnded has reaped the child, its pid may be reused, so only an unreaped child is
    // killed. Waiting for it leaves no zombie and means it is gone before its folder is removed.
    if (pid > 0 && !ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    fs::remove_all(folder);
}

bool GameProcess::Start(const std::vector<std::pair<std::string, std::string>>& environment) {
    pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_DOCUMENTS_DIR", (folder / "Documents").c_str(), 1);
        ::setenv("OSTRAVEL_SCREENSHOT", frame.c_str(), 1);
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        // _exit keeps the child from running the test program's exit handlers. Start has already
        // returned true in the parent by then, so a failed chdir or exec shows up only as exit
        // code 120 or 121.
        if (::chdir(OSTRAVEL_RUN_DIR) != 0) ::_exit(120);
        const std::string program = std::string(OSTRAVEL_BINARY_DIR) + "/game/Brantovel";
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(121);
    }
    return pid > 0;
}

bool GameProcess::HasEnded() {
    if (!ended && pid > 0 && ::waitpid(pid, &endStatus, WNOHANG) == pid) ended = true;
    return ended;
}

bool GameProcess::PollUntil(const std::function<bool()>& isDone, int seconds) {
    // With `seconds` 3 this makes up to 30 checks; time spent inside `isDone` comes on top.
    for (int i = 0; i < seconds * 10; ++i) {
        if (HasEnded()) return false;
        if (isDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

int GameProcess::Quit(int seconds) {
    if (!HasEnded()) ::kill(pid, SIGTERM);
    for (int i = 0; i < seconds * 10 && !HasEnded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!ended) return -1;
    // Exit codes stay below 256, so the two ranges cannot meet: SIGTERM, signal 15, gives 1015.
    return WIFEXITED(endStatus) ? WEXITSTATUS(endStatus) : 1000 + WTERMSIG(endStatus);
}
