#pragma once
// ModelWriter: writes SuperObject's vertex and index arrays as one model file (".vmsh").

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/assets/formats/ModelFormat.h"
#include "tools/exporter/OutputFile.h"

class ModelWriter {
public:
    // Creates or truncates `fileName` for binary writing.
    explicit ModelWriter(const std::string& fileName) : file_(fileName) {}

    // Writes vertexCount vertices (one element of each array per vertex) and indexCount
    // indices. False, with the reason in `error`, when the arrays disagree with the counts or
    // the file cannot be written.
    bool Write(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
               const std::vector<glm::vec2>& texCoords, const std::vector<VertexBoneData>& influences,
               const std::vector<uint32_t>& indices, uint32_t vertexCount, uint32_t indexCount,
               std::string& error);

private:
    OutputFile file_;
};
