#pragma once
// The game program run as a child process by the tests that drive it from outside: a fresh
// settings folder with its own Config.xml, the frame written to a PNG file, a SIGTERM to quit.
// Run under an X display (xvfb-run -a).

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Picture.h"

// The settings written to Config.xml, as the text of each value.
struct GameConfig {
    std::string posX = "40";
    std::string posY = "40";
    std::string screenWidth = "1024";
    std::string screenHeight = "640";
    std::string sfx = "0";
    std::string music = "0";
    std::string muted = "1";
};

// One game process. The destructor kills a game still running and removes the folder.
class GameProcess {
public:
    // Makes `folder` afresh with Documents/Harlowen/Ostravel/Config.xml holding `config`.
    GameProcess(const std::filesystem::path& folder, const GameConfig& config);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the game in the run-time tree (or the one given to SetRunFolder) with this settings
    // folder, its frames written to GetFramePath() and the extra environment variables set;
    // false when fork failed.
    bool Start(const std::vector<std::pair<std::string, std::string>>& environment = {});
    // The game runs in `runFolder` (a copy made by CopyRunTree) instead of the build's run tree.
    void SetRunFolder(const std::filesystem::path& runFolder) { run = runFolder; }
    // The game's standard output and error go to a file (call before Start); ReadOutput gives
    // what it has written so far.
    void CaptureOutput() { capture = true; }
    std::string ReadOutput() const;
    // Polls every 100 ms for up to `seconds` until `isDone` holds; false when the time ran out or
    // the game ended (HasEnded() then tells).
    bool PollUntil(const std::function<bool()>& isDone, int seconds);
    // Sends SIGTERM and waits up to `seconds` for the exit: the exit code, 1000 + the signal
    // when a signal ended it, -1 when it did not end in time.
    int Quit(int seconds);

    // True once the game was seen to end; its wait status is then GetEndStatus().
    bool HasEnded();
    int GetEndStatus() const { return endStatus; }
    pid_t GetPid() const { return pid; }
    const std::filesystem::path& GetSettingsFolder() const { return settings; }
    const std::filesystem::path& GetFramePath() const { return frame; }

private:
    std::filesystem::path folder;
    std::filesystem::path settings;  // holds Config.xml
    std::filesystem::path frame;
    std::filesystem::path output;  // the game's standard output and error, when captured
    bool capture = false;
    std::filesystem::path run;     // the run-time tree the game starts in
    pid_t pid = 0;
    bool ended = false;
    int endStatus = 0;
};

// Makes `copy` a run-time tree of its own: the build's folders made afresh, each file a symbolic
// link to the build's, so that a test can damage one file (replace its link) and leave the build
// untouched. Returns the copy's path.
std::filesystem::path CopyRunTree(const std::filesystem::path& copy);
