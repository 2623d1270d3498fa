// The shadow map of a frame starts from the static casters' map. Copied by the "DepthCopy" draw it
// must hold exactly the depths a framebuffer blit of that map gives, animated casters added.
// Needs an X display (xvfb-run -a) and the generated assets of the run-time tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/graphics/scene/ShadowMap.h"
#include "engine/graphics/shaders/BasicEffectProgram.h"
#include "tests/support/ArenaScene.h"
#include "tests/support/SceneTargetTest.h"

namespace {

class ShadowMapCopyTest : public SceneTargetTest {
protected:
    ShadowMapCopyTest() : SceneTargetTest("Shadow map copy test") {}

    void TearDown() override {
        scene.Leave(renderer);
        SceneTargetTest::TearDown();
    }

    // The shadow map's depths after one frame.
    std::vector<float> DrawAndReadShadowMap() {
        renderer.RenderFrame();
        const ShadowMap& map = *renderer.shadowMap;
        std::vector<float> depths(static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
        glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
        glReadPixels(0, 0, map.width, map.height, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return depths;
    }

    ArenaScene scene;
};

TEST_F(ShadowMapCopyTest, TheDrawnCopyGivesTheBlitsDepthsTexelForTexel) {
    ASSERT_NE(renderer.shadowMap, nullptr);
    ASSERT_NE(renderer.shadowMap->copyProgram, nullptr);
    ArenaSceneOptions options;
    options.staticCount = 60;
    options.animatedCount = 4;
    scene.Build(renderer, options);

    const std::vector<float> drawn = DrawAndReadShadowMap();
    renderer.shadowMap->copyProgram = nullptr;
    const std::vector<float> blitted = DrawAndReadShadowMap();

    // Casters are in the map (static and animated alike), so the comparison is not of two clears.
    const size_t covered = static_cast<size_t>(std::count_if(drawn.begin(), drawn.end(), [](float d) { return d < 1.0f; }));
    EXPECT_GT(covered, drawn.size() / 100);
    EXPECT_TRUE(drawn == blitted);

    // A frame after a static caster moved (its map redrawn) is copied the same way.
    renderer.assets.staticPool[3]->world[3] = glm::vec4(30.0f, 0.0f, -20.0f, 1.0f);
    const std::vector<float> movedBlitted = DrawAndReadShadowMap();
    renderer.shadowMap->copyProgram = renderer.programs.GetAs<BasicEffectProgram>("DepthCopy");
    renderer.assets.staticPool[3]->world[3] = glm::vec4(30.0f, 0.0f, -20.0f, 1.0f);
    const std::vector<float> movedDrawn = DrawAndReadShadowMap();
    EXPECT_FALSE(movedDrawn == drawn);
    EXPECT_TRUE(movedDrawn == movedBlitted);
}

}  // namespace
