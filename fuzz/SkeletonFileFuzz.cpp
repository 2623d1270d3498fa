// Feeds arbitrary bytes to the skeleton file reader. A file that reads must write back to exactly
// the bytes it was read from (the reader ignores anything after the last record).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/graphics/assets/formats/SkeletonFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SkeletonFileData file;
    std::string error;
    if (!ReadSkeletonFile(data, size, file, error)) return 0;

    std::ostringstream out;
    if (!WriteSkeletonFile(out, file, error)) __builtin_trap();
    const std::string bytes = out.str();
    if (bytes.size() > size || std::memcmp(bytes.data(), data, bytes.size()) != 0) __builtin_trap();
    return 0;
}
