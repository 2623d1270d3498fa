// The three files Qelport writes, read back field by field and checked against what the
// fixtures hold; the animation key cut; failed writes.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "tests/tools/exporter/ExporterTestHelpers.h"
#include "tools/exporter/AnimationWriter.h"
#include "tools/exporter/ModelWriter.h"
#include "tools/exporter/SuperObject.h"

namespace {

using exporter_test::FieldReader;
using exporter_test::FixturePath;
using exporter_test::ReadBytes;
using exporter_test::ScratchFolder;

// One vertex as the .vmsh file stores it: eight floats, four 32-bit joint indices and four float
// weights, 64 bytes together. Writing {} for the last two members gives zeros, which is how the
// vertices without bones are spelled out below.
struct ExpectedVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 texCoord;
    std::array<uint32_t, 4> jointIds;
    std::array<float, 4> weights;
};

// Reads the file strictly in order, so a field of the wrong width would shift all that follows it.
// The ASSERT lines return from this helper alone; the calling test goes on with its other files.
void ExpectModelFile(const std::string& path, const std::vector<ExpectedVertex>& vertices,
                     const std::vector<uint32_t>& indices) {
    FieldReader file(ReadBytes(path));
    // Two counts of 4 bytes, 64 bytes per vertex and 4 per index: 7 vertices and 9 indices make 4
    // + 448 + 4 + 36 = 492 bytes.
    EXPECT_EQ(file.Size(), 4 + 64 * vertices.size() + 4 + 4 * indices.size());
    ASSERT_EQ(file.U32(), vertices.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        SCOPED_TRACE("vertex " + std::to_string(v));
        const ExpectedVertex& expected = vertices[v];
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(file.F32(), expected.position[i]);
        // The tolerance is absolute because EXPECT_FLOAT_EQ allows 4 units in the last place,
        // which is next to nothing when the expected value is 0; a computed normal may carry a
        // tiny remainder there.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(file.F32(), expected.normal[i], 1e-6f);
        for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(file.F32(), expected.texCoord[i]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(file.U32(), expected.jointIds[i]);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(file.F32(), expected.weights[i]);
    }
    ASSERT_EQ(file.U32(), indices.size());
    for (uint32_t index : indices) EXPECT_EQ(file.U32(), index);
    EXPECT_TRUE(file.AtEnd());
}

// Takes 16 floats, column after column. The reader comes by reference and keeps its place, so two
// calls in a row read a joint's offset matrix and then its local matrix.
void ExpectMatrix(FieldReader& file, const glm::mat4& expected) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(file.F32(), expected[c][r]) << "column " << c << " row " << r;
    }
}

// Both lists need the same length: ExpectTrack compares the file's count with `times` but reads as
// many values as are listed here, so a mismatch would shift the reads of the next track.
struct ExpectedTrack {
    std::vector<double> times;
    std::vector<std::vector<float>> values;  // x, y, z (and w for rotations)
};

// A track is its key count, then all times as doubles, then all values as floats, not time and
// value in turn. An empty track takes just the 4 bytes of its count.
void ExpectTrack(FieldReader& file, const ExpectedTrack& track) {
    ASSERT_EQ(file.U32(), track.times.size());
    for (double time : track.times) EXPECT_DOUBLE_EQ(file.F64(), time);
    for (const std::vector<float>& value : track.values) {
        for (float component : value) EXPECT_NEAR(file.F32(), component, 1e-6f);
    }
}

const ExpectedTrack kNoKeys{};
const ExpectedTrack kUnitScale{{0.0}, {{1, 1, 1}}};
// Rotations stand in the file as x, y, z, w, so no turn is 0, 0, 0, 1, although glm::quat's
// constructor takes w first.
const ExpectedTrack kNoTurn{{0.0}, {{0, 0, 0, 1}}};

TEST(WrittenFilesTest, ObjWithoutBones) {
    ScratchFolder scratch;
    SuperObject object;
    ASSERT_TRUE(object.Load(FixturePath("two_meshes.obj")));
    const std::string base = scratch.File("two_meshes");
    ASSERT_TRUE(object.WriteModelFile(base));
    ASSERT_TRUE(object.WriteSkeletonFile(base));
    ASSERT_TRUE(object.WriteAnimationFile(base, 0, 0));

    const glm::vec3 up(0, 0, 1);
    // The file holds one index list for both meshes: the second mesh's own 0, 1, 2 become 4, 5, 6,
    // behind the four vertices of the first.
    ExpectModelFile(base + ".vmsh",
                    {{{-1, -1, 0}, up, {0, 0}, {}, {}},
                     {{1, -1, 0}, up, {1, 0}, {}, {}},
                     {{1, 1, 0}, up, {1, 1}, {}, {}},
                     {{-1, 1, 0}, up, {0, 1}, {}, {}},
                     {{2, 0, 0}, up, {0, 0}, {}, {}},  // no texture coordinates: (0, 0)
                     {{3, 0, 0}, up, {0, 0}, {}, {}},
                     {{2, 1, 0}, up, {0, 0}, {}, {}}},
                    {0, 1, 2, 0, 2, 3, 4, 5, 6});

    FieldReader skeleton(ReadBytes(base + ".skel"));
    // Without joints the skeleton file is still written and holds nothing but a zero count.
    EXPECT_EQ(skeleton.Size(), 4u);
    EXPECT_EQ(skeleton.U32(), 0u);

    FieldReader animation(ReadBytes(base + ".anim"));
    // A float rate, a double duration and a 32-bit node count: 4 + 8 + 4 bytes. The rate is 25
    // although the source has no animation.
    EXPECT_EQ(animation.Size(), 16u);
    EXPECT_EQ(animation.F32(), 25.0f);
    EXPECT_EQ(animation.F64(), 0.0);
    EXPECT_EQ(animation.U32(), 0u);
}

TEST(WrittenFilesTest, SkinnedGltfWithAnimation) {
    ScratchFolder scratch;
    SuperObject object;
    ASSERT_TRUE(object.Load(FixturePath("skinned.gltf")));
    const std::string base = scratch.File("skinned");
    ASSERT_TRUE(object.WriteModelFile(base));
    ASSERT_TRUE(object.WriteSkeletonFile(base));
    ASSERT_TRUE(object.WriteAnimationFile(base, 0, 0));

    // Joints: 0 Root, 1 Hip, 2 Spine, 3 Head, 4 Body, 5 Hat. Normals come from the smooth-normal
    // step; the glTF importer stores v as 1 - v. Body's vertex 0 also meets Head's zero weight,
    // which fills slot 1 with joint 3 and weight 0. Hat's weights on Spine and Head (bones Body
    // named first) reach vertices 4 to 6.
    const glm::vec3 up(0, 0, 1);
    ExpectModelFile(base + ".vmsh",
                    {{{-1, 0, 0}, up, {0, 1}, {1, 3, 0, 0}, {1, 0, 0, 0}},
                     {{1, 0, 0}, up, {1, 1}, {1, 0, 0, 0}, {1, 0, 0, 0}},
                     {{1, 2, 0}, up, {1, 0}, {1, 2, 0, 0}, {0.25f, 0.75f, 0, 0}},
                     {{-1, 2, 0}, up, {0, 0}, {1, 2, 0, 0}, {0.25f, 0.75f, 0, 0}},
                     {{-0.5f, 2, 0}, up, {0, 0}, {2, 0, 0, 0}, {1, 0, 0, 0}},
                     {{0.5f, 2, 0}, up, {0, 0}, {2, 3, 0, 0}, {0.5f, 0.5f, 0, 0}},
                     {{0, 3, 0}, up, {0, 0}, {3, 0, 0, 0}, {1, 0, 0, 0}}},
                    {0, 1, 2, 0, 2, 3, 4, 5, 6});

    const glm::mat4 identity(1.0f);
    const glm::mat4 up1 = glm::translate(identity, glm::vec3(0, 1, 0));
    // -1 marks the root. Each other parent has a lower index than its child, so one pass upwards
    // from joint 0 meets parents first.
    const int32_t parents[] = {-1, 0, 1, 2, 0, 0};
    // An offset undoes the joint's global bind position. Spine lies 1 above Hip and Head 1 above
    // Spine, so Head is at y = 2 and its offset moves by -2.
    const glm::mat4 offsets[] = {identity, identity, glm::translate(identity, glm::vec3(0, -1, 0)),
                                 glm::translate(identity, glm::vec3(0, -2, 0)), identity, identity};
    const glm::mat4 locals[] = {identity, identity, up1, up1, identity, identity};
    FieldReader skeleton(ReadBytes(base + ".skel"));
    // A joint takes 132 bytes: a 4-byte parent index and two matrices of 64 bytes. Six of them and
    // the count make 796.
    EXPECT_EQ(skeleton.Size(), 4u + 6 * 132);
    ASSERT_EQ(skeleton.U32(), 6u);
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE("joint " + std::to_string(j));
        EXPECT_EQ(skeleton.I32(), parents[j]);
        ExpectMatrix(skeleton, offsets[j]);
        ExpectMatrix(skeleton, locals[j]);
    }
    EXPECT_TRUE(skeleton.AtEnd());

    // Hip's translation keys at 0, 0.5, 1 and 1.5 s (ticks of a millisecond); Spine's rotation
    // keys at 0, 0.75 and 1.5 s. The importer adds one default key to the tracks it lacks.
    const float h = std::sqrt(0.5f);
    FieldReader animation(ReadBytes(base + ".anim"));
    EXPECT_EQ(animation.F32(), 1000.0f);
    EXPECT_EQ(animation.F64(), 1500.0);
    ASSERT_EQ(animation.U32(), 6u);
    const ExpectedTrack hipMoves{{0, 500, 1000, 1500}, {{0, 0, 0}, {0, 0.5f, 0}, {0, 1, 0}, {0, 0, 0}}};
    // The default key repeats Spine's local translation (0, 1, 0) instead of zero; with a zero key
    // the joint would drop onto Hip as soon as it is posed.
    const ExpectedTrack spineRest{{0.0}, {{0, 1, 0}}};
    // The middle key is a quarter turn about z: sine and cosine of 45 degrees are both the square
    // root of 0.5, about 0.7071.
    const ExpectedTrack spineTurns{{0, 750, 1500}, {{0, 0, 0, 1}, {0, 0, h, h}, {0, 0, 0, 1}}};
    // One row per joint in skeleton order, with its position, rotation and scaling tracks. Joints
    // that the animation does not move still take a row of three zero counts, which keeps node and
    // joint indices equal.
    const ExpectedTrack expected[6][3] = {{kNoKeys, kNoKeys, kNoKeys},
                                          {hipMoves, kNoTurn, kUnitScale},
                                          {spineRest, spineTurns, kUnitScale},
                                          {kNoKeys, kNoKeys, kNoKeys},
                                          {kNoKeys, kNoKeys, kNoKeys},
                                          {kNoKeys, kNoKeys, kNoKeys}};
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE("node " + std::to_string(n));
        for (const ExpectedTrack& track : expected[n]) ExpectTrack(animation, track);
    }
    EXPECT_TRUE(animation.AtEnd());
}

// Keys k at time 10 k, values (k, 0, 0) or the quaternion (k, 0, 0, 1).
AnimationNode KeyedNode(uint32_t positions, uint32_t rotations, uint32_t scalings) {
    AnimationNode node;
    for (uint32_t k = 0; k < positions; ++k) {
        node.position.times.push_back(10.0 * k);
        node.position.values.push_back(glm::vec3(float(k), 0, 0));
    }
    for (uint32_t k = 0; k < rotations; ++k) {
        node.rotation.times.push_back(10.0 * k);
        // The constructor takes w first, so this is x = k, w = 1. It is not of unit length; the
        // tests expect it back unchanged, so a writer that normalised rotations would fail them.
        node.rotation.values.push_back(glm::quat(1.0f, float(k), 0, 0));
    }
    for (uint32_t k = 0; k < scalings; ++k) {
        node.scaling.times.push_back(10.0 * k);
        node.scaling.values.push_back(glm::vec3(float(k), 0, 0));
    }
    return node;
}

// maxKeys 10 and a duration of 100 ticks: a fully keyed node, a node without keys, a node with
// rotation keys only (written whole), and a node whose scaling track is shorter.
std::vector<AnimationNode> CutExampleNodes() {
    return {KeyedNode(10, 10, 10), KeyedNode(0, 0, 0), KeyedNode(0, 3, 0), KeyedNode(10, 10, 8)};
}

// The end key is exclusive: 2 to 6 takes keys 2, 3, 4 and 5. Four of ten keys get four tenths of
// the 100 ticks, hence the written duration of 40.
TEST(AnimationCutTest, KeysTwoToSixOfTenOverOneHundredTicks) {
    ScratchFolder scratch;
    const std::string path = scratch.File("cut.anim");
    std::string error;
    {
        // The block ends the writer's life before the file is read back, so nothing can still wait
        // in its buffers.
        AnimationWriter writer(path);
        ASSERT_TRUE(writer.Write(30.0f, 100.0, CutExampleNodes(), 2, 6, error)) << error;
    }
    FieldReader file(ReadBytes(path));
    EXPECT_EQ(file.F32(), 30.0f);
    EXPECT_EQ(file.F64(), 40.0);
    ASSERT_EQ(file.U32(), 4u);
    // Keys 2..5 (source times 20..50): first 0, middle minus 20, last the written duration.
    const ExpectedTrack cutMoves{{0, 10, 20, 40}, {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}};
    // Traced: source times 20, 30, 40, 50 become 0, 30 - 20 = 10, 40 - 20 = 20, and 40 for the
    // last, where plain subtraction would give 30.
    const ExpectedTrack cutTurns{{0, 10, 20, 40}, {{2, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 0, 1}, {5, 0, 0, 1}}};
    // The rotation-only node keeps its three keys (source times 0, 10, 20).
    const ExpectedTrack wholeTurns{{0, 10 - 20, 40}, {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}}};
    for (const ExpectedTrack& track : {cutMoves, cutTurns, cutMoves}) ExpectTrack(file, track);
    for (int t = 0; t < 3; ++t) ExpectTrack(file, kNoKeys);
    for (const ExpectedTrack& track : {kNoKeys, wholeTurns, kNoKeys}) ExpectTrack(file, track);
    // Node 3 has just 8 scaling keys, but the cut ends at 6, so it gives the same tracks as node
    // 0.
    for (const ExpectedTrack& track : {cutMoves, cutTurns, cutMoves}) ExpectTrack(file, track);
    EXPECT_TRUE(file.AtEnd());
}

TEST(AnimationCutTest, WholeAnimationPinsFirstAndLastKeys) {
    ScratchFolder scratch;
    const std::string path = scratch.File("whole.anim");
    std::string error;
    {
        AnimationWriter writer(path);
        // endKey 0: startKey 7 changes nothing.
        ASSERT_TRUE(writer.Write(24.0f, 95.0, {KeyedNode(4, 2, 1)}, 7, 0, error)) << error;
    }
    FieldReader file(ReadBytes(path));
    EXPECT_EQ(file.F32(), 24.0f);
    EXPECT_EQ(file.F64(), 95.0);
    ASSERT_EQ(file.U32(), 1u);
    // The source times are 0, 10, 20, 30; the last is moved to the duration of 95, so the track
    // spans the whole clip.
    ExpectTrack(file, {{0, 10, 20, 95}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}});
    ExpectTrack(file, {{0, 95}, {{0, 0, 0, 1}, {1, 0, 0, 1}}});
    // A single key is first and last at once; the first-key rule wins and its time stays 0.
    ExpectTrack(file, {{0}, {{0, 0, 0}}});
    EXPECT_TRUE(file.AtEnd());
}

TEST(AnimationCutTest, RejectsRangesThatDoNotFit) {
    // `reason` is compared in full, so each case also fixes which complaint comes first: -5 to -2
    // is in order, yet its start is reported as negative.
    struct Case {
        int startKey;
        int endKey;
        const char* reason;
    };
    const Case cases[] = {
        {2, 11, "end key 11 is past the 10 position keys of node 0"},
        {2, 9, "end key 9 is past the 8 scaling keys of node 3"},
        {6, 2, "end key 2 is not after start key 6"},
        {3, 3, "end key 3 is not after start key 3"},
        {-1, 4, "start key -1 is negative"},
        {-5, -2, "start key -5 is negative"},
    };
    const std::vector<AnimationNode> nodes = CutExampleNodes();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(IsKeyRangeValid(nodes, c.startKey, c.endKey, error)) << c.startKey << ".." << c.endKey;
        EXPECT_EQ(error, c.reason);
    }
    std::string error;
    // Equal to the shortest fully keyed track is still allowed: node 3 has 8 scaling keys and the
    // end is exclusive. Node 2's three rotation keys do not limit the range.
    EXPECT_TRUE(IsKeyRangeValid(nodes, 0, 8, error)) << error;
    EXPECT_TRUE(IsKeyRangeValid(nodes, 99, 0, error)) << error;
    EXPECT_FALSE(IsKeyRangeValid({KeyedNode(0, 0, 0)}, 0, 1, error));
    EXPECT_EQ(error, "the animation has no keys to cut");
    // An empty node list is rejected like a list whose nodes have no keys.
    EXPECT_FALSE(IsKeyRangeValid({}, 0, 1, error));

    ScratchFolder scratch;
    const std::string path = scratch.File("bad.anim");
    {
        AnimationWriter writer(path);
        EXPECT_FALSE(writer.Write(25.0f, 100.0, nodes, 2, 11, error));
    }
    // A rejected range must not leave an empty or half-written file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(FailedWriteTest, ReportsAndLeavesNoFile) {
    ScratchFolder scratch;
    SuperObject object;
    ASSERT_TRUE(object.Load(FixturePath("two_meshes.obj")));
    // The parent folder does not exist, so each of the three files already fails to open.
    const std::string base = scratch.File("missing-folder/out");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(object.WriteModelFile(base));
    EXPECT_FALSE(object.WriteSkeletonFile(base));
    EXPECT_FALSE(object.WriteAnimationFile(base, 0, 0));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Error writing '" + base + ".vmsh': 'No such file or directory'"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find(base + ".skel"), std::string::npos);
    EXPECT_NE(messages.find(base + ".anim"), std::string::npos);

    // A device that takes no bytes: the failure shows when the file is flushed.
    const std::string full = scratch.File("full.vmsh");
    std::filesystem::create_symlink("/dev/full", full);
    std::string error;
    {
        // The writer is used directly here because it hands the reason back in `error`, while
        // SuperObject's methods print theirs to stderr.
        ModelWriter writer(full);
        EXPECT_FALSE(writer.Write(object.positions, object.normals, object.texCoords, object.influences,
                                  object.indices, object.vertexCount, object.indexCount, error));
    }
    EXPECT_EQ(error, "write failed: No space left on device");
    // Cleaning up after the failure must not reach through the link and remove the device itself.
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

}  // namespace
