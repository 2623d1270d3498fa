#pragma once
// A Documents folder of a test's own: the settings folder inside it with a windowed Config.xml,
// made the process's Documents folder, so that parallel tests neither share nor race over one
// settings file.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The values written to the test's Config.xml, as their text (the buffer is always 1280 x 720).
struct TestConfig {
    const char* screenWidth = "320";
    const char* screenHeight = "180";
    const char* sfx = "1";
    const char* music = "1";
};

// Makes `documents` afresh with Harlowen/Ostravel/Config.xml holding `config`, points
// XDG_DOCUMENTS_DIR at it and returns the settings folder.
inline std::filesystem::path UseTestDocuments(const std::filesystem::path& documents, const TestConfig& config) {
    std::filesystem::remove_all(documents);
    const std::filesystem::path settings = documents / "Harlowen" / "Ostravel";
    std::filesystem::create_directories(settings);
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    std::ofstream(settings / "Config.xml")
        << "<?xml version=\"1.0\" standalone=\"no\" ?>"
           "<posX value=\"0\" /><posY value=\"0\" />"
        << "<screenWidth value=\"" << config.screenWidth << "\" /><screenHeight value=\"" << config.screenHeight
        << "\" />"
           "<bufferWidth value=\"1280\" /><bufferHeight value=\"720\" />"
        << "<sfx value=\"" << config.sfx << "\" /><music value=\"" << config.music << "\" /><muted value=\"0\" />"
        << "<fullscreen value=\"0\" /><vsync value=\"0\" />";
    return settings;
}
