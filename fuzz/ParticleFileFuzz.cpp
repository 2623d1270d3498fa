// Feeds arbitrary bytes to the particle file reader as the file (run with -close_fd_mask=1: it
// reports on standard output). A file that reads has its sprite name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/level/ParticleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("particle-fuzz-" + std::to_string(::getpid()) + ".xml")).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::optional<ParticleSettings> settings = LoadParticleFile(path);
    if (settings && settings->texture.size() > size) __builtin_trap();
    return 0;
}
