/*
 * Gathers parallel vertex arrays and an index list into one ModelFileData and streams it out; once
 * the file is open, each way out runs through OutputFile::Finish, so a failure also discards the
 * output.
 */
#include "tools/exporter/ModelWriter.h"

bool ModelWriter::Write(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                        const std::vector<glm::vec2>& texCoords, const std::vector<VertexBoneData>& influences,
                        const std::vector<uint32_t>& indices, uint32_t vertexCount, uint32_t indexCount,
                        std::string& error) {
    if (!file_.IsOpen(error)) return false;
    // The loop below reads the four vertex arrays at the same v up to vertexCount, so a shorter
    // array would be read past its end.
    if (positions.size() != vertexCount || normals.size() != vertexCount || texCoords.size() != vertexCount ||
        influences.size() != vertexCount || indices.size() != indexCount) {
        error = "vertex or index arrays do not match their counts";
        return file_.Finish(false, error);
    }

    ModelFileData model;
    model.vertices.resize(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v) {
        ModelVertex& vertex = model.vertices[v];
        vertex.position = positions[v];
        vertex.normal = normals[v];
        vertex.texCoord = texCoords[v];
        vertex.bones = influences[v];
    }
    model.indices = indices;

    const bool written = WriteModelFile(file_.Stream(), model, error);
    return file_.Finish(written, error);
}
