#pragma once
// One ".vmsh" model file uploaded into a vertex array with one GL buffer per vertex attribute,
// at the engine's fixed attribute locations: 0 position (3 floats), 1 texture coordinate
// (2 floats), 2 normal (3 floats), 3 joint ids (4 integers, integer attribute), 4 joint weights
// (4 floats). Drawn as an indexed triangle list with base vertex 0.

#include <array>
#include <cstdint>
#include <string>

class Model {
public:
    // The buffers, in this order.
    enum Buffer { kIndices, kPositions, kNormals, kTexCoords, kJointIds, kWeights, kBufferCount };

    Model() = default;
    ~Model();  // deletes the buffers and the vertex array
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Stores the file name, creates the vertex array and buffers, then reads and uploads the
    // file. A file that is missing or fails the format checks (counts past the end, an index not
    // below the vertex count) shows "Model <file> load fails" ("Loading Failed"), uploads
    // nothing and returns false; the model then draws nothing. Needs a current GL context.
    static bool Load(const std::string& file, Model& model);

    // Draws every index as triangles (nothing for a model without indices).
    static void Draw(const Model& model);

    uint32_t vertexArray = 0;
    std::array<uint32_t, kBufferCount> buffers{};
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    uint8_t loaded = 0;  // the file was read and uploaded (a model of no triangles counts)
    std::string file;

private:
    void DeleteGLObjects();
};
