#pragma once
// Little-endian byte reading and writing for the asset files. The reader never reads past its
// end: every read reports whether the bytes were there, and Remaining() lets callers check a
// count against the bytes left before they allocate for it.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// Reads little-endian values from a byte range it does not own.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // Each read takes the value and advances; false (value untouched) when too few bytes are left.
    bool ReadU32(uint32_t& value);
    bool ReadI32(int32_t& value);
    bool ReadF32(float& value);
    bool ReadF64(double& value);

    // Bytes not yet read.
    size_t Remaining() const { return size_ - position_; }
    // True when `count` items of `itemBytes` each fit in the bytes left (no overflow).
    bool Holds(uint64_t count, uint64_t itemBytes) const;

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// Reads a record count and checks that `count` records of `itemBytes` each fit in what is left.
// False with the error "file too short for <shortWhat>" or "<name> N is past the end of the file".
bool ReadRecordCount(ByteReader& reader, uint64_t itemBytes, const char* shortWhat, const char* name,
                     uint32_t& count, std::string& error);

// Appends little-endian values to a byte vector.
class ByteWriter {
public:
    // Room for `bytes` more bytes, so that a writer that knows its file's size grows once.
    void Reserve(size_t bytes) { bytes_.reserve(bytes_.size() + bytes); }
    void WriteU32(uint32_t value);
    void WriteI32(int32_t value);
    void WriteF32(float value);
    void WriteF64(double value);
    // Arrays in one copy on a little-endian host (value by value elsewhere).
    void WriteU32Array(const uint32_t* values, size_t count);
    void WriteF32Array(const float* values, size_t count);
    void WriteF64Array(const double* values, size_t count);
    // Bytes as they lie in memory: for records whose memory layout is the file's on a
    // little-endian host (see IsLittleEndianHost).
    void WriteRaw(const void* data, size_t size);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// True when the host stores values little-endian, as the files do.
bool IsLittleEndianHost();

// Writes the writer's bytes to `out`; false with the error "write failed" when the stream fails.
bool WriteBytes(std::ostream& out, const ByteWriter& writer, std::string& error);
