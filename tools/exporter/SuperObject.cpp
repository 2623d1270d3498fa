/*
 * Turns an Assimp scene into flat arrays and node-ordered records, then hands them to the file
 * writers. Load filters the path, imports, runs ConvertScene and last scans the finished arrays
 * for values that are not finite. Conversion runs in two stages that share the member arrays: the
 * meshes fill the vertex and index arrays and register bones by name, then the node walk creates
 * joints and applies the bone weights, since a joint's index is known only there. The arrays are
 * appended to and not cleared first, so an object converts one scene. The Write functions only
 * read what conversion left behind.
 */
#include "tools/exporter/SuperObject.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <assimp/DefaultIOSystem.h>
#include <assimp/scene.h>

#include "tools/exporter/AnimationWriter.h"
#include "tools/exporter/ModelWriter.h"
#include "tools/exporter/SkeletonWriter.h"

namespace {

// Both the counting pass and AppendMesh use this test, which keeps indexCount equal to the number
// of indices really appended.
bool IsTriangle(const aiFace& face) { return face.mNumIndices == 3; }

// Points and lines survive triangulation; only triangles reach the model file.
uint32_t CountTriangles(const aiMesh& mesh) {
    uint32_t count = 0;
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        if (IsTriangle(mesh.mFaces[f])) ++count;
    }
    return count;
}

glm::vec3 ToVec3(const aiVector3D& v) { return glm::vec3(v.x, v.y, v.z); }

glm::quat ToQuat(const aiQuaternion& q) {
    // Set by member name, so the result does not depend on the component order of glm's
    // constructor or storage.
    glm::quat result;
    result.w = q.w;
    result.x = q.x;
    result.y = q.y;
    result.z = q.z;
    return result;
}

// A key's value in glm form: positions and scales as vectors, rotations as quaternions.
glm::vec3 KeyValue(const aiVectorKey& key) { return ToVec3(key.mValue); }
glm::quat KeyValue(const aiQuatKey& key) { return ToQuat(key.mValue); }

// The key type picks the KeyValue overload, so one template serves all three tracks. Times and
// values are pushed in pairs and stay the same length; with a count of 0 the key pointer is never
// read.
template <typename Key, typename Value>
void CopyKeys(const Key* keys, unsigned int count, KeyTrack<Value>& track) {
    track.times.reserve(count);
    track.values.reserve(count);
    for (unsigned int k = 0; k < count; ++k) {
        track.times.push_back(keys[k].mTime);
        track.values.push_back(KeyValue(keys[k]));
    }
}

// Why `path` cannot be a source, before the library opens it: a pipe would block its open for
// ever and a folder would read as an empty scene. Empty when it is a regular file or is missing
// (the library then reports that it cannot open it).
std::string WhyNotASource(const std::string& path) {
    std::error_code error;
    // This overload reports failure through `error` instead of throwing. It follows symbolic
    // links, so a link to a regular file is accepted.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return std::string();
    if (std::filesystem::is_directory(status)) return std::strerror(EISDIR);
    return "not a regular file";
}

bool IsRegularFile(const char* path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The library's file access for every file an import reads (the source and the files it names:
// materials, buffers): anything that is not a regular file counts as missing, so that a pipe
// never blocks the import.
class RegularFileSystem : public Assimp::DefaultIOSystem {
public:
    bool Exists(const char* path) const override { return IsRegularFile(path); }
    Assimp::IOStream* Open(const char* path, const char* mode) override {
        return IsRegularFile(path) ? DefaultIOSystem::Open(path, mode) : nullptr;
    }
};

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool IsFinite(const VertexBoneData& influence) {
    for (float weight : influence.weights) {
        if (!std::isfinite(weight)) return false;
    }
    return true;
}

void ReportParseError(const std::string& sourcePath, const std::string& reason) {
    std::fprintf(stderr, "Error parsing '%s': '%s'\n", sourcePath.c_str(), reason.c_str());
}

void ReportWriteError(const std::string& fileName, const std::string& reason) {
    std::fprintf(stderr, "Error writing '%s': '%s'\n", fileName.c_str(), reason.c_str());
}

}  // namespace

bool SuperObject::Load(const std::string& sourcePath) {
    const std::string notASource = WhyNotASource(sourcePath);
    if (!notASource.empty()) {
        ReportParseError(sourcePath, notASource);
        return false;
    }
    // Has to be set before ReadFile, which opens the source through this handler.
    importer.SetIOHandler(new RegularFileSystem);  // the importer owns it
    const aiScene* imported = importer.ReadFile(sourcePath, kImportFlags);
    if (imported == nullptr) {
        ReportParseError(sourcePath, importer.GetErrorString());
        return false;
    }
    ConvertScene(imported);
    // Runs after conversion because it reads the converted arrays, weights included. On failure
    // those arrays stay filled, so the return value alone tells the caller not to write them.
    const std::string badVertex = FindNonFiniteVertex();
    if (!badVertex.empty()) {
        ReportParseError(sourcePath, badVertex);
        return false;
    }
    return true;
}

std::string SuperObject::FindNonFiniteVertex() const {
    // `v` counts through the concatenated arrays, not within one mesh: with 100 vertices in the
    // first mesh, vertex 5 of the second is reported as 105. When several fields of a vertex are
    // bad, the first one tested is named.
    for (uint32_t v = 0; v < vertexCount; ++v) {
        const char* field = nullptr;
        if (!IsFinite(positions[v])) {
            field = "position";
        } else if (!IsFinite(normals[v])) {
            field = "normal";
        } else if (!IsFinite(texCoords[v])) {
            field = "texture coordinate";
        } else if (!IsFinite(influences[v])) {
            field = "bone weight";
        }
        if (field != nullptr) return "vertex " + std::to_string(v) + " has a " + field + " that is not a finite number";
    }
    return std::string();
}

void SuperObject::ConvertScene(const aiScene* source) {
    scene = source;
    BuildFromScene();
    // Needs the bones and the influences array from BuildFromScene. Without bones, joints and
    // animationNodes stay empty even if the source has an animation.
    if (boneCount > 0) ReadSkeletonAndAnimation();
}

void SuperObject::BuildFromScene() {
    vertexCount = 0;
    indexCount = 0;
    meshEntries.assign(scene->mNumMeshes, ModelEntry{});
    // Running totals give each mesh its start. With 4 vertices and 2 triangles in mesh 0, and 3
    // vertices and 1 triangle in mesh 1, mesh 1 gets firstVertex 4 and firstIndex 6, and the
    // totals end at 7 and 9.
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh& mesh = *scene->mMeshes[m];
        ModelEntry& entry = meshEntries[m];
        entry.indexCount = 3 * CountTriangles(mesh);
        entry.firstVertex = vertexCount;
        entry.firstIndex = indexCount;
        vertexCount += mesh.mNumVertices;
        indexCount += entry.indexCount;
    }

    positions.reserve(vertexCount);
    normals.reserve(vertexCount);
    texCoords.reserve(vertexCount);
    indices.reserve(indexCount);
    // Filled at full size, not just reserved, because weights arrive joint by joint and are
    // written at arbitrary vertex positions.
    influences.assign(vertexCount, VertexBoneData{});

    // Must go in the same order as the counting loop, or the recorded starts would not match where
    // the data lands.
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) AppendMesh(m, *scene->mMeshes[m]);
}

void SuperObject::AppendMesh(uint32_t meshNumber, const aiMesh& mesh) {
    // Only the first texture coordinate set is used. A mesh without one gets zeros, which keeps
    // the per-vertex arrays equally long.
    const aiVector3D* uvs = mesh.mTextureCoords[0];
    for (unsigned int v = 0; v < mesh.mNumVertices; ++v) {
        positions.push_back(ToVec3(mesh.mVertices[v]));
        // NOTE: the normal step skips meshes without triangles, which then have no normals.
        normals.push_back(mesh.mNormals != nullptr ? ToVec3(mesh.mNormals[v]) : glm::vec3(0.0f));
        texCoords.push_back(uvs != nullptr ? glm::vec2(uvs[v].x, uvs[v].y) : glm::vec2(0.0f));
    }

    RegisterBones(meshNumber, mesh);

    const uint32_t firstVertex = meshEntries[meshNumber].firstVertex;
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (!IsTriangle(face)) continue;
        // Face indices count from the mesh's own first vertex. With firstVertex 4, a face 0, 1, 2
        // becomes 4, 5, 6.
        for (int corner = 0; corner < 3; ++corner) indices.push_back(firstVertex + face.mIndices[corner]);
    }
}

void SuperObject::RegisterBones(uint32_t meshNumber, const aiMesh& mesh) {
    const BoneUse use{meshNumber, 0, meshEntries[meshNumber].firstVertex};
    for (unsigned int k = 0; k < mesh.mNumBones; ++k) {
        const aiBone& bone = *mesh.mBones[k];
        BoneUse slotUse = use;
        slotUse.boneSlot = k;

        auto found = boneIndexByName.find(bone.mName.C_Str());
        if (found != boneIndexByName.end()) {
            // A bone shared by several meshes keeps the first mesh's offset; its weights in this
            // mesh are applied too.
            boneRecords[found->second].uses.push_back(slotUse);
            continue;
        }
        BoneInfo info;
        info.offset = ToMat4(bone.mOffsetMatrix);
        info.uses.push_back(slotUse);
        boneRecords.push_back(info);
        // The stored number is the record's position in boneRecords, so the push above and the
        // increment below belong together. It is not a joint index.
        boneIndexByName.emplace(bone.mName.C_Str(), boneCount);
        ++boneCount;
    }
}

void SuperObject::ReadSkeletonAndAnimation() {
    ticksPerSecond = kDefaultTicksPerSecond;
    duration = 0.0;
    // A source with bones but no animation still gets its skeleton and empty tracks.
    if (const aiAnimation* animation = FirstAnimation()) {
        // A rate of 0 means the source gives none, so the default stays.
        if (animation->mTicksPerSecond != 0.0) ticksPerSecond = static_cast<float>(animation->mTicksPerSecond);
        duration = animation->mDuration;
    }
    if (scene->mRootNode != nullptr) VisitNode(*scene->mRootNode, -1);
}

// Each node pushes one AnimationNode and one Joint before its children, so both lists share an
// index and a parent precedes its children. A root A with children B and C, where B has a child D,
// gives A, B, D, C with parents -1, 0, 1, 0. A node without a channel still gets empty tracks,
// which keeps the lists aligned.
void SuperObject::VisitNode(const aiNode& node, int32_t parent) {
    const std::string name = node.mName.C_Str();
    const aiAnimation* animation = FirstAnimation();
    const aiNodeAnim* channel = animation != nullptr ? FindChannel(*animation, name) : nullptr;

    AnimationNode keys;
    if (channel != nullptr) {
        CopyKeys(channel->mPositionKeys, channel->mNumPositionKeys, keys.position);
        CopyKeys(channel->mRotationKeys, channel->mNumRotationKeys, keys.rotation);
        CopyKeys(channel->mScalingKeys, channel->mNumScalingKeys, keys.scaling);
    }
    animationNodes.push_back(std::move(keys));

    Joint joint;
    joint.parent = parent;
    joint.localTransform = ToMat4(node.mTransformation);
    joint.offset = glm::mat4(1.0f);
    // Taken before the push, so it is the new joint's own index; the children receive it as their
    // parent.
    const auto jointIndex = static_cast<uint32_t>(joints.size());
    joints.push_back(joint);

    auto bone = boneIndexByName.find(name);
    if (bone != boneIndexByName.end()) {
        const BoneInfo& info = boneRecords[bone->second];
        joints[jointIndex].offset = info.offset;
        ApplyBoneWeights(info, jointIndex);
    }

    for (unsigned int c = 0; c < node.mNumChildren; ++c) {
        VisitNode(*node.mChildren[c], static_cast<int32_t>(jointIndex));
    }
}

void SuperObject::ApplyBoneWeights(const BoneInfo& bone, uint32_t jointIndex) {
    for (const BoneUse& use : bone.uses) {
        const aiMesh& mesh = *scene->mMeshes[use.mesh];
        const aiBone& source = *mesh.mBones[use.boneSlot];
        for (unsigned int w = 0; w < source.mNumWeights; ++w) {
            const aiVertexWeight& weight = source.mWeights[w];
            if (weight.mVertexId >= mesh.mNumVertices) continue;  // the validation step rejects these
            // The weight's vertex number is local to its mesh: with firstVertex 4, vertex 2 is
            // influences[6].
            influences[use.firstVertex + weight.mVertexId].AddInfluence(jointIndex, weight.mWeight);
        }
    }
}

const aiAnimation* SuperObject::FirstAnimation() const {
    return scene->mNumAnimations > 0 ? scene->mAnimations[0] : nullptr;
}

const aiNodeAnim* SuperObject::FindChannel(const aiAnimation& animation, const std::string& name) {
    for (unsigned int c = 0; c < animation.mNumChannels; ++c) {
        const aiNodeAnim* channel = animation.mChannels[c];
        if (name == channel->mNodeName.C_Str()) return channel;
    }
    return nullptr;
}

glm::mat4 SuperObject::ToMat4(const aiMatrix4x4& source) {
    glm::mat4 result(0.0f);
    for (int r = 0; r < 4; ++r) {
        // glm indexes column first, Assimp row first. The x translation at source[0][3] lands in
        // result[3][0].
        for (int c = 0; c < 4; ++c) result[c][r] = source[r][c];
    }
    return result;
}

bool SuperObject::WriteModelFile(const std::string& outputBase) const {
    const std::string fileName = outputBase + ".vmsh";
    ModelWriter writer(fileName);
    std::string error;
    if (!writer.Write(positions, normals, texCoords, influences, indices, vertexCount, indexCount, error)) {
        ReportWriteError(fileName, error);
        return false;
    }
    return true;
}

bool SuperObject::WriteSkeletonFile(const std::string& outputBase) const {
    const std::string fileName = outputBase + ".skel";
    SkeletonWriter writer(fileName);
    std::string error;
    if (!writer.Write(joints, error)) {
        ReportWriteError(fileName, error);
        return false;
    }
    return true;
}

bool SuperObject::WriteAnimationFile(const std::string& outputBase, int startKey, int endKey) const {
    const std::string fileName = outputBase + ".anim";
    // Constructing the writer already truncates the file, so main checks the key range before
    // calling this.
    AnimationWriter writer(fileName);
    std::string error;
    if (!writer.Write(ticksPerSecond, duration, animationNodes, startKey, endKey, error)) {
        ReportWriteError(fileName, error);
        return false;
    }
    return true;
}
