#pragma once
// The model file (".vmsh"): plain records, a checked reader and a byte-exact writer. No GL.
//
// Layout, little-endian, no header and no padding:
//   u32 vertexCount
//   vertexCount x ModelVertex (64 bytes each: position 3 x f32, normal 3 x f32, texture
//                 coordinate 2 x f32, joint ids 4 x u32, weights 4 x f32)
//   u32 indexCount
//   indexCount x u32 absolute vertex indices, three per triangle, counter-clockwise front faces
// A one-triangle file is 4 + 3 x 64 + 4 + 3 x 4 = 212 bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

constexpr uint32_t kModelVertexBytes = 64;
constexpr int kMaxVertexInfluences = 4;

// Up to four joint influences of one vertex. An unused slot holds joint 0 with weight 0.0;
// weights are stored as given (not normalised, not sorted).
struct VertexBoneData {
    std::array<uint32_t, kMaxVertexInfluences> jointIds{};
    std::array<float, kMaxVertexInfluences> weights{};

    // Puts the pair in the first slot whose weight is exactly 0.0; drops it when all four are used.
    void AddInfluence(uint32_t jointIndex, float weight);
};

// One vertex as the file stores it.
struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 texCoord{0.0f};  // used as stored: v = 0 is the bottom row of the image
    VertexBoneData bones;
};

// The whole content of a model file.
struct ModelFileData {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
};

// Parses a model file held in memory. Checks every count against the bytes left (before
// allocating for it) and every index against the vertex count. On failure returns false,
// leaves `model` empty and says why in `error`. Bytes after the last index are ignored.
bool ReadModelFile(const uint8_t* data, size_t size, ModelFileData& model, std::string& error);

// Writes `model` in the file layout above. Refuses (false, nothing written, `error` set) a model
// whose indices are out of range, so it never writes a file that ReadModelFile rejects; also
// false when the stream fails.
bool WriteModelFile(std::ostream& out, const ModelFileData& model, std::string& error);
