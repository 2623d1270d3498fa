/*
 * Runs the game as a forked child and follows it through its wait status. The constructor lays out
 * the folder and the settings, Start forks and execs, and PollUntil and Quit both learn of the
 * exit through HasEnded, which reaps the child and keeps the result in `ended` and `endStatus`.
 * SetRunFolder and CaptureOutput matter only before Start, because the child takes `run` and
 * `capture` as they were at the fork.
 */
#include "tests/support/GameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

GameProcess::GameProcess(const fs::path& folder, const GameConfig& config)
    : folder(folder),
      settings(folder / "Documents" / "Harlowen" / "Ostravel"),
      frame(folder / "frame.png"),
      output(folder / "output.txt"),
      run(OSTRAVEL_RUN_DIR) {
    fs::remove_all(folder);
    fs::create_directories(settings);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file, so Config.xml is written out before Start can fork.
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
    // A reaped pid may be given to another process, so only a child not yet seen to end is killed.
    // The blocking wait makes sure it has stopped writing before the folder goes.
    if (pid > 0 && !ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    fs::remove_all(folder);
}

bool GameProcess::Start(const std::vector<std::pair<std::string, std::string>>& environment) {
    pid = ::fork();
    // The child must not return into the test program: each failure leaves through _exit, which
    // skips the parent's exit handlers and buffered output. Its code names the step: 119 the log,
    // 120 the run folder, 121 the exec.
    if (pid == 0) {
        ::setenv("XDG_DOCUMENTS_DIR", (folder / "Documents").c_str(), 1);
        ::setenv("OSTRAVEL_SCREENSHOT", frame.c_str(), 1);
        // Set last and with overwrite, so a caller can replace the two variables above.
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        if (capture) {
            const int log = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (log < 0 || ::dup2(log, STDOUT_FILENO) < 0 || ::dup2(log, STDERR_FILENO) < 0) ::_exit(119);
            ::close(log);
        }
        if (::chdir(run.c_str()) != 0) ::_exit(120);
        const std::string program = std::string(OSTRAVEL_BINARY_DIR) + "/game/Brantovel";
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(121);
    }
    return pid > 0;
}

bool GameProcess::HasEnded() {
    // With WNOHANG the call gives 0 while the child runs and its pid once it has ended. A child
    // can be reaped only once, hence the `ended` guard.
    if (!ended && pid > 0 && ::waitpid(pid, &endStatus, WNOHANG) == pid) ended = true;
    return ended;
}

bool GameProcess::PollUntil(const std::function<bool()>& isDone, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        // The exit is checked first, so a condition that comes true only as the game ends still
        // gives false.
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
    // Exit codes stay within 0 to 255, so the two ranges cannot meet: a game ended by SIGTERM (15)
    // itself gives 1015.
    return WIFEXITED(endStatus) ? WEXITSTATUS(endStatus) : 1000 + WTERMSIG(endStatus);
}

std::string GameProcess::ReadOutput() const {
    std::ifstream in(output, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path CopyRunTree(const fs::path& copy) {
    // Absolute, because a relative link target would be resolved from the link's own folder.
    const fs::path source = fs::absolute(OSTRAVEL_RUN_DIR);
    fs::remove_all(copy);
    fs::create_directories(copy);
    // The iterator gives a folder before its contents, so the parent of each link already exists.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path target = copy / fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            fs::create_directory(target);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
    return copy;
}
