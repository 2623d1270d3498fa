// The renderer's particle pass on its scene target: an effect in a whole frame, and one hidden
// behind a wall, with inactive systems left alone and the pass's state restored. Reads the scene
// target's colour before tone mapping. Needs an X display (xvfb-run -a).

#include "engine/graphics/Renderer.h"
#include "engine/graphics/context/GLContext.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "tests/support/SceneTargetTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ParticlePassTest : public SceneTargetTest {
protected:
    ParticlePassTest() : SceneTargetTest("Particle pass test") {}
    void SetUp() override {
        SceneTargetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        camera = LookFrom(glm::vec3(0, 0, 50), glm::vec3(0));
    }

    // An effect that emits eight still particles per 16 ms frame at `where`, each a white sprite
    // ten units wide tinted (0.1, 0.05, 0.025).
    ParticleSystem* AddEffect(const glm::vec3& where) {
        const std::string sprite = std::string(OSTRAVEL_TEST_DIR) + "/engine/graphics/particles/fixtures/WhiteSprite.tga";
        ParticleSystem* system = renderer.CreateParticleSystem(sprite.c_str(), where);
        EXPECT_NE(system, nullptr);
        if (system == nullptr) return nullptr;
        system->spawnRate = 500;
        system->deltaTime = 0.016f;
        system->lifetime = 10.0f;
        system->startScale = 10.0f;
        system->tint = glm::vec4(0.1f, 0.05f, 0.025f, 1.0f);
        return system;
    }
};

void ExpectColour(const glm::vec4& actual, const glm::vec3& expected, const char* what) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 0.01f) << what << " channel " << c;
}

const glm::vec3 kEightParticles(0.8f, 0.4f, 0.2f);

TEST_F(ParticlePassTest, AFrameDrawsTheActiveEffectsAdditivelyAndLeavesInactiveOnesAlone) {
    ParticleSystem* shown = AddEffect(glm::vec3(0.0f));
    ParticleSystem* parked = AddEffect(glm::vec3(15, 0, 0));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(parked, nullptr);
    parked->active = 0;

    ASSERT_TRUE(renderer.RenderFrame());
    ReadScene();
    // Eight overlapping particles all add up: none hides another, as none writes depth.
    ExpectColour(At(glm::vec3(0.0f)), kEightParticles, "the effect");
    ExpectColour(At(glm::vec3(15, 0, 0)), glm::vec3(0.0f), "the inactive effect");
    ExpectColour(At(glm::vec3(-15, 0, 0)), glm::vec3(0.0f), "beside the effect");
    EXPECT_EQ(parked->firstUpdate, 1) << "an inactive system is not updated";
    EXPECT_EQ(shown->firstUpdate, 0);

    // The next frame moves the effect's particles on: still there, eight more on top.
    ASSERT_TRUE(renderer.RenderFrame());
    ReadScene();
    ExpectColour(At(glm::vec3(0.0f)), 2.0f * kEightParticles, "two frames of particles");
}

TEST_F(ParticlePassTest, AnEffectBehindAWallIsHiddenAndThePassRestoresItsState) {
    ASSERT_NE(AddEffect(glm::vec3(0.0f)), nullptr);
    renderer.viewProjection = renderer.context->projection * ComputeViewMatrix(camera);

    // The scene target cleared, with a wall's depth (the nearest) over its left half.
    const FrameBuffer& scene = renderer.effects.GetFirstEffect()->target;
    scene.Bind();
    SetCachedViewport(0, 0, kSceneWidth, kSceneHeight);
    glClear(scene.GetClearMask());
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kSceneWidth / 2, kSceneHeight);
    SetCachedClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    SetCachedClearDepth(1.0);
    glDisable(GL_SCISSOR_TEST);

    renderer.RenderParticles();
    ReadScene();
    ExpectColour(At(glm::vec3(2, 0, 0)), kEightParticles, "in front of the open half");
    ExpectColour(At(glm::vec3(-2, 0, 0)), glm::vec3(0.0f), "behind the wall");

    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_RASTERIZER_DISCARD));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(g_GLStateCache.blendEnabled, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
