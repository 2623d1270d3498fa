/*
 * Turns the bytes of a model into vertices and indices, and a model in memory back into bytes on a
 * stream. Reading runs front to back through one ByteReader, whose position carries from the
 * vertex count to the vertices, the index count and the indices. Both directions apply the same
 * index check and give the same message for a bad index. Writing validates first and then takes
 * one of two paths by host byte order, which must produce identical bytes, so a change to the
 * vertex record touches ReadVertex, WriteVertex and the struct layout together.
 */
#include "engine/graphics/assets/formats/ModelFormat.h"

#include <ostream>

#include "engine/graphics/assets/formats/ByteStream.h"

// A slot counts as free by its weight alone, so a pair added with weight 0.0 is overwritten by the
// next call.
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

// Reads the fields in file order; the first failed read short-circuits the later ones, which keep
// their old values.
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

void WriteRawToStream(std::ostream& out, const void* data, size_t size) {
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string IndexError(size_t i, uint32_t index, uint64_t vertexCount) {
    return "index " + std::to_string(i) + " is " + std::to_string(index) + ", not below the vertex count " +
           std::to_string(vertexCount);
}

// Clears the half-read model; the error is set already.
bool Fail(ModelFileData& model) {
    model = ModelFileData{};
    return false;
}

}  // namespace

bool ReadModelFile(const uint8_t* data, size_t size, ModelFileData& model, std::string& error) {
    model = ModelFileData{};
    ByteReader reader(data, size);

    uint32_t vertexCount = 0;
    if (!ReadRecordCount(reader, kModelVertexBytes, "the vertex count", "vertex count", vertexCount, error)) {
        return Fail(model);
    }
    model.vertices.resize(vertexCount);
    for (ModelVertex& vertex : model.vertices) ReadVertex(reader, vertex);  // fits: checked above

    uint32_t indexCount = 0;
    if (!ReadRecordCount(reader, 4, "the index count", "index count", indexCount, error)) return Fail(model);
    model.indices.resize(indexCount);
    for (uint32_t i = 0; i < indexCount; ++i) {
        reader.ReadU32(model.indices[i]);
        // With a vertex count of 0 even index 0 is refused; with 3 the highest index allowed is 2.
        if (model.indices[i] >= vertexCount) {
            error = IndexError(i, model.indices[i], vertexCount);
            return Fail(model);
        }
    }
    return true;
}

bool WriteModelFile(std::ostream& out, const ModelFileData& model, std::string& error) {
    const uint64_t vertexCount = model.vertices.size();
    // Both counts are stored as u32, and the casts below would silently cut a larger one.
    if (vertexCount > UINT32_MAX || model.indices.size() > UINT32_MAX) {
        error = "too many vertices or indices for a model file";
        return false;
    }
    // The indices are checked before the first byte goes out, so a refusal leaves the stream
    // untouched.
    for (size_t i = 0; i < model.indices.size(); ++i) {
        if (model.indices[i] >= vertexCount) {
            error = IndexError(i, model.indices[i], vertexCount);
            return false;
        }
    }

    // A vertex lies in memory as the file stores it: on a little-endian host the arrays go to the
    // stream as they are, without a copy into a byte buffer first.
    static_assert(sizeof(ModelVertex) == kModelVertexBytes, "ModelVertex has the file's layout");
    // The assertion covers only the size, so the order of the struct's fields must also stay that
    // of the file.
    if (IsLittleEndianHost()) {
        const uint32_t vertexCount32 = static_cast<uint32_t>(vertexCount);
        const uint32_t indexCount32 = static_cast<uint32_t>(model.indices.size());
        WriteRawToStream(out, &vertexCount32, 4);
        WriteRawToStream(out, model.vertices.data(), model.vertices.size() * kModelVertexBytes);
        WriteRawToStream(out, &indexCount32, 4);
        WriteRawToStream(out, model.indices.data(), model.indices.size() * 4);
        // A stream that has failed ignores further writes, so one test after the last covers all
        // four.
        if (out) return true;
        error = "write failed";
        return false;
    }
    ByteWriter writer;
    // The 8 is the two u32 counts: 3 vertices and 3 indices give 8 + 192 + 12 = 212 bytes.
    writer.Reserve(8 + vertexCount * kModelVertexBytes + model.indices.size() * 4);
    writer.WriteU32(static_cast<uint32_t>(vertexCount));
    for (const ModelVertex& vertex : model.vertices) WriteVertex(writer, vertex);
    writer.WriteU32(static_cast<uint32_t>(model.indices.size()));
    writer.WriteU32Array(model.indices.data(), model.indices.size());
    return WriteBytes(out, writer, error);
}
