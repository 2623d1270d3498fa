/*
 * Converts animations between their file bytes and AnimationFileData. Reading goes through a
 * ByteReader: header, node count, then three tracks per node, with each count checked against the
 * remaining bytes before memory is sized from it. Writing first validates every track, then builds
 * the whole file in a ByteWriter and sends it to the stream in one go. ReadTrack and WriteTrack
 * must keep the same field order, as must the two ReadValue and WriteValue pairs.
 */
#include "engine/graphics/assets/formats/AnimationFormat.h"

#include <ostream>

#include "engine/graphics/assets/formats/ByteStream.h"

namespace {

constexpr uint64_t kEmptyNodeBytes = 12;  // three zero key counts

bool ReadValue(ByteReader& reader, glm::vec3& value) {
    return reader.ReadF32(value.x) && reader.ReadF32(value.y) && reader.ReadF32(value.z);
}

// Components are read by name, so the order in which glm keeps them in memory does not matter.
bool ReadValue(ByteReader& reader, glm::quat& value) {
    return reader.ReadF32(value.x) && reader.ReadF32(value.y) && reader.ReadF32(value.z) && reader.ReadF32(value.w);
}

void WriteValue(ByteWriter& writer, const glm::vec3& value) {
    writer.WriteF32(value.x);
    writer.WriteF32(value.y);
    writer.WriteF32(value.z);
}

void WriteValue(ByteWriter& writer, const glm::quat& value) {
    writer.WriteF32(value.x);
    writer.WriteF32(value.y);
    writer.WriteF32(value.z);
    writer.WriteF32(value.w);
}

// `valueBytes` must equal what ReadValue takes for the type, 12 for a vector and 16 for a
// quaternion, because the results of the reads below are ignored. With 100 bytes left, a position
// track may claim 5 keys of 20 bytes, but not 6.
template <typename Value>
bool ReadTrack(ByteReader& reader, uint64_t valueBytes, KeyTrack<Value>& track, std::string& error) {
    uint32_t keyCount = 0;
    if (!ReadRecordCount(reader, 8 + valueBytes, "a key count", "key count", keyCount, error)) return false;
    track.times.resize(keyCount);
    track.values.resize(keyCount);
    for (double& time : track.times) reader.ReadF64(time);  // fits: checked above
    for (Value& value : track.values) ReadValue(reader, value);
    return true;
}

template <typename Value>
void WriteTrack(ByteWriter& writer, const KeyTrack<Value>& track) {
    // KeyCount narrows to 32 bits and the two lengths are not compared here, so IsTrackConsistent
    // must have passed before.
    writer.WriteU32(track.KeyCount());
    writer.WriteF64Array(track.times.data(), track.times.size());
    for (const Value& value : track.values) WriteValue(writer, value);
}

// The file's size: the header, then per track its count, times and values.
size_t AnimationFileBytes(const AnimationFileData& animation) {
    // The header's f32, f64 and u32 make 16 bytes, and 12 covers a node's three counts. One node
    // with 2 keys in each track takes 16 + 12 + 40 + 48 + 40 = 156 bytes.
    size_t bytes = 16;
    for (const AnimationNode& node : animation.nodes) {
        bytes += 12 + node.position.times.size() * (8 + 12) + node.rotation.times.size() * (8 + 16) +
                 node.scaling.times.size() * (8 + 12);
    }
    return bytes;
}

// The second test keeps the key count within its u32 field.
template <typename Value>
bool IsTrackConsistent(const KeyTrack<Value>& track) {
    return track.times.size() == track.values.size() && track.times.size() <= UINT32_MAX;
}

}  // namespace

bool ReadAnimationFile(const uint8_t* data, size_t size, AnimationFileData& animation, std::string& error) {
    animation = AnimationFileData{};
    ByteReader reader(data, size);

    uint32_t nodeCount = 0;
    if (!reader.ReadF32(animation.ticksPerSecond) || !reader.ReadF64(animation.duration)) {
        animation = AnimationFileData{};
        error = "file too short for the header";
        return false;
    }
    if (!ReadRecordCount(reader, kEmptyNodeBytes, "the header", "node count", nodeCount, error)) {
        animation = AnimationFileData{};
        return false;
    }
    // The count has passed the check of 12 bytes per node, so the file's size bounds this
    // allocation: 1200 bytes left allow at most 100 nodes.
    animation.nodes.resize(nodeCount);
    for (size_t i = 0; i < animation.nodes.size(); ++i) {
        AnimationNode& node = animation.nodes[i];
        if (!ReadTrack(reader, 12, node.position, error) || !ReadTrack(reader, 16, node.rotation, error) ||
            !ReadTrack(reader, 12, node.scaling, error)) {
            // Adds the node's index to the message from ReadTrack, then drops the nodes read so
            // far so that the caller gets no partial animation.
            error = "node " + std::to_string(i) + ": " + error;
            animation = AnimationFileData{};
            return false;
        }
    }
    return true;
}

bool WriteAnimationFile(std::ostream& out, const AnimationFileData& animation, std::string& error) {
    if (animation.nodes.size() > UINT32_MAX) {
        error = "too many nodes for an animation file";
        return false;
    }
    // All nodes are checked before a byte is produced, so a refusal leaves the stream untouched.
    for (size_t i = 0; i < animation.nodes.size(); ++i) {
        const AnimationNode& node = animation.nodes[i];
        if (!IsTrackConsistent(node.position) || !IsTrackConsistent(node.rotation) ||
            !IsTrackConsistent(node.scaling)) {
            error = "node " + std::to_string(i) + " has a track whose times and values differ in number";
            return false;
        }
    }

    ByteWriter writer;
    writer.Reserve(AnimationFileBytes(animation));
    writer.WriteF32(animation.ticksPerSecond);
    writer.WriteF64(animation.duration);
    writer.WriteU32(static_cast<uint32_t>(animation.nodes.size()));
    for (const AnimationNode& node : animation.nodes) {
        WriteTrack(writer, node.position);
        WriteTrack(writer, node.rotation);
        WriteTrack(writer, node.scaling);
    }
    return WriteBytes(out, writer, error);
}
