#pragma once
// The skeleton file (".skel"): the joint record, a checked reader and a byte-exact writer. No GL.
//
// Layout, little-endian, no header and no padding:
//   u32 jointCount
//   jointCount x 132-byte joint records:
//     i32 parent          index of the parent joint, -1 for a root; always below the joint's own index
//     f32[16] offset      column-major (element [c][r] at 4 x (4c + r)): model space to the joint's
//                         bind space; identity for a joint that deforms no vertex
//     f32[16] local       column-major: the bind pose relative to the parent

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

constexpr uint32_t kJointRecordBytes = 132;

// One joint. glm matrices are column-major like the file: m[c][r] is column c, row r.
struct Joint {
    int32_t parent = -1;
    glm::mat4 offset{1.0f};
    glm::mat4 localTransform{1.0f};
    glm::mat4 globalTransform{1.0f};  // scratch of the bone evaluation; not stored in the file
};

// The whole content of a skeleton file.
struct SkeletonFileData {
    std::vector<Joint> joints;
};

// Parses a skeleton file held in memory. Checks the joint count against the bytes left (before
// allocating) and every parent against the joint order (-1, or below the joint's own index).
// Every global transform is identity. On failure returns false, leaves `skeleton` empty and
// says why in `error`. Bytes after the last joint are ignored.
bool ReadSkeletonFile(const uint8_t* data, size_t size, SkeletonFileData& skeleton, std::string& error);

// Writes `skeleton` in the file layout above. Refuses (false, nothing written, `error` set) a
// joint whose parent breaks the joint order; also false when the stream fails.
bool WriteSkeletonFile(std::ostream& out, const SkeletonFileData& skeleton, std::string& error);
