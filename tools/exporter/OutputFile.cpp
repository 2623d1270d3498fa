#include "tools/exporter/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    stream_.close();
    if (written && !stream_.fail()) return true;
    if (error.empty()) error = "write failed";
    std::remove(fileName_.c_str());
    return false;
}
