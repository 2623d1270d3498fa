// Feeds arbitrary bytes to the Config.xml reader as the file. Whatever the file holds, the values
// after the checks must be usable (volumes 0..1, sizes at least 320 x 200, no position that
// overflows), and a save followed by a load must give back exactly the same values, silently
// (run with -close_fd_mask=1: the reader's messages go to standard output).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <tinyxml.h>
#include <unistd.h>

#include "game/app/Settings.h"

namespace {

bool SameValues(const ConfigValues& a, const ConfigValues& b) {
    return a.posX == b.posX && a.posY == b.posY && a.screenWidth == b.screenWidth &&
           a.screenHeight == b.screenHeight && a.bufferWidth == b.bufferWidth && a.bufferHeight == b.bufferHeight &&
           a.sfx == b.sfx && a.music == b.music && a.muted == b.muted && a.fullscreen == b.fullscreen &&
           a.vsync == b.vsync;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("config-fuzz-" + std::to_string(::getpid()));
    static const bool made = std::filesystem::create_directories(folder) || true;
    (void)made;
    const std::string path = (folder / "Config.xml").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    TiXmlDocument doc;
    ConfigValues values;
    LoadConfigFile(path, doc, values);
    CheckConfigValues(values, 1920, 1080, path);
    if (!(values.sfx >= 0.0f && values.sfx <= 1.0f && values.music >= 0.0f && values.music <= 1.0f)) __builtin_trap();
    if (values.screenWidth < 320 || values.screenHeight < 200 || values.screenWidth > 1920) __builtin_trap();
    if (static_cast<int64_t>(values.posX) + values.screenWidth > INT32_MAX) __builtin_trap();
    if (values.muted > 1 || values.fullscreen > 1 || values.vsync > 1) __builtin_trap();

    if (!SaveConfigFile(path, doc, values)) __builtin_trap();
    TiXmlDocument again;
    ConfigValues reread;
    LoadConfigFile(path, again, reread);
    if (!SameValues(values, reread)) __builtin_trap();
    // Saved once, the file reads without a fault: nothing is kept as a backup any more.
    std::remove((path + ".bak").c_str());
    LoadConfigFile(path, again, reread);
    if (std::filesystem::exists(path + ".bak")) __builtin_trap();
    return 0;
}
