#pragma once
// The animation file (".anim"): key-track and node records, a checked reader and a byte-exact
// writer. No GL.
//
// Layout, little-endian, no header and no padding:
//   f32 ticksPerSecond
//   f64 duration, in ticks
//   u32 nodeCount       node i drives joint i of the skeleton made from the same source
//   nodeCount x node:   three tracks, position, rotation, scaling; each track is
//     u32 keyCount
//     keyCount x f64    key times, in ticks
//     keyCount x value  position and scaling: f32 x, y, z; rotation: f32 x, y, z, w
// A node whose source had no channel has three empty tracks.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// The keys of one track: times[k] (ticks) belongs to values[k]. Both vectors always have the
// same length, the key count.
template <typename Value>
struct KeyTrack {
    std::vector<double> times;
    std::vector<Value> values;

    uint32_t KeyCount() const { return static_cast<uint32_t>(times.size()); }
};

// The three tracks that drive one joint. Rotations are unit quaternions (glm::quat is w, x, y, z
// by constructor; the file stores x, y, z, w).
struct AnimationNode {
    KeyTrack<glm::vec3> position;
    KeyTrack<glm::quat> rotation;
    KeyTrack<glm::vec3> scaling;
};

// The whole content of an animation file.
struct AnimationFileData {
    float ticksPerSecond = 0.0f;
    double duration = 0.0;  // ticks
    std::vector<AnimationNode> nodes;
};

// Parses an animation file held in memory. Checks every count against the bytes left before
// allocating for it (a node takes at least 12 bytes, a key 20 or 24). Key times are taken as
// stored (not checked for order). On failure returns false, leaves `animation` empty and says
// why in `error`. Bytes after the last node are ignored.
bool ReadAnimationFile(const uint8_t* data, size_t size, AnimationFileData& animation, std::string& error);

// Writes `animation` in the file layout above, times and values unchanged. Refuses (false,
// nothing written, `error` set) a track whose times and values differ in number; also false
// when the stream fails.
bool WriteAnimationFile(std::ostream& out, const AnimationFileData& animation, std::string& error);
