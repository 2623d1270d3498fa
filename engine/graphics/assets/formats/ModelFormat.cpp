#include "engine/graphics/assets/formats/ModelFormat.h"

#include <ostream>
#include <utility>

#include "engine/graphics/assets/formats/ByteStream.h"

void VertexBoneData::AddInfluence(uint32_t jointIndex, float weight) {
    for (int slot = 0; slot < kMaxVertexInfluences; ++slot) {
        if (weights[slot] == 0.0f) {
            jointIds[slot] = jointIndex;
            weights[slot] = weight;
            return;
        }
    }
}

namespace {

bool ReadVertex(ByteReader& reader, ModelVertex& vertex) {
    bool ok = reader.ReadF32(vertex.position.x) && reader.ReadF32(vertex.position.y) &&
              reader.ReadF32(vertex.position.z) && reader.ReadF32(vertex.normal.x) &&
              reader.ReadF32(vertex.normal.y) && reader.ReadF32(vertex.normal.z) &&
              reader.ReadF32(vertex.texCoord.x) && reader.ReadF32(vertex.texCoord.y);
    for (uint32_t& id : vertex.bones.jointIds) ok = ok && reader.ReadU32(id);
    for (float& weight : vertex.bones.weights) ok = ok && reader.ReadF32(weight);
    return ok;
}

void WriteVertex(ByteWriter& writer, const ModelVertex& vertex) {
    writer.WriteF32(vertex.position.x);
    writer.WriteF32(vertex.position.y);
    writer.WriteF32(vertex.position.z);
    writer.WriteF32(vertex.normal.x);
    writer.WriteF32(vertex.normal.y);
    writer.WriteF32(vertex.normal.z);
    writer.WriteF32(vertex.texCoord.x);
    writer.WriteF32(vertex.texCoord.y);
    for (uint32_t id : vertex.bones.jointIds) writer.WriteU32(id);
    for (float weight : vertex.bones.weights) writer.WriteF32(weight);
}

bool Fail(ModelFileData& model, std::string& error, std::string reason) {
    model = ModelFileData{};
    error = std::move(reason);
    return false;
}

}  // namespace

bool ReadModelFile(const uint8_t* data, size_t size, ModelFileData& model, std::string& error) {
    model = ModelFileData{};
    ByteReader reader(data, size);

    uint32_t vertexCount = 0;
    if (!reader.ReadU32(vertexCount)) return Fail(model, error, "file too short for the vertex count");
    if (!reader.Holds(vertexCount, kModelVertexBytes)) {
        return Fail(model, error, "vertex count " + std::to_string(vertexCount) + " is past the end of the file");
    }
    model.vertices.resize(vertexCount);
    for (ModelVertex& vertex : model.vertices) ReadVertex(reader, vertex);  // fits: checked above

    uint32_t indexCount = 0;
    if (!reader.ReadU32(indexCount)) return Fail(model, error, "file too short for the index count");
    if (!reader.Holds(indexCount, 4)) {
        return Fail(model, error, "index count " + std::to_string(indexCount) + " is past the end of the file");
    }
    model.indices.resize(indexCount);
    for (uint32_t i = 0; i < indexCount; ++i) {
        reader.ReadU32(model.indices[i]);
        if (model.indices[i] >= vertexCount) {
            return Fail(model, error, "index " + std::to_string(i) + " is " + std::to_string(model.indices[i]) +
                                          ", not below the vertex count " + std::to_string(vertexCount));
        }
    }
    return true;
}

bool WriteModelFile(std::ostream& out, const ModelFileData& model, std::string& error) {
    const uint64_t vertexCount = model.vertices.size();
    if (vertexCount > UINT32_MAX || model.indices.size() > UINT32_MAX) {
        error = "too many vertices or indices for a model file";
        return false;
    }
    for (size_t i = 0; i < model.indices.size(); ++i) {
        if (model.indices[i] >= vertexCount) {
            error = "index " + std::to_string(i) + " is " + std::to_string(model.indices[i]) +
                    ", not below the vertex count " + std::to_string(vertexCount);
            return false;
        }
    }

    ByteWriter writer;
    writer.WriteU32(static_cast<uint32_t>(vertexCount));
    for (const ModelVertex& vertex : model.vertices) WriteVertex(writer, vertex);
    writer.WriteU32(static_cast<uint32_t>(model.indices.size()));
    for (uint32_t index : model.indices) writer.WriteU32(index);

    const std::vector<uint8_t>& bytes = writer.Bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "write failed";
        return false;
    }
    return true;
}
