#include "tools/exporter/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

OutputFile::OutputFile(const std::string& fileName) : fileName_(fileName) {
    errno = 0;
    stream_.open(fileName, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!stream_.is_open()) openError_ = errno != 0 ? std::strerror(errno) : "cannot open the file for writing";
}

bool OutputFile::IsOpen(std::string& error) const {
    if (stream_.is_open()) return true;
    error = openError_;
    return false;
}

bool OutputFile::Finish(bool written, std::string& error) {
    if (!stream_.is_open()) {
        if (error.empty()) error = openError_;
        return false;
    }
    errno = 0;
    stream_.close();  // flushes what the stream still buffers
    const bool closed = !stream_.fail();
    if (written && closed) return true;
    const int reason = errno;
    if (error.empty()) error = "write failed";
    if (reason != 0) error += std::string(": ") + std::strerror(reason);
    // Only a regular file is removed: the name may lead to a device or a pipe.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(fileName_, ignored)) std::filesystem::remove(fileName_, ignored);
    return false;
}
