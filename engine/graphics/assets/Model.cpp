/*
 * Creates a mesh's GL objects, parses its file through LoadAssetFile and splits the vertices into
 * one buffer per attribute, all recorded in the model's vertex array. The counts are set only
 * after the upload, so a failed load keeps its GL objects but has an index count of 0, which Draw
 * skips. Load and the destructor share DeleteGLObjects.
 */
#include "engine/graphics/assets/Model.h"

#include <vector>

#include <GL/glew.h>

#include "engine/graphics/assets/AssetFile.h"
#include "engine/graphics/assets/formats/ModelFormat.h"

namespace {

constexpr GLuint kPositionLocation = 0;
constexpr GLuint kTexCoordLocation = 1;
constexpr GLuint kNormalLocation = 2;
constexpr GLuint kJointIdLocation = 3;
constexpr GLuint kWeightLocation = 4;
constexpr GLuint kAttributeCount = 5;

// Acts on whichever vertex array is bound at the time of the call.
void SetAttributeArrays(bool enabled) {
    for (GLuint location = 0; location < kAttributeCount; ++location) {
        if (enabled) {
            glEnableVertexAttribArray(location);
        } else {
            glDisableVertexAttribArray(location);
        }
    }
}

template <typename T>
void UploadArray(GLenum target, GLuint buffer, const std::vector<T>& values) {
    glBindBuffer(target, buffer);
    // The size is in bytes: 100 positions are 300 floats, so 1200 bytes. GL copies them, so the
    // vectors may die afterwards.
    glBufferData(target, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), GL_STATIC_DRAW);
}

// Splits the file's interleaved vertices into one tightly packed array per attribute and
// uploads them, with the indices, into the bound vertex array.
void UploadModel(const ModelFileData& data, const std::array<uint32_t, Model::kBufferCount>& buffers) {
    const size_t count = data.vertices.size();
    std::vector<float> positions, normals, texCoords, weights;
    std::vector<int32_t> jointIds;
    positions.reserve(3 * count);
    normals.reserve(3 * count);
    texCoords.reserve(2 * count);
    jointIds.reserve(4 * count);
    weights.reserve(4 * count);
    for (const ModelVertex& v : data.vertices) {
        positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
        normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
        texCoords.insert(texCoords.end(), {v.texCoord.x, v.texCoord.y});
        for (uint32_t id : v.bones.jointIds) jointIds.push_back(static_cast<int32_t>(id));
        weights.insert(weights.end(), v.bones.weights.begin(), v.bones.weights.end());
    }

    SetAttributeArrays(true);
    UploadArray(GL_ARRAY_BUFFER, buffers[Model::kPositions], positions);
    // Records the buffer bound to GL_ARRAY_BUFFER at this moment, so each pointer call must come
    // before the next upload rebinds that target.
    glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    UploadArray(GL_ARRAY_BUFFER, buffers[Model::kTexCoords], texCoords);
    glVertexAttribPointer(kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    UploadArray(GL_ARRAY_BUFFER, buffers[Model::kNormals], normals);
    glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    UploadArray(GL_ARRAY_BUFFER, buffers[Model::kJointIds], jointIds);
    // The integer variant keeps the ids as integers; glVertexAttribPointer would convert them to
    // floats.
    glVertexAttribIPointer(kJointIdLocation, 4, GL_INT, 0, nullptr);
    UploadArray(GL_ARRAY_BUFFER, buffers[Model::kWeights], weights);
    glVertexAttribPointer(kWeightLocation, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The vertex array stores this binding, so the model's array must still be bound here.
    UploadArray(GL_ELEMENT_ARRAY_BUFFER, buffers[Model::kIndices], data.indices);
}

}  // namespace

Model::~Model() { DeleteGLObjects(); }

void Model::DeleteGLObjects() {
    // Zero means nothing was created, so a model that was never loaded can be destroyed without a
    // GL context.
    if (vertexArray != 0) {
        glDeleteBuffers(kBufferCount, buffers.data());
        glDeleteVertexArrays(1, &vertexArray);
    }
    vertexArray = 0;
    buffers = {};
    indexCount = 0;
    vertexCount = 0;
    loaded = 0;
}

bool Model::Load(const std::string& file, Model& model) {
    // Frees the objects of an earlier Load, whose names the glGen calls below would overwrite and
    // leak.
    model.DeleteGLObjects();
    model.file = file;
    glGenVertexArrays(1, &model.vertexArray);
    glBindVertexArray(model.vertexArray);
    glGenBuffers(kBufferCount, model.buffers.data());

    ModelFileData data;
    const bool ok = LoadAssetFile("Model", file, ReadModelFile, data);
    if (ok) {
        UploadModel(data, model.buffers);
        model.vertexCount = static_cast<uint32_t>(data.vertices.size());
        model.indexCount = static_cast<uint32_t>(data.indices.size());
        model.loaded = 1;
    }

    glBindVertexArray(0);
    // Must follow the unbind: it clears the flags of vertex array 0, and one step earlier it would
    // switch off the attributes just recorded for the model.
    SetAttributeArrays(false);
    return ok;
}

void Model::Draw(const Model& model) {
    if (model.indexCount == 0) return;
    // The vertex array holds the element buffer and the enabled attributes; the only user of
    // vertex array 0 (the particle pass) sets up its own attributes each time.
    glBindVertexArray(model.vertexArray);
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(model.indexCount), GL_UNSIGNED_INT, nullptr, 0);
    glBindVertexArray(0);
}
