// Real models from Debian's assimp-testmodels package: Qelport converts them into files that the
// engine's loaders accept and can pose, and rejects the package's invalid models.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/graphics/assets/Animation.h"
#include "engine/graphics/assets/Skeleton.h"
#include "engine/graphics/assets/formats/ModelFormat.h"
#include "tests/tools/exporter/ExporterTestHelpers.h"

namespace {

using exporter_test::kTestModels;
using exporter_test::ReadBytes;
using exporter_test::RunQelport;
using exporter_test::ScratchFolder;
namespace fs = std::filesystem;

struct ConvertedModel {
    ModelFileData model;
    Skeleton skeleton;
    Animation animation;
};

// Runs Qelport on `source` and loads the three files back: the skeleton and the animation
// through the engine's loaders, the model through the checks of its loader (its upload needs GL).
bool Convert(const ScratchFolder& scratch, const std::string& source, ConvertedModel& converted) {
    const std::string base = scratch.File("model");
    const auto run = RunQelport(scratch, {source, base});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (run.exitCode != 0) return false;
    std::string error;
    const std::vector<uint8_t> model = ReadBytes(base + ".vmsh");
    EXPECT_TRUE(ReadModelFile(model.data(), model.size(), converted.model, error)) << error;
    EXPECT_TRUE(Skeleton::Load(base + ".skel", converted.skeleton));
    EXPECT_TRUE(Animation::Load(base + ".anim", converted.animation));
    return !testing::Test::HasFailure();
}

bool HasWeight(const ModelVertex& vertex) {
    for (float weight : vertex.bones.weights) {
        if (weight != 0.0f) return true;
    }
    return false;
}

// A test name from a file name: "anim_test.x" gives "anim_test_x".
std::string TestName(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

struct RealModel {
    const char* path;
    bool skinned;
    size_t unweighted;  // vertices of a skinned model that no bone with a node of its name weighs
    bool animated;      // some node has keys
};

void PrintTo(const RealModel& model, std::ostream* out) { *out << model.path; }

class RealModelTest : public testing::TestWithParam<RealModel> {};

TEST_P(RealModelTest, ConvertsIntoFilesTheEngineReads) {
    const std::string source = std::string(kTestModels) + "/" + GetParam().path;
    if (!fs::exists(source)) GTEST_SKIP() << "assimp-testmodels is not installed";
    ScratchFolder scratch;
    ConvertedModel converted;
    ASSERT_TRUE(Convert(scratch, source, converted));

    const auto& vertices = converted.model.vertices;
    const auto& joints = converted.skeleton.joints;
    EXPECT_FALSE(vertices.empty());
    EXPECT_FALSE(converted.model.indices.empty());
    EXPECT_EQ(converted.model.indices.size() % 3, 0u);
    EXPECT_EQ(converted.animation.nodes.size(), joints.size());
    EXPECT_GT(converted.animation.ticksPerSecond, 0.0f);
    EXPECT_GE(converted.animation.duration, 0.0);

    size_t weighted = 0;
    for (const ModelVertex& vertex : vertices) {
        for (int slot = 0; slot < 4; ++slot) {
            if (vertex.bones.weights[slot] != 0.0f) {
                ASSERT_LT(vertex.bones.jointIds[slot], joints.size());
            }
        }
        if (HasWeight(vertex)) ++weighted;
    }
    if (GetParam().skinned) {
        EXPECT_FALSE(joints.empty());
        EXPECT_EQ(vertices.size() - weighted, GetParam().unweighted) << "vertices without any weight";
    } else {
        EXPECT_EQ(weighted, 0u);
    }

    size_t keys = 0;
    for (const AnimationNode& node : converted.animation.nodes) {
        keys += node.position.KeyCount() + node.rotation.KeyCount() + node.scaling.KeyCount();
    }
    EXPECT_EQ(keys > 0, GetParam().animated);

    // Posed across the clip, every palette matrix stays finite.
    std::vector<glm::mat4> palette(joints.size());
    for (float seconds : {0.0f, 0.37f, 1.0f, 2.5f}) {
        Animation::ComputeBoneTransforms(converted.animation, converted.skeleton, palette, seconds);
        for (const glm::mat4& matrix : palette) {
            for (int c = 0; c < 4; ++c) {
                for (int r = 0; r < 4; ++r) ASSERT_TRUE(std::isfinite(matrix[c][r])) << seconds << " s";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AssimpTestModels, RealModelTest,
    testing::Values(RealModel{"glTF2/simple_skin/simple_skin.gltf", true, 0, true},
                    RealModel{"FBX/animation_with_skeleton.fbx", true, 0, true},
                    RealModel{"FBX/huesitos.fbx", true, 0, true},
                    RealModel{"X/anim_test.x", true, 20, true},        // bones joint3 and joint4 have no node
                    RealModel{"X/BCN_Epileptic.X", true, 0, true},     // three meshes sharing bones
                    RealModel{"MD5/SimpleCube.md5mesh", true, 0, false},  // bones, no animation
                    RealModel{"FBX/spider.fbx", false, 0, false},
                    RealModel{"Collada/duck.dae", false, 0, false},
                    RealModel{"OBJ/spider.obj", false, 0, false}),
    [](const testing::TestParamInfo<RealModel>& info) { return TestName(info.param.path); });

// Every file of the package's invalid/ folder but its readme and the one the library repairs.
std::vector<std::string> InvalidModels() {
    std::vector<std::string> paths;
    const fs::path folder = fs::path(kTestModels) / "invalid";
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        const std::string name = entry.path().filename().string();
        // malformed2.obj: the library replaces its missing material and drops its empty face.
        if (name != "readme.txt" && name != "malformed2.obj") paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

class InvalidModelTest : public testing::TestWithParam<std::string> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(InvalidModelTest);

TEST_P(InvalidModelTest, RejectedWithExitTwoAndNoFile) {
    if (exporter_test::kSanitizerBuild && GetParam().find("OutOfMemory") != std::string::npos) {
        GTEST_SKIP() << "the sanitizer's allocator aborts on the failed allocation instead of throwing";
    }
    ScratchFolder scratch;
    const auto run = RunQelport(scratch, {GetParam(), scratch.File("out")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.rfind("Error parsing '" + GetParam() + "': '", 0), 0u) << run.err;
    EXPECT_TRUE(scratch.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(AssimpTestModels, InvalidModelTest, testing::ValuesIn(InvalidModels()),
                         [](const testing::TestParamInfo<std::string>& info) { return TestName(info.param); });

// The import library leaks the mesh of this file when its validation rejects it; the leak report
// must not turn the exit code into another one in the sanitizer build.
TEST(LeakingImportTest, RejectedWithExitTwoInEveryBuild) {
    const std::string source = std::string(kTestModels) + "/RAW/WithColor.raw";
    if (!fs::exists(source)) GTEST_SKIP() << "assimp-testmodels is not installed";
    ScratchFolder scratch;
    const auto run = RunQelport(scratch, {source, scratch.File("out")});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err.find("LeakSanitizer"), std::string::npos) << run.err;
}

TEST(RepairedModelTest, MalformedObjThatTheLibraryRepairsConverts) {
    const std::string source = std::string(kTestModels) + "/invalid/malformed2.obj";
    if (!fs::exists(source)) GTEST_SKIP() << "assimp-testmodels is not installed";
    ScratchFolder scratch;
    ConvertedModel converted;
    ASSERT_TRUE(Convert(scratch, source, converted));
    EXPECT_EQ(converted.model.indices.size(), 30u);  // five quads; the empty face is gone
}

}  // namespace
