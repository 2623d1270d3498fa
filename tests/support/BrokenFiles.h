#pragma once
// Broken files for the readers' tests: a file with any bytes, a folder or a named pipe where a
// data or settings file is expected, and text nested deep enough to overflow a recursive parser.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

enum class BrokenFileKind { File, Folder, Pipe };

// Replaces whatever is at `path` with a file holding `text`, an empty folder or a named pipe.
// False when the folder or pipe could not be made.
inline bool MakeBrokenFile(const std::filesystem::path& path, BrokenFileKind kind, const std::string& text = "") {
    std::filesystem::remove_all(path);
    switch (kind) {
        case BrokenFileKind::File: std::ofstream(path, std::ios::binary) << text; return true;
        case BrokenFileKind::Folder: return std::filesystem::create_directories(path);
        case BrokenFileKind::Pipe: return ::mkfifo(path.c_str(), 0600) == 0;
    }
    return false;
}

// `depth` opening tags and no closing ones: "<a><a><a>...".
inline std::string DeeplyNested(int depth, const std::string& tag = "a") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<" + tag + ">";
    return text;
}
