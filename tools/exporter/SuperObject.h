#pragma once
// SuperObject: Qelport's one conversion object. It imports a source model through Assimp and
// turns the scene into the engine's records: per-vertex arrays with bone influences, a triangle
// list, one Joint per node of the source's node tree (depth-first pre-order) and one
// AnimationNode per joint from the source's first animation. The Write*File calls hand those
// records to the three file writers.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <assimp/Importer.hpp>
#include <assimp/matrix4x4.h>
#include <assimp/postprocess.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/assets/formats/AnimationFormat.h"
#include "engine/graphics/assets/formats/ModelFormat.h"
#include "engine/graphics/assets/formats/SkeletonFormat.h"

struct aiAnimation;
struct aiMesh;
struct aiNode;
struct aiNodeAnim;
struct aiScene;

// Import steps: triangulation and smooth normals (nothing joined, converted, flipped or scaled),
// plus the library's data-structure validation, which rejects a malformed scene before the other
// steps can trip over it.
constexpr unsigned int kImportFlags =
    aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_ValidateDataStructure;

// Ticks per second written for a source that gives 0, has bones but no animation, or no bones.
constexpr float kDefaultTicksPerSecond = 25.0f;

class SuperObject {
public:
    // Where one source mesh sits in the concatenated arrays.
    struct ModelEntry {
        uint32_t indexCount = 0;   // three per triangle face
        uint32_t firstVertex = 0;  // vertices of all earlier meshes
        uint32_t firstIndex = 0;   // indices of all earlier meshes
    };

    // One mesh's use of a bone: the bone's position in that mesh's bone list.
    struct BoneUse {
        uint32_t mesh = 0;
        uint32_t boneSlot = 0;
        uint32_t firstVertex = 0;  // of that mesh
    };

    // One distinct bone name. The offset comes from the first mesh that named the bone; `uses`
    // lists every mesh that names it, first one first, so every mesh's weights are applied.
    struct BoneInfo {
        glm::mat4 offset{0.0f};
        std::vector<BoneUse> uses;
    };

    std::vector<ModelEntry> meshEntries;
    std::map<std::string, uint32_t> boneIndexByName;
    uint32_t boneCount = 0;
    std::vector<BoneInfo> boneRecords;
    const aiScene* scene = nullptr;  // owned by `importer` after Load, by the caller after ConvertScene
    Assimp::Importer importer;

    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> texCoords;
    std::vector<VertexBoneData> influences;
    std::vector<uint32_t> indices;

    std::vector<Joint> joints;
    float ticksPerSecond = kDefaultTicksPerSecond;
    double duration = 0.0;  // ticks
    std::vector<AnimationNode> animationNodes;

    // Imports `sourcePath` and converts it. A source that is not a regular file, a failed import
    // or a vertex value that is not finite prints "Error parsing '<path>': '<reason>'" on
    // standard error and returns false.
    bool Load(const std::string& sourcePath);
    // Converts a scene the caller owns and keeps alive while this object reads it. Load calls it
    // with the imported scene. Each SuperObject converts one scene.
    void ConvertScene(const aiScene* source);

    // Write outputBase + ".vmsh", ".skel", ".anim". On failure print
    // "Error writing '<file>': '<reason>'" on standard error and return false.
    bool WriteModelFile(const std::string& outputBase) const;
    bool WriteSkeletonFile(const std::string& outputBase) const;
    bool WriteAnimationFile(const std::string& outputBase, int startKey, int endKey) const;

    // The conversion steps, in the order ConvertScene runs them.
    // Makes the mesh entries and totals, sizes the arrays, then appends every mesh.
    void BuildFromScene();
    // Appends the mesh's vertices, registers its bones, appends its triangles (indices offset by
    // the mesh's first vertex); points and lines are skipped.
    void AppendMesh(uint32_t meshNumber, const aiMesh& mesh);
    // Gives every new bone name an index and a BoneInfo; a known name gets this mesh as a use.
    void RegisterBones(uint32_t meshNumber, const aiMesh& mesh);
    // Only when bones exist: takes the first animation's timing (if any) and walks the node tree.
    void ReadSkeletonAndAnimation();
    // Depth-first pre-order: one AnimationNode and one Joint per node; a node named like a bone
    // takes its offset and applies its weights (joint indices) in every mesh that names it.
    void VisitNode(const aiNode& node, int32_t parent);

    // The first vertex whose position, normal, texture coordinate or bone weight is infinite or
    // NaN, as a reason for the error message; empty when every value is finite.
    std::string FindNonFiniteVertex() const;

    // The first channel whose node name equals `name` exactly; null when none does.
    static const aiNodeAnim* FindChannel(const aiAnimation& animation, const std::string& name);
    // Assimp's row-major matrix as a column-major glm matrix (the same mathematical matrix).
    static glm::mat4 ToMat4(const aiMatrix4x4& source);

private:
    void ApplyBoneWeights(const BoneInfo& bone, uint32_t jointIndex);
    const aiAnimation* FirstAnimation() const;
};
