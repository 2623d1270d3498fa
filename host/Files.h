#pragma once
// File services: the data-tree path resolver, last-write times and the Documents folder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace host {

// Finds a file or folder: the path as given first, then without regard to case, component by
// component ("Data/shader/x.glsl" finds "data/shader/x.glsl"). Returns the path to open, or the
// path unchanged when nothing matches (so the open fails as it would have). Every open of a data
// file goes through this.
std::string ResolvePath(const std::string& path);

// Reads a whole data or settings file (after ResolvePath): only a regular file (a directory, pipe or
// device is refused without being read or waited on) of at most `maxBytes`. On failure returns
// false with `error` set to the reason: the system's error text for a failed open or read,
// "not a regular file" or "larger than N bytes". `contents` holds the bytes on success.
bool ReadDataFile(const std::string& path, size_t maxBytes, std::string& contents, std::string& error);

// Size limit of ReadWholeFile: far above any text file the game ships.
constexpr size_t kMaxDataFileBytes = 64u << 20;

// ReadDataFile with kMaxDataFileBytes, for callers that only need to know whether it worked.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Last modification time in nanoseconds since the epoch (after ResolvePath); 0 when the file is missing.
int64_t GetFileWriteTime(const std::string& path);

// The user's Documents folder: $XDG_DOCUMENTS_DIR, else $HOME/Documents, created when missing.
// Empty when neither variable gives a usable folder. No trailing separator.
std::string GetDocumentsFolder();

// Creates one folder; an existing folder is no error. False when it cannot be made.
bool CreateFolder(const std::string& path);

}  // namespace host
