// Qelport's files through the engine's own loaders: the skinned glTF fixture loads, uploads and
// poses as its source says.
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/assets/Animation.h"
#include "engine/graphics/assets/Model.h"
#include "engine/graphics/assets/Skeleton.h"
#include "tests/support/GLTestContext.h"
#include "tests/tools/exporter/ExporterTestHelpers.h"

namespace {

using exporter_test::FixturePath;
using exporter_test::RunQelport;
using exporter_test::ScratchFolder;

void ExpectMatrixNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "column " << c << " row " << r;
    }
}

TEST(RoundTripTest, SkinnedGltfLoadsAndPoses) {
    ScratchFolder scratch;
    const std::string base = scratch.File("skinned");
    const auto run = RunQelport(scratch, {FixturePath("skinned.gltf"), base});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    Skeleton skeleton;
    Animation animation;
    ASSERT_TRUE(Skeleton::Load(base + ".skel", skeleton));
    ASSERT_TRUE(Animation::Load(base + ".anim", animation));
    ASSERT_EQ(skeleton.JointCount(), 6u);
    ASSERT_EQ(animation.NodeCount(), 6u);

    // At the first key every joint is in its bind pose: global x offset is the identity.
    std::vector<glm::mat4> palette(6);
    Animation::ComputeBoneTransforms(animation, skeleton, palette, 0.0f);
    for (size_t j = 0; j < palette.size(); ++j) {
        SCOPED_TRACE("joint " + std::to_string(j));
        ExpectMatrixNear(palette[j], glm::mat4(1.0f));
    }
    // Half a second in, Hip (joint 1) is at its second key, raised by 0.5.
    Animation::ComputeBoneTransforms(animation, skeleton, palette, 0.5f);
    ExpectMatrixNear(palette[1], glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.5f, 0.0f)));

    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    Model model;
    ASSERT_TRUE(Model::Load(base + ".vmsh", model));
    EXPECT_EQ(model.vertexCount, 7u);
    EXPECT_EQ(model.indexCount, 9u);
}

}  // namespace
