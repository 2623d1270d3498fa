// The generated models, skeletons and clips in the run-time tree load through the engine's
// loaders and fit what the game expects of them.
#include <gtest/gtest.h>

#include <IL/il.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/assets/Animation.h"
#include "engine/graphics/assets/Model.h"
#include "engine/graphics/assets/Skeleton.h"
#include "engine/graphics/assets/Texture.h"
#include "engine/graphics/assets/formats/ModelFormat.h"
#include "host/Files.h"
#include "tests/support/GLTestContext.h"
#include "tools/assetgen/ModelCatalogue.h"

namespace {

ModelFileData ReadModel(const std::string& file) {
    ModelFileData model;
    std::string error;
    const auto bytes = host::ReadWholeFile(file);
    EXPECT_TRUE(bytes) << file;
    if (bytes) {
        EXPECT_TRUE(ReadModelFile(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), model, error))
            << file << ": " << error;
    }
    return model;
}

void Bounds(const ModelFileData& model, glm::vec3& low, glm::vec3& high) {
    low = glm::vec3(1e30f);
    high = glm::vec3(-1e30f);
    for (const ModelVertex& v : model.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
}

}  // namespace

TEST(GeneratedModelTest, EveryModelAndTextureLoadsThroughTheEngine) {
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    ilInit();  // as the renderer's start-up does
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
    ilEnable(IL_ORIGIN_SET);
    for (const ModelEntry& entry : kModelCatalogue) {
        SCOPED_TRACE(entry.model);
        Model model;
        ASSERT_TRUE(Model::Load(std::string(entry.model) + ".vmsh", model));
        EXPECT_GT(model.vertexCount, 0u);
        EXPECT_GT(model.indexCount, 0u);
        EXPECT_EQ(model.indexCount % 3, 0u);
        Texture texture;
        EXPECT_TRUE(texture.Load(entry.texture, 0, true)) << entry.texture;
        if (std::string(entry.emissive) != "0") {
            Texture emissive;
            EXPECT_TRUE(emissive.Load(entry.emissive, 3, true)) << entry.emissive;
        }
    }
    // Within the draw key's limit of 64 models per run, the overlay's quad included.
    EXPECT_LE(kModelCatalogueSize, 64u);
}

// The level files are written from data/README.md: it names every generated model and clip.
TEST(GeneratedModelTest, ReadmeNamesEveryModelAndClip) {
    const auto readme = host::ReadWholeFile(std::string(OSTRAVEL_SOURCE_DIR) + "/data/README.md");
    ASSERT_TRUE(readme);
    for (const ModelEntry& entry : kModelCatalogue) {
        const std::string model = entry.model;
        EXPECT_NE(readme->find(model.substr(model.rfind('/') + 1)), std::string::npos) << model;
    }
    for (const char* clip : kCharacterClips) EXPECT_NE(readme->find(clip), std::string::npos) << clip;
}

TEST(GeneratedModelTest, CharacterSkeletonAndClipsFitTheGame) {
    Skeleton skeleton;
    ASSERT_TRUE(Skeleton::Load("data/model/Characters/Ostra.skel", skeleton));
    EXPECT_GE(skeleton.JointCount(), 10u);
    EXPECT_LE(skeleton.JointCount(), 64u);  // the skinned programs hold 64 bones

    // Every vertex names joints of this skeleton with weights that sum to 1.
    const ModelFileData body = ReadModel("data/model/Characters/Ostra.vmsh");
    ASSERT_FALSE(body.vertices.empty());
    for (const ModelVertex& v : body.vertices) {
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i) {
            EXPECT_LT(v.bones.jointIds[i], skeleton.JointCount());
            sum += v.bones.weights[i];
        }
        ASSERT_NEAR(sum, 1.0f, 1e-5f);
    }

    ASSERT_EQ(std::size(kCharacterClips), 11u);
    for (size_t i = 0; i < std::size(kCharacterClips); ++i) {
        SCOPED_TRACE(kCharacterClips[i]);
        Animation clip;
        ASSERT_TRUE(Animation::Load(std::string("data/model/Characters/") + kCharacterClips[i] + ".anim", clip));
        ASSERT_EQ(clip.NodeCount(), skeleton.JointCount());
        ASSERT_GT(clip.ticksPerSecond, 0.0f);
        const double seconds = clip.duration / clip.ticksPerSecond;
        EXPECT_GE(seconds + 1e-6, kCharacterClipHeld[i]);
        // The held pose is a real pose: finite matrices, and the clip moves the body.
        std::vector<glm::mat4> start(skeleton.JointCount()), held(skeleton.JointCount());
        Animation::ComputeBoneTransforms(clip, skeleton, start, 0.0f);
        // Looping clips (stand, look around, move, celebrate) are looked at 0.3 s in.
        const bool loops = kCharacterClipHeld[i] == 0.0f || i == 10;
        Animation::ComputeBoneTransforms(clip, skeleton, held, loops ? 0.3f : kCharacterClipHeld[i]);
        float moved = 0.0f;
        for (size_t j = 0; j < held.size(); ++j) {
            for (int c = 0; c < 4; ++c) {
                for (int r = 0; r < 4; ++r) {
                    ASSERT_TRUE(std::isfinite(held[j][c][r]));
                    moved += std::fabs(held[j][c][r] - start[j][c][r]);
                }
            }
        }
        EXPECT_GT(moved, 0.01f);
    }
}

// The body posed by a clip at a time: every vertex through its joints (as the skinned programs do).
std::vector<glm::vec3> Posed(const ModelFileData& body, Skeleton& skeleton, const char* clipName, float seconds) {
    Animation clip;
    EXPECT_TRUE(Animation::Load(std::string("data/model/Characters/") + clipName + ".anim", clip));
    std::vector<glm::mat4> palette(skeleton.JointCount());
    Animation::ComputeBoneTransforms(clip, skeleton, palette, seconds);
    std::vector<glm::vec3> points;
    for (const ModelVertex& v : body.vertices) {
        glm::mat4 m(0.0f);
        for (int i = 0; i < 4; ++i) m += palette[v.bones.jointIds[i]] * v.bones.weights[i];
        points.push_back(glm::vec3(m * glm::vec4(v.position, 1.0f)));
    }
    return points;
}

// The clips show what the game means by them: standing is close to the bind pose (so the bind
// matrices match the joints), aiming points the cannon ahead (+z) near the beam's height,
// the held death pose lies on the floor, the celebration raises the arms over the head.
TEST(GeneratedModelTest, CharacterClipsShowTheirPoses) {
    Skeleton skeleton;
    ASSERT_TRUE(Skeleton::Load("data/model/Characters/Ostra.skel", skeleton));
    const ModelFileData body = ReadModel("data/model/Characters/Ostra.vmsh");
    ASSERT_FALSE(body.vertices.empty());
    auto bounds = [](const std::vector<glm::vec3>& points, glm::vec3& low, glm::vec3& high) {
        low = glm::vec3(1e30f);
        high = glm::vec3(-1e30f);
        for (const glm::vec3& p : points) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    };
    const std::vector<glm::vec3> stand = Posed(body, skeleton, "Ostra_00_Stand", 0.0f);
    float farthest = 0.0f;
    for (size_t i = 0; i < stand.size(); ++i) farthest = std::max(farthest, glm::length(stand[i] - body.vertices[i].position));
    EXPECT_LT(farthest, 1.5f);

    glm::vec3 low, high;
    bounds(Posed(body, skeleton, "Ostra_03_Aim", kCharacterClipHeld[3]), low, high);
    EXPECT_GT(high.z, 8.0f);
    bounds(Posed(body, skeleton, "Ostra_08_Death", kCharacterClipHeld[8]), low, high);
    EXPECT_LT(high.y, 14.0f);
    EXPECT_GT(low.y, -1.0f);
    bounds(Posed(body, skeleton, "Ostra_10_Celebrate", 0.3f), low, high);
    EXPECT_GT(high.y, 27.0f);

    // No clip sinks the body into the floor at any moment the game shows.
    for (size_t i = 0; i < std::size(kCharacterClips); ++i) {
        const float span = kCharacterClipHeld[i] > 0.0f ? kCharacterClipHeld[i] : 2.0f;
        for (int k = 0; k <= 20; ++k) {
            bounds(Posed(body, skeleton, kCharacterClips[i], span * k / 20), low, high);
            EXPECT_GT(low.y, -0.5f) << kCharacterClips[i] << " at " << span * k / 20;
        }
    }
}

TEST(GeneratedModelTest, ShapesTheGameDependsOn) {
    glm::vec3 low, high;
    // The overlay quad: unit, centred, counter-clockwise, v = 0 at the bottom.
    const ModelFileData quad = ReadModel("data/model/UIObj/quad.vmsh");
    ASSERT_EQ(quad.indices.size(), 6u);
    Bounds(quad, low, high);
    EXPECT_EQ(low, glm::vec3(-0.5f, -0.5f, 0.0f));
    EXPECT_EQ(high, glm::vec3(0.5f, 0.5f, 0.0f));
    for (const ModelVertex& v : quad.vertices) {
        EXPECT_EQ(v.texCoord, glm::vec2(v.position.x + 0.5f, v.position.y + 0.5f));
    }
    for (size_t t = 0; t < quad.indices.size(); t += 3) {
        const glm::vec3 a = quad.vertices[quad.indices[t]].position, b = quad.vertices[quad.indices[t + 1]].position,
                        c = quad.vertices[quad.indices[t + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f);
    }
    // Floors are 400 units wide with their top at y = 0.
    for (const char* floor : {"StoneFloor", "FactoryFloor", "OrientalFloor", "TutorialFloor"}) {
        SCOPED_TRACE(floor);
        Bounds(ReadModel(std::string("data/model/Arena/") + floor + ".vmsh"), low, high);
        EXPECT_NEAR(high.x - low.x, 400.0f, 1e-3f);
        EXPECT_NEAR(high.z - low.z, 400.0f, 1e-3f);
        EXPECT_NEAR(high.y, 0.0f, 1e-3f);
    }
    // The 360-degree shield is the sphere of radius 18 the lasers stop at; the EMP pulse is drawn
    // at scale 50 around its stun radius of 25.
    Bounds(ReadModel("data/model/Props/Shield360.vmsh"), low, high);
    EXPECT_NEAR(high.y, 18.0f, 0.5f);
    Bounds(ReadModel("data/model/Props/EMP.vmsh"), low, high);
    EXPECT_NEAR(high.x - low.x, 1.0f, 0.1f);
    // The shield, held 10 above the feet with its height along x, clears the floor.
    Bounds(ReadModel("data/model/Props/Shield.vmsh"), low, high);
    EXPECT_LE(high.x - low.x, 20.0f);
    // The marker ring lies in the xy plane (the game lays it flat), its tab along -y.
    Bounds(ReadModel("data/model/Props/Marker.vmsh"), low, high);
    EXPECT_LT(high.z - low.z, 1.0f);
    EXPECT_NEAR(high.y, 10.0f, 0.1f);
    EXPECT_NEAR(low.y, -13.0f, 0.1f);
    // The character stands on y = 0 and faces +z, its arm cannon on its right (-x).
    Bounds(ReadModel("data/model/Characters/Ostra.vmsh"), low, high);
    EXPECT_NEAR(low.y, 0.0f, 1e-3f);
    EXPECT_GT(high.y, 20.0f);
    EXPECT_LT(high.y, 30.0f);
}
