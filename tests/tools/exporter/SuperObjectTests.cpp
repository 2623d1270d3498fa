// Conversion of imported scenes into Qelport's records: mesh concatenation, faces, bones and
// their weights, the joint walk and the animation channels.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include <assimp/scene.h>

#include "tests/tools/exporter/ExporterTestHelpers.h"
#include "tools/exporter/SuperObject.h"

namespace {

using exporter_test::FixturePath;
using exporter_test::SceneBuilder;

TEST(SuperObjectTest, ConcatenatesMeshesAndOffsetsTheirIndices) {
    SuperObject object;
    ASSERT_TRUE(object.Load(FixturePath("two_meshes.obj")));

    ASSERT_EQ(object.meshEntries.size(), 2u);
    EXPECT_EQ(object.meshEntries[0].indexCount, 6u);
    EXPECT_EQ(object.meshEntries[0].firstVertex, 0u);
    EXPECT_EQ(object.meshEntries[0].firstIndex, 0u);
    EXPECT_EQ(object.meshEntries[1].indexCount, 3u);
    EXPECT_EQ(object.meshEntries[1].firstVertex, 4u);
    EXPECT_EQ(object.meshEntries[1].firstIndex, 6u);

    EXPECT_EQ(object.vertexCount, 7u);
    EXPECT_EQ(object.indexCount, 9u);
}

TEST(SuperObjectTest, SkipsFacesThatAreNotTriangles) {
    SuperObject object;
    ASSERT_TRUE(object.Load(FixturePath("lines.obj")));
    // Mixed: a triangle over vertices 0-2 plus a line and a point on vertices of their own;
    // Wire: two vertices and a line. Only the triangle is written and counted.
    EXPECT_EQ(object.vertexCount, 8u);
    EXPECT_EQ(object.indexCount, 3u);
    EXPECT_EQ(object.indices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(object.meshEntries[0].indexCount, 3u);
    EXPECT_EQ(object.meshEntries[1].indexCount, 0u);
    EXPECT_EQ(object.meshEntries[1].firstIndex, 3u);
    // The normal step leaves a mesh without triangles without normals: they are written as zero.
    EXPECT_EQ(object.normals[6], glm::vec3(0.0f));
    EXPECT_EQ(object.normals[7], glm::vec3(0.0f));
}

// Every value written per vertex is checked; the reason names the first bad vertex and its field.
// Positions and normals are also refused end to end from a file (the command-line tests); an .obj
// cannot carry a bad texture coordinate or weight, a scene can.
TEST(SuperObjectTest, FindsTheFirstVertexValueThatIsNotFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::string label;
        void (*spoil)(aiMesh& mesh, aiBone& bone, float bad);
        float bad;
        std::string reason;
    };
    const Case cases[] = {
        {"none", [](aiMesh&, aiBone&, float) {}, 0.0f, ""},
        {"position", [](aiMesh& mesh, aiBone&, float bad) { mesh.mVertices[4].z = bad; }, -inf,
         "vertex 4 has a position that is not a finite number"},
        {"normal", [](aiMesh& mesh, aiBone&, float bad) { mesh.mNormals[2].y = bad; }, nan,
         "vertex 2 has a normal that is not a finite number"},
        {"texture coordinate", [](aiMesh& mesh, aiBone&, float bad) { mesh.mTextureCoords[0][1].x = bad; }, inf,
         "vertex 1 has a texture coordinate that is not a finite number"},
        {"bone weight", [](aiMesh&, aiBone& bone, float bad) { bone.mWeights[0].mWeight = bad; }, nan,
         "vertex 3 has a bone weight that is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneBuilder builder;
        builder.AddNode(builder.Root(), "Bone");
        aiMesh* mesh = builder.AddMesh(6);
        mesh->mTextureCoords[0] = new aiVector3D[6];
        mesh->mNumUVComponents[0] = 2;
        aiBone* bone = builder.AddBone(mesh, "Bone", {{3, 0.5f}});
        c.spoil(*mesh, *bone, c.bad);

        SuperObject object;
        object.ConvertScene(builder.Scene());
        EXPECT_EQ(object.FindNonFiniteVertex(), c.reason);
    }
}

// Two meshes with one bone each and a shared node tree; the second mesh names "Shared" too.
TEST(SuperObjectTest, BoneSharedByTwoMeshesWeightsBothMeshes) {
    SceneBuilder builder;
    builder.AddNode(builder.Root(), "Shared");
    aiMesh* first = builder.AddMesh(3);
    aiMesh* second = builder.AddMesh(3);
    builder.AddBone(first, "Shared", {{0, 0.5f}}, 2.0f);
    builder.AddBone(second, "Shared", {{1, 0.25f}, {2, 1.0f}}, 7.0f);
    builder.AddAnimation(25.0, 10.0);

    SuperObject object;
    object.ConvertScene(builder.Scene());
    ASSERT_EQ(object.joints.size(), 2u);
    EXPECT_EQ(object.boneCount, 1u);
    EXPECT_EQ(object.joints[1].offset[3][0], 2.0f);  // the first mesh's offset
    EXPECT_EQ(object.influences[0].weights[0], 0.5f);
    EXPECT_EQ(object.influences[0].jointIds[0], 1u);
    EXPECT_EQ(object.influences[3].weights[0], 0.0f);
    EXPECT_EQ(object.influences[4].jointIds[0], 1u);
    EXPECT_EQ(object.influences[4].weights[0], 0.25f);
    EXPECT_EQ(object.influences[5].weights[0], 1.0f);
}

// Five bones on vertex 0, listed in the mesh against the walk order B0..B4; vertex 1 gets a zero
// weight from B0 before B1's weight.
TEST(SuperObjectTest, InfluencesKeepFirstFourNonZeroInWalkOrder) {
    SceneBuilder builder;
    aiNode* parent = builder.Root();
    for (int b = 0; b < 5; ++b) parent = builder.AddNode(parent, "B" + std::to_string(b));
    aiMesh* mesh = builder.AddMesh(3);
    for (int b = 4; b >= 0; --b) {
        std::vector<std::pair<unsigned, float>> weights = {{0, 0.1f * float(b + 1)}};
        if (b == 0) weights.push_back({1, 0.0f});
        if (b == 1) weights.push_back({1, 0.7f});
        builder.AddBone(mesh, "B" + std::to_string(b), weights);
    }
    builder.AddAnimation(0.0, 12.0);

    SuperObject object;
    object.ConvertScene(builder.Scene());
    ASSERT_EQ(object.joints.size(), 6u);  // Root and B0..B4 (joints 1..5)
    const VertexBoneData& five = object.influences[0];
    EXPECT_EQ(five.jointIds, (std::array<uint32_t, 4>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(five.weights[0], 0.1f);
    EXPECT_FLOAT_EQ(five.weights[3], 0.4f);
    const VertexBoneData& zero = object.influences[1];
    EXPECT_EQ(zero.jointIds[0], 2u);
    EXPECT_FLOAT_EQ(zero.weights[0], 0.7f);
    EXPECT_EQ(zero.weights[1], 0.0f);

    EXPECT_EQ(object.ticksPerSecond, 25.0f);  // the source gives 0
    EXPECT_EQ(object.duration, 12.0);
}

TEST(SuperObjectTest, BonesWithoutAnimationGiveEmptyTracks) {
    SceneBuilder builder;
    builder.AddNode(builder.AddNode(builder.Root(), "Arm"), "Hand");
    aiMesh* mesh = builder.AddMesh(3);
    builder.AddBone(mesh, "Hand", {{2, 1.0f}});

    SuperObject object;
    object.ConvertScene(builder.Scene());
    ASSERT_EQ(object.joints.size(), 3u);
    ASSERT_EQ(object.animationNodes.size(), 3u);
    for (const AnimationNode& node : object.animationNodes) {
        EXPECT_EQ(node.position.KeyCount() + node.rotation.KeyCount() + node.scaling.KeyCount(), 0u);
    }
    EXPECT_EQ(object.ticksPerSecond, 25.0f);
    EXPECT_EQ(object.duration, 0.0);
    EXPECT_EQ(object.influences[2].jointIds[0], 2u);
}

TEST(SuperObjectTest, NamesMatchExactlyAndUnmatchedOnesAreUnused) {
    SceneBuilder builder;
    builder.AddNode(builder.Root(), "Arm");
    aiMesh* mesh = builder.AddMesh(3);
    builder.AddBone(mesh, "Arm", {{0, 1.0f}}, 3.0f);
    builder.AddBone(mesh, "Ghost", {{1, 1.0f}}, 5.0f);  // no node of that name
    aiAnimation* animation = builder.AddAnimation(30.0, 4.0);
    builder.AddChannel(animation, "arm", 9);    // wrong case: matches nothing
    builder.AddChannel(animation, "Arm", 3);    // the first exact match
    builder.AddChannel(animation, "Arm", 7);
    builder.AddChannel(animation, "Nowhere", 5);

    SuperObject object;
    object.ConvertScene(builder.Scene());
    ASSERT_EQ(object.joints.size(), 2u);
    EXPECT_EQ(object.joints[1].offset[3][0], 3.0f);
    EXPECT_EQ(object.joints[0].offset, glm::mat4(1.0f));
    EXPECT_EQ(object.influences[1].weights[0], 0.0f);  // "Ghost" weighs nothing
    EXPECT_EQ(object.animationNodes[0].position.KeyCount(), 0u);
    EXPECT_EQ(object.animationNodes[1].position.KeyCount(), 3u);
    EXPECT_EQ(object.animationNodes[1].rotation.values[0], glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(SuperObjectTest, ToMat4KeepsTheMathematicalMatrix) {
    aiMatrix4x4 source;
    for (unsigned r = 0; r < 4; ++r) {
        for (unsigned c = 0; c < 4; ++c) source[r][c] = float(10 * r + c);
    }
    const glm::mat4 result = SuperObject::ToMat4(source);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(result[c][r], float(10 * r + c)) << "row " << r << " column " << c;
    }
}

}  // namespace
