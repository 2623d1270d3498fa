/*
 * Reads and writes little-endian numbers for the asset file formats. ByteReader walks over a block
 * of memory and checks the bytes left before each number, moving its position only when the read
 * succeeds. ByteWriter collects bytes in a growing vector, and WriteBytes passes them to a stream
 * at the end. Signed and floating-point values travel as the unsigned integer with the same bits,
 * so both directions share the two little-endian helpers.
 */
#include "engine/graphics/assets/formats/ByteStream.h"

#include <cstring>
#include <ostream>

namespace {

// Values are assembled byte by byte, so the files are little-endian on any host.
uint64_t LoadLittleEndian(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    // Starts with the last byte, the most significant one: the bytes 34 12 (hex) give 0x1234.
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// Appended as one range (no zero fill of the new bytes first).
void StoreLittleEndian(std::vector<uint8_t>& out, uint64_t value, int count) {
    // Sized for the widest value, so `count` must not exceed 8.
    uint8_t bytes[8];
    for (int i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(value & 0xFF);
        value >>= 8;
    }
    out.insert(out.end(), bytes, bytes + count);
}

// Appends `count` values of T as they are in memory (the host being little-endian).
template <typename T>
void AppendRaw(std::vector<uint8_t>& out, const T* values, size_t count) {
    // An empty vector may hand over a null pointer, so zero values return before the pointer is
    // used.
    if (count == 0) return;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(values);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

}  // namespace

// Looks at the first byte in memory of the number 1, which is 1 only when the least significant
// byte comes first.
bool IsLittleEndianHost() {
    const uint32_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

bool ByteReader::Holds(uint64_t count, uint64_t itemBytes) const {
    if (itemBytes == 0) return true;
    // Dividing avoids the overflow that count x itemBytes could cause. With 100 bytes left and
    // 12-byte items, 100 / 12 gives room for 8.
    return count <= Remaining() / itemBytes;
}

bool ByteReader::ReadU32(uint32_t& value) {
    if (Remaining() < 4) return false;
    value = static_cast<uint32_t>(LoadLittleEndian(data_ + position_, 4));
    position_ += 4;
    return true;
}

bool ByteReader::ReadI32(int32_t& value) {
    uint32_t bits;
    if (!ReadU32(bits)) return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool ByteReader::ReadF32(float& value) {
    uint32_t bits;
    if (!ReadU32(bits)) return false;
    // memcpy carries the bit pattern over instead of converting the number: 0x3F800000 becomes
    // 1.0f.
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool ByteReader::ReadF64(double& value) {
    if (Remaining() < 8) return false;
    uint64_t bits = LoadLittleEndian(data_ + position_, 8);
    position_ += 8;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

// The room is measured from just after the count. When the count is too large, the reader has
// already moved past it and `count` holds the rejected value, so callers must stop on false.
bool ReadRecordCount(ByteReader& reader, uint64_t itemBytes, const char* shortWhat, const char* name,
                     uint32_t& count, std::string& error) {
    if (!reader.ReadU32(count)) {
        error = std::string("file too short for ") + shortWhat;
        return false;
    }
    if (!reader.Holds(count, itemBytes)) {
        error = std::string(name) + " " + std::to_string(count) + " is past the end of the file";
        return false;
    }
    return true;
}

void ByteWriter::WriteU32(uint32_t value) { StoreLittleEndian(bytes_, value, 4); }

void ByteWriter::WriteI32(int32_t value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteU32(bits);
}

void ByteWriter::WriteF32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteU32(bits);
}

void ByteWriter::WriteF64(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    StoreLittleEndian(bytes_, bits, 8);
}

void ByteWriter::WriteU32Array(const uint32_t* values, size_t count) {
    // Both paths append the same bytes; the raw copy just skips the work per value.
    if (IsLittleEndianHost()) return AppendRaw(bytes_, values, count);
    for (size_t i = 0; i < count; ++i) WriteU32(values[i]);
}

void ByteWriter::WriteF32Array(const float* values, size_t count) {
    if (IsLittleEndianHost()) return AppendRaw(bytes_, values, count);
    for (size_t i = 0; i < count; ++i) WriteF32(values[i]);
}

void ByteWriter::WriteF64Array(const double* values, size_t count) {
    if (IsLittleEndianHost()) return AppendRaw(bytes_, values, count);
    for (size_t i = 0; i < count; ++i) WriteF64(values[i]);
}

void ByteWriter::WriteRaw(const void* data, size_t size) {
    AppendRaw(bytes_, static_cast<const uint8_t*>(data), size);
}

// The stream's state is tested after the write, so a stream that had already failed is reported
// too. Nothing is flushed here.
bool WriteBytes(std::ostream& out, const ByteWriter& writer, std::string& error) {
    const std::vector<uint8_t>& bytes = writer.Bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "write failed";
        return false;
    }
    return true;
}
