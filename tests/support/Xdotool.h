#pragma once
// Runs an xdotool command line for the tests that drive the game from outside the process.
// Other tests create and destroy windows on the same X server all the time; a window that
// vanishes while xdotool walks the window tree makes it fail, so a failed run is tried again.

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

// True once the command exits 0; tries up to `attempts` times, 100 ms apart.
inline bool RunXdotool(const std::string& command, int attempts = 10) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (std::system(command.c_str()) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}
