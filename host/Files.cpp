#include "host/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

namespace host {

namespace {

// The entry of `folder` whose name equals `name` without regard to case, or empty.
std::string FindEntryIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    if (error) return {};
    for (const fs::directory_entry& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (strcasecmp(candidate.c_str(), name.c_str()) == 0) return candidate;
    }
    return {};
}

}  // namespace

std::string ResolvePath(const std::string& path) {
    std::error_code error;
    if (path.empty() || fs::exists(path, error)) return path;

    const fs::path original(path);
    fs::path resolved;
    for (const fs::path& component : original) {
        const std::string name = component.string();
        if (name.empty() || name == "/" || name == "." || name == "..") {
            resolved /= component;
            continue;
        }
        const fs::path exact = resolved / component;
        if (fs::exists(exact, error)) {
            resolved = exact;
            continue;
        }
        const std::string match = FindEntryIgnoringCase(resolved, name);
        if (match.empty()) return path;
        resolved /= match;
    }
    return resolved.string();
}

bool ReadDataFile(const std::string& path, size_t maxBytes, std::string& contents, std::string& error) {
    contents.clear();
    // Non-blocking, so that opening a pipe with no writer returns at once; the type check below
    // then refuses it.
    const int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = false;
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // Read to the end, but never past the limit: the file may grow while it is read.
        contents.resize(static_cast<size_t>(info.st_size));
        size_t used = 0;
        ok = true;
        for (;;) {
            if (used == contents.size()) {
                if (contents.size() > maxBytes) {
                    error = "larger than " + std::to_string(maxBytes) + " bytes";
                    ok = false;
                    break;
                }
                contents.resize(std::min(maxBytes + 1, contents.size() + 4096));
            }
            const ssize_t got = ::read(fd, &contents[used], contents.size() - used);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error = std::strerror(errno);
                ok = false;
                break;
            }
            if (got == 0) break;
            used += static_cast<size_t>(got);
        }
        contents.resize(ok ? used : 0);
    }
    ::close(fd);
    return ok;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::string contents;
    std::string error;
    if (!ReadDataFile(path, kMaxDataFileBytes, contents, error)) return std::nullopt;
    return contents;
}

int64_t GetFileWriteTime(const std::string& path) {
    // The path as given first: the hot-reload checks call this every frame with a path that was
    // resolved already, so the usual case costs one stat and no copy of the string.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 && stat(ResolvePath(path).c_str(), &info) != 0) return 0;
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

bool CreateFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return fs::is_directory(path, error);
}

std::string GetDocumentsFolder() {
    const char* xdg = std::getenv("XDG_DOCUMENTS_DIR");
    std::string folder;
    if (xdg != nullptr && xdg[0] != '\0') {
        folder = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') return {};
        folder = std::string(home) + "/Documents";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!CreateFolder(folder)) return {};
    return folder;
}

}  // namespace host
