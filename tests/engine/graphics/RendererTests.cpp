#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screenshot.h"
#include "engine/graphics/context/GLContext.h"
#include "engine/graphics/context/GLStateCache.h"
#include "host/HostWindow.h"
#include "tests/engine/graphics/GLCallGuard.h"

namespace {

// A hidden window of the given client size and a renderer started on it.
class RendererTest : public testing::Test {
protected:
    void Start(int width, int height) {
        window = host::CreateHostWindow("Renderer test", 0, 0, width, height, false, 0);
        if (window == nullptr) GTEST_SKIP() << "no window (run under xvfb-run -a)";
        ASSERT_TRUE(renderer->Init(window, width, height));
    }
    void TearDown() override {
        renderer.reset();
        host::DestroyHostWindow(window);
    }
    void ExpectViewport(int x, int y, int width, int height) {
        EXPECT_EQ(renderer->viewport.x, x);
        EXPECT_EQ(renderer->viewport.y, y);
        EXPECT_EQ(renderer->viewport.width, width);
        EXPECT_EQ(renderer->viewport.height, height);
        // And it reached GL through the cache.
        EXPECT_EQ(g_GLStateCache.viewport[0], x);
        EXPECT_EQ(g_GLStateCache.viewport[1], y);
        EXPECT_EQ(g_GLStateCache.viewport[2], width);
        EXPECT_EQ(g_GLStateCache.viewport[3], height);
    }

    host::HostWindow* window = nullptr;
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>();
};

TEST(RendererDefaults, ConstructionSetsTheInitialValuesWithoutGL) {
    const Renderer renderer;
    EXPECT_EQ(renderer.context, nullptr);
    EXPECT_EQ(renderer.currentCamera, nullptr);
    EXPECT_FLOAT_EQ(renderer.aspect, 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(renderer.exposure, 1.0f);
    EXPECT_FLOAT_EQ(renderer.maxLuminance, 16.0f);
    EXPECT_FLOAT_EQ(renderer.middleGrey, 0.1f);
    EXPECT_FLOAT_EQ(renderer.luminanceLimit, 0.0f);
    EXPECT_FLOAT_EQ(renderer.bloomWeights[0], 0.0f);
    EXPECT_FLOAT_EQ(renderer.bloomWeights[1], 0.0f);
    EXPECT_FLOAT_EQ(renderer.bloomWeights[2], 1.0f);
    EXPECT_FLOAT_EQ(renderer.bloomFilterSize, 1.75f);
    EXPECT_EQ(renderer.bloomSampleCount, 6);
    EXPECT_EQ(renderer.bloomPasses, 4);
}

TEST_F(RendererTest, StartUpMakesTheCameraLightAndSceneTarget) {
    Start(320, 180);
    ASSERT_NE(renderer->context, nullptr);
    EXPECT_TRUE(renderer->context->HasContext());
    ASSERT_NE(renderer->defaultCamera, nullptr);
    EXPECT_EQ(renderer->currentCamera, renderer->defaultCamera);
    EXPECT_EQ(GetEyePosition(*renderer->defaultCamera), glm::vec3(0.0f, -5.0f, 0.0f));
    ASSERT_NE(renderer->directionalLight, nullptr);
    EXPECT_EQ(renderer->directionalLight->direction, glm::vec3(-0.57f, -0.69f, -0.44f));
    ASSERT_NE(renderer->effects.GetFirstEffect(), nullptr);
    EXPECT_EQ(renderer->effects.GetFirstEffect()->width, 1280);

    EXPECT_TRUE(renderer->RenderFrame());
    EXPECT_EQ(renderer->projectionMatrix, renderer->context->projection);
    EXPECT_EQ(renderer->viewMatrix, ComputeViewMatrix(*renderer->defaultCamera));
    EXPECT_EQ(renderer->viewProjection, renderer->projectionMatrix * renderer->viewMatrix);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererTest, StartUpTruncatesTheSpareAndResizeRoundsIt) {
    // One pixel wider than 16:9: 0 at start-up, 1 after a resize to the same size.
    Start(1281, 720);
    ExpectViewport(0, 0, 1280, 720);
    renderer->Resize(1281, 720);
    ExpectViewport(1, 0, 1280, 720);
    EXPECT_EQ(renderer->clientWidth, 1281);

    renderer->Resize(1920, 1200);
    ExpectViewport(0, 60, 1920, 1080);
    renderer->Resize(2560, 1080);
    ExpectViewport(320, 0, 1920, 1080);
    // Zero sizes (a minimised window) change nothing.
    renderer->Resize(0, 700);
    renderer->Resize(900, 0);
    ExpectViewport(320, 0, 1920, 1080);
    EXPECT_EQ(renderer->clientWidth, 2560);
    EXPECT_EQ(renderer->clientHeight, 1080);
}

TEST_F(RendererTest, ShutdownCallsNoGLOnceTheContextIsGone) {
    Start(320, 180);
    for (int frame = 0; frame < 3; ++frame) renderer->RenderFrame();
    // An asset with a GL texture, which must go before the context.
    const std::string image = std::string(OSTRAVEL_BINARY_DIR) + "/test-home/shutdown-texture.png";
    ASSERT_TRUE(SaveScreenshot(image.c_str(), 16, 16));
    const int32_t index = renderer->LoadTexture(image);
    ASSERT_TRUE(renderer->assets.textures[index]->loaded);
    {
        GLCallGuard guard;
        renderer->Shutdown();
        EXPECT_GT(guard.GetCallCount(), 0) << "releasing the GL objects goes through the guard";
        EXPECT_EQ(guard.GetCallsWithoutContext(), 0) << guard.GetFirstCallWithoutContext();
        EXPECT_EQ(renderer->context, nullptr);
        EXPECT_TRUE(renderer->assets.textures.empty());

        // A second shut-down, and the destruction of every member, call no GL at all.
        guard.ResetCounts();
        renderer->Shutdown();
        renderer.reset();
        EXPECT_EQ(guard.GetCallCount(), 0) << guard.GetFirstCallWithoutContext();

        // The guard itself sees a stray call.
        GLuint texture = 1;
        glDeleteTextures(1, &texture);
        EXPECT_EQ(guard.GetCallsWithoutContext(), 1);
        EXPECT_EQ(guard.GetFirstCallWithoutContext(), "glDeleteTextures");
    }
}

}  // namespace
