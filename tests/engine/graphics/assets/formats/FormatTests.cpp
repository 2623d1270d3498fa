/*
 * Pins down the binary layouts of model, skeleton and animation files and the checks their readers
 * and writers make. Small sample builders supply data, Encode turns it into bytes, and the tests
 * look at fixed offsets, decode the bytes and encode them again. Damage is done by cutting a valid
 * file short or by overwriting one 32-bit field, after which the reader must fail, and in the
 * overwriting tests also leave its output empty. Writers are held to matching rules and must leave
 * the stream empty when they refuse.
 */
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/assets/formats/AnimationFormat.h"
#include "engine/graphics/assets/formats/ByteStream.h"
#include "engine/graphics/assets/formats/ModelFormat.h"
#include "engine/graphics/assets/formats/SkeletonFormat.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Works with each of the three file writers, as they share one signature. A failed write is
// reported but does not stop the test, so the result may then be empty.
template <typename Data, typename Writer>
Bytes Encode(const Data& data, Writer write) {
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(write(out, data, error)) << error;
    const std::string text = out.str();
    return Bytes(text.begin(), text.end());
}

uint32_t U32At(const Bytes& bytes, size_t offset) {
    // The top byte is widened before its shift, since a value of 128 or more shifted by 24 would
    // not fit a signed int. Offsets are not checked, so four bytes must exist from there on.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | uint32_t(bytes[offset + 3]) << 24;
}

float F32At(const Bytes& bytes, size_t offset) {
    uint32_t bits = U32At(bytes, offset);
    float value;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Overwrites four bytes in place, lowest first, so the file keeps its length and only the chosen
// field changes.
void PutU32(Bytes& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

ModelFileData OneTriangle() {
    ModelFileData model;
    model.vertices.resize(3);
    for (int i = 0; i < 3; ++i) {
        ModelVertex& v = model.vertices[i];
        // Values vary by vertex so that a misplaced field shows: vertex 2 gets position (2, 4, -1)
        // and u = 1. All are exact in binary, which allows comparing for equality.
        v.position = {float(i), 2.0f * i, -1.0f};
        v.normal = {0.0f, 0.0f, 1.0f};
        v.texCoord = {0.5f * i, 0.25f};
    }
    model.vertices[1].bones.jointIds = {1, 0, 0, 0};
    model.vertices[1].bones.weights = {1.0f, 0.0f, 0.0f, 0.0f};
    model.vertices[2].bones.jointIds = {3, 7, 0, 0};
    model.vertices[2].bones.weights = {0.75f, 0.5f, 0.0f, 0.0f};
    model.indices = {0, 1, 2};
    return model;
}

SkeletonFileData TwoJoints() {
    SkeletonFileData skeleton;
    skeleton.joints.resize(2);
    skeleton.joints[0].parent = -1;
    skeleton.joints[1].parent = 0;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // Each cell encodes its own place: column 1, row 2 holds 12, whereas a transposed
            // matrix would show 21 there. The negated values tell the local transform from the
            // offset.
            skeleton.joints[0].offset[c][r] = float(10 * c + r);
            skeleton.joints[1].localTransform[c][r] = float(-(10 * c + r));
        }
    }
    return skeleton;
}

AnimationFileData SmallClip() {
    AnimationFileData clip;
    clip.ticksPerSecond = 25.0f;
    clip.duration = 30.0;
    clip.nodes.resize(2);
    AnimationNode& node = clip.nodes[0];
    // 1/30 has no exact binary form, so a time narrowed to float on the way would no longer
    // compare equal.
    node.position.times = {0.0, 1.0 / 30.0};
    node.position.values = {{1, 2, 3}, {4, 5, 6}};
    node.rotation.times = {0.0};
    node.rotation.values = {glm::quat(0.5f, 0.1f, 0.2f, 0.3f)};  // w, x, y, z
    node.scaling.times = {0.0, 0.5, 1.0};
    node.scaling.values = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    return clip;  // node 1 keeps three empty tracks
}

// Every proper prefix of a valid file must be rejected by its reader.
template <typename Data, typename Reader>
void ExpectEveryPrefixRejected(const Bytes& bytes, Reader read) {
    // Starts at zero bytes and stops one short of the full size. Data cannot be deduced from the
    // arguments, so callers must name it.
    for (size_t size = 0; size < bytes.size(); ++size) {
        Data data;
        std::string error;
        EXPECT_FALSE(read(bytes.data(), size, data, error)) << "prefix of " << size << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

// The array writes give the bytes of the value-by-value writes: little-endian, in order.
TEST(ByteWriter, ArraysWriteTheBytesOfTheirValuesInOrder) {
    const uint32_t words[] = {0x04030201u, 0xA0B0C0D0u};
    const float floats[] = {1.5f, -2.0f};
    const double doubles[] = {0.1, -3.25};
    ByteWriter one;
    ByteWriter each;
    // Reserves more than the 32 bytes written (8 + 8 + 16), so the size check also shows that
    // reserved space does not count as content.
    one.Reserve(40);
    one.WriteU32Array(words, 2);
    one.WriteF32Array(floats, 2);
    one.WriteF64Array(doubles, 2);
    // A count of zero must add nothing, or the two writers would differ.
    one.WriteU32Array(words, 0);
    for (uint32_t w : words) each.WriteU32(w);
    for (float f : floats) each.WriteF32(f);
    for (double d : doubles) each.WriteF64(d);
    EXPECT_EQ(one.Bytes(), each.Bytes());
    ASSERT_EQ(one.Bytes().size(), 32u);
    EXPECT_EQ(one.Bytes()[0], 0x01);
    // The second word fills bytes 4 to 7 with its highest byte last, hence 0xA0 at index 7.
    EXPECT_EQ(one.Bytes()[7], 0xA0);
}

TEST(ModelFormat, OneTriangleIs212BytesAndRoundTrips) {
    const Bytes bytes = Encode(OneTriangle(), WriteModelFile);
    // 4 for the vertex count, 3 * 64 for vertices, 4 for the index count and 3 * 4 for indices
    // make 212. Within a vertex, u is at byte 24, the joint ids at 32 and the weights at 48.
    ASSERT_EQ(bytes.size(), 212u);
    EXPECT_EQ(U32At(bytes, 0), 3u);
    EXPECT_EQ(F32At(bytes, 4 + 64 * 2 + 4), 4.0f);       // vertex 2 position y
    EXPECT_EQ(F32At(bytes, 4 + 64 * 2 + 24), 1.0f);      // vertex 2 u
    EXPECT_EQ(U32At(bytes, 4 + 64 * 2 + 32 + 4), 7u);    // vertex 2 second joint id
    EXPECT_EQ(F32At(bytes, 4 + 64 * 2 + 48), 0.75f);     // vertex 2 first weight
    EXPECT_EQ(U32At(bytes, 196), 3u);                    // index count
    EXPECT_EQ(U32At(bytes, 208), 2u);                    // last index

    ModelFileData back;
    std::string error;
    ASSERT_TRUE(ReadModelFile(bytes.data(), bytes.size(), back, error)) << error;
    // Comparing the encoded bytes checks every stored field at once, without comparing the
    // structures member by member.
    EXPECT_EQ(Encode(back, WriteModelFile), bytes);
    EXPECT_EQ(back.vertices[1].bones.jointIds[0], 1u);
    EXPECT_EQ(back.vertices[1].bones.weights[0], 1.0f);
}

TEST(ModelFormat, ZeroCountsLoad) {
    // Eight zero bytes are two counts of zero, the smallest valid model file.
    const Bytes bytes(8, 0);
    ModelFileData model;
    std::string error;
    ASSERT_TRUE(ReadModelFile(bytes.data(), bytes.size(), model, error)) << error;
    EXPECT_TRUE(model.vertices.empty());
    EXPECT_TRUE(model.indices.empty());
}

TEST(ModelFormat, RejectsTruncatedFiles) {
    // Among the cuts is one at 196 bytes, where all vertices are present but the index count is
    // missing.
    ExpectEveryPrefixRejected<ModelFileData>(Encode(OneTriangle(), WriteModelFile), ReadModelFile);
}

TEST(ModelFormat, RejectsCountsPastTheEndAndIndicesOutOfRange) {
    const Bytes good = Encode(OneTriangle(), WriteModelFile);
    // Offset 196 is the index count, and the indices follow at 200, 204 and 208. The huge counts
    // catch size sums done in 32 bits: 0x40000000 indices of 4 bytes wrap to 0 and would seem to
    // fit. One index too many needs 16 bytes where 12 remain. With three vertices the highest
    // valid index is 2, so 3 is the first to be refused.
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    } cases[] = {
        {"huge vertex count", 0, 0xFFFFFFFFu},
        {"one vertex too many", 0, 4},
        {"huge index count", 196, 0x40000000u},
        {"one index too many", 196, 4},
        {"index equal to the vertex count", 204, 3},
        {"huge index", 208, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        PutU32(bytes, c.offset, c.value);
        ModelFileData model;
        std::string error;
        EXPECT_FALSE(ReadModelFile(bytes.data(), bytes.size(), model, error)) << c.what;
        EXPECT_TRUE(model.vertices.empty() && model.indices.empty()) << c.what;
    }
}

TEST(ModelFormat, WriterRefusesIndexOutOfRange) {
    ModelFileData model = OneTriangle();
    model.indices[1] = 3;
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(WriteModelFile(out, model, error));
    // The bad index is the second of three, yet nothing may reach the stream, so the check has to
    // come before any output.
    EXPECT_TRUE(out.str().empty());
}

TEST(ModelFormat, AddInfluenceFillsFirstZeroWeightSlot) {
    // A slot counts as free while its weight is zero. Joint 5 therefore leaves slot 0 free, and
    // joint 6 takes it over, id included.
    VertexBoneData bones;
    bones.AddInfluence(5, 0.0f);  // a zero weight takes no slot for good
    bones.AddInfluence(6, 0.4f);
    bones.AddInfluence(7, 0.3f);
    bones.AddInfluence(8, 0.2f);
    bones.AddInfluence(9, 0.1f);
    bones.AddInfluence(10, 0.05f);  // fifth non-zero influence: dropped
    EXPECT_EQ(bones.jointIds, (std::array<uint32_t, 4>{6, 7, 8, 9}));
    EXPECT_EQ(bones.weights, (std::array<float, 4>{0.4f, 0.3f, 0.2f, 0.1f}));
}

TEST(SkeletonFormat, RoundTripsColumnMajor) {
    const Bytes bytes = Encode(TwoJoints(), WriteSkeletonFile);
    // A joint takes 132 bytes: 4 for the parent and 64 for each of two matrices. Joint 1 thus
    // starts at 4 + 132 = 136, and its local transform lies 68 bytes further on.
    ASSERT_EQ(bytes.size(), 4u + 2 * 132);
    EXPECT_EQ(U32At(bytes, 4), 0xFFFFFFFFu);                  // joint 0 parent -1
    EXPECT_EQ(F32At(bytes, 8 + 4 * (4 * 1 + 2)), 12.0f);      // offset column 1, row 2
    EXPECT_EQ(F32At(bytes, 136 + 68 + 4 * (4 * 3 + 0)), -30.0f);  // joint 1 local column 3, row 0

    SkeletonFileData back;
    std::string error;
    ASSERT_TRUE(ReadSkeletonFile(bytes.data(), bytes.size(), back, error)) << error;
    EXPECT_EQ(Encode(back, WriteSkeletonFile), bytes);
    EXPECT_EQ(back.joints[1].parent, 0);
    // The global transform is not part of the file, so a loaded joint has the identity there.
    EXPECT_EQ(back.joints[1].globalTransform, glm::mat4(1.0f));
}

TEST(SkeletonFormat, ZeroJointsLoad) {
    const Bytes bytes(4, 0);
    SkeletonFileData skeleton;
    std::string error;
    EXPECT_TRUE(ReadSkeletonFile(bytes.data(), bytes.size(), skeleton, error)) << error;
    EXPECT_TRUE(skeleton.joints.empty());
}

TEST(SkeletonFormat, RejectsTruncatedFiles) {
    ExpectEveryPrefixRejected<SkeletonFileData>(Encode(TwoJoints(), WriteSkeletonFile), ReadSkeletonFile);
}

TEST(SkeletonFormat, RejectsCountsPastTheEndAndBadParents) {
    const Bytes good = Encode(TwoJoints(), WriteSkeletonFile);
    // A parent must be -1 or the index of an earlier joint, so one forward pass meets each parent
    // before its children. Offsets 4 and 136 are the parent fields of joints 0 and 1. Three joints
    // would need 396 bytes where 264 follow the count.
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    } cases[] = {
        {"huge joint count", 0, 0xFFFFFFFFu},
        {"one joint too many", 0, 3},
        {"root with parent 0 (itself)", 4, 0},
        {"parent -2", 4, 0xFFFFFFFEu},
        {"child is its own parent", 136, 1},
        {"parent after the child", 136, 5},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        PutU32(bytes, c.offset, c.value);
        SkeletonFileData skeleton;
        std::string error;
        EXPECT_FALSE(ReadSkeletonFile(bytes.data(), bytes.size(), skeleton, error)) << c.what;
        EXPECT_TRUE(skeleton.joints.empty()) << c.what;
    }

    SkeletonFileData bad = TwoJoints();
    // The writer applies the same parent rule as the reader, here to a joint that names itself.
    bad.joints[1].parent = 1;
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(WriteSkeletonFile(out, bad, error));
    EXPECT_TRUE(out.str().empty());
}

TEST(AnimationFormat, RoundTripsWithQuaternionsAsXyzw) {
    const Bytes bytes = Encode(SmallClip(), WriteAnimationFile);
    // header 16; node 0: P 4+2*20, R 4+24, S 4+3*20; node 1: 12
    ASSERT_EQ(bytes.size(), 16u + 44 + 28 + 64 + 12);
    EXPECT_EQ(F32At(bytes, 0), 25.0f);
    EXPECT_EQ(U32At(bytes, 12), 2u);
    // The rotation track follows the header and the 44-byte position track. Its count takes 4
    // bytes and the key time 8, so x is at 12 and w, three floats later, at 24.
    const size_t rotation = 16 + 44;
    EXPECT_EQ(U32At(bytes, rotation), 1u);
    EXPECT_EQ(F32At(bytes, rotation + 12), 0.1f);  // x first
    EXPECT_EQ(F32At(bytes, rotation + 24), 0.5f);  // w last

    AnimationFileData back;
    std::string error;
    ASSERT_TRUE(ReadAnimationFile(bytes.data(), bytes.size(), back, error)) << error;
    EXPECT_EQ(Encode(back, WriteAnimationFile), bytes);
    EXPECT_EQ(back.duration, 30.0);
    EXPECT_EQ(back.nodes[0].rotation.values[0].w, 0.5f);
    EXPECT_EQ(back.nodes[0].position.times[1], 1.0 / 30.0);
    // Node 1 is stored as three zero counts, and its tracks must come back empty.
    EXPECT_EQ(back.nodes[1].scaling.KeyCount(), 0u);
}

TEST(AnimationFormat, RejectsTruncatedFilesAndCountsPastTheEnd) {
    const Bytes good = Encode(SmallClip(), WriteAnimationFile);
    ExpectEveryPrefixRejected<AnimationFileData>(good, ReadAnimationFile);

    // A huge count of 0x80000000 keys at 20 bytes each wraps to 0 in 32 bits. A third node would
    // need only 12 bytes, which a rough check against the total size lets through, so the fault
    // shows when reading runs off the end. One extra rotation key swallows 24 bytes of scaling
    // data, and by the layout the upper half of the time 0.5, 0x3FE00000, then lands where the
    // position count of node 1 is read.
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    } cases[] = {
        {"huge node count", 12, 0xFFFFFFFFu},
        {"one node too many", 12, 3},
        {"huge position key count", 16, 0x80000000u},
        {"one rotation key too many", 16 + 44, 2},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        PutU32(bytes, c.offset, c.value);
        AnimationFileData clip;
        std::string error;
        EXPECT_FALSE(ReadAnimationFile(bytes.data(), bytes.size(), clip, error)) << c.what;
        // Nodes decoded before the fault must be dropped too: with one node too many, the first
        // two are intact.
        EXPECT_TRUE(clip.nodes.empty()) << c.what;
    }
}

TEST(AnimationFormat, WriterRefusesTracksWithMismatchedKeys) {
    AnimationFileData clip = SmallClip();
    // One time against no values makes the track uneven. Node 0 is still valid, so the empty
    // stream shows that all nodes are checked before output begins.
    clip.nodes[1].rotation.times = {0.0};
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(WriteAnimationFile(out, clip, error));
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
