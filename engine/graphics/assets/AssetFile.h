#pragma once
// The shared open-and-report steps of the model, skeleton, animation and texture loaders. A file
// that cannot be read and a file that fails its checks are reported the same way: the reason on
// standard error as "<kind>: [<file>] <reason>", then the message box "Loading Failed" with the
// text "<kind> <file> load fails".

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the whole file into `bytes`; reports and returns false when it cannot be read.
bool ReadAssetFile(const char* kind, const std::string& file, std::string& bytes);

// Reports a file whose content failed the format checks.
void ReportBadAssetFile(const char* kind, const std::string& file, const std::string& reason);

// The format readers' shape: bytes in, the record out, false with the reason in `error`.
template <typename Data>
using AssetFileReader = bool (*)(const uint8_t* data, size_t size, Data& record, std::string& error);

// Reads the file and parses it with `read`; reports either failure and returns false.
template <typename Data>
bool LoadAssetFile(const char* kind, const std::string& file, AssetFileReader<Data> read, Data& record) {
    std::string bytes;
    if (!ReadAssetFile(kind, file, bytes)) return false;
    std::string error;
    if (read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), record, error)) return true;
    ReportBadAssetFile(kind, file, error);
    return false;
}
