/*
 * Draws a glowing square through the scene, HDR and bloom effects and reads the pixels back, to
 * check that the glow spreads, that pass counts are capped and that settings reach the blur
 * passes. The fixture builds a fresh chain for each test. A frame clears the scene target, lights
 * the square in its emissive attachment, publishes the scene's outputs, runs the chain and copies
 * the bloom target into a byte array, which the pixel checks then read. The last test drives a
 * whole Renderer in a window of its own instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/BloomEffect.h"
#include "engine/graphics/post/EffectChain.h"
#include "engine/graphics/post/HDREffect.h"
#include "engine/graphics/post/ScreenQuad.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "host/HostWindow.h"
#include "tests/engine/graphics/post/HDRChainFixture.h"
#include "tests/support/GLTestContext.h"

namespace {

// These have to match the 1280 x 720 scene target of the first effect, because the readback
// buffer, the viewport and the expected pass sizes are worked out from them.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// A 32 x 32 glowing square in the middle of the scene's emissive target.
constexpr int kSpotX = 624;
constexpr int kSpotY = 344;
constexpr int kSpotSize = 32;

// The renderer's chain: the first effect, HDR (id 1) and bloom (id 2) with the game's programs.
class BloomEffectTest : public HDRChainFixture {
protected:
    void SetUp() override {
        HDRChainFixture::SetUp();
        // A skip or a failed assertion in the base SetUp returns only from that function, so
        // without this check the code below would go on with no context or programs.
        if (IsSkipped() || HasFatalFailure()) return;
        EffectDesc desc;
        desc.programs = {programs.Get("Blur"), programs.Get("Average"), programs.Get("EmissiveFilter")};
        bloom = dynamic_cast<BloomEffect*>(chain.AddEffect("BloomEffect", desc));
        ASSERT_NE(bloom, nullptr);
    }

    // A black scene with the glowing square in its emissive target, through the whole chain.
    void RunSpotFrame() {
        chain.ClearOutputs();
        const FrameBuffer& scene = chain.GetFirstEffect()->target;
        scene.Bind();
        // The scissor test is still off here, so the clear covers the whole target and the square
        // drawn next is the only light in the frame.
        glClear(scene.GetClearMask());
        const GLfloat glow[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glEnable(GL_SCISSOR_TEST);
        glScissor(kSpotX, kSpotY, kSpotSize, kSpotSize);
        // Draw buffer 2 is the emissive target. Buffer clears obey the scissor box, so only x 624
        // to 655 and y 344 to 375 turn white.
        glClearBufferfv(GL_COLOR, 2, glow);
        glDisable(GL_SCISSOR_TEST);
        SetCachedViewport(0, 0, kWidth, kHeight);
        chain.RegisterFirstOutputs();
        chain.Run();
        // One byte for each of four channels: 1280 * 720 * 4 = 3686400. The readback below is
        // given this size as its limit, so the buffer must be sized first.
        result.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        glGetTextureImage(bloom->target.GetColourTexture(0), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          static_cast<GLsizei>(result.size()), result.data());
    }
    // Rows are stored one after another from y = 0 with four bytes a pixel, so Red(1, 1) reads
    // byte (1280 + 1) * 4 = 5124. There is no range check, and RunSpotFrame must have filled the
    // buffer.
    int Red(int x, int y) const { return result[(static_cast<size_t>(y) * kWidth + x) * 4]; }

    BloomEffect* bloom = nullptr;
    std::vector<uint8_t> result;
};

TEST_F(BloomEffectTest, PassesAreHalvedInSizeAndTheirCountIsCappedAtEight) {
    EXPECT_EQ(bloom->passCount, 1);  // the description's count until the level's settings arrive
    EXPECT_NE(bloom->combineProgram, nullptr);
    EXPECT_NE(bloom->emissiveFilter->program, nullptr);
    EXPECT_EQ(bloom->emissiveFilter->width, kWidth);
    const int sizes[kMaxBloomPasses][2] = {{1280, 720}, {640, 360}, {320, 180}, {160, 90},
                                           {80, 45},    {40, 22},   {20, 11},   {10, 5}};
    // Each size is the one before it halved with integer division, so odd sizes round down: 45
    // gives 22 and 11 gives 5.
    for (int i = 0; i < kMaxBloomPasses; ++i) {
        EXPECT_EQ(bloom->blurPasses[i]->width, sizes[i][0]) << "pass " << i;
        EXPECT_EQ(bloom->blurPasses[i]->height, sizes[i][1]) << "pass " << i;
        EXPECT_EQ(bloom->blurPasses[i]->horizontal.height, sizes[i][1]) << "pass " << i;
    }

    // Pairs of the count asked for and the count kept. Only the upper end is limited; zero and
    // negative counts are stored as given.
    const int32_t passes[][2] = {{12, 8}, {8, 8}, {7, 7}, {0, 0}, {-3, -3}};
    for (const auto& [given, used] : passes) {
        BloomParams params;
        params.passes = given;
        params.sampleCount = 9;
        params.filterSize = 3.0f;
        bloom->SetParams(params);
        EXPECT_EQ(bloom->passCount, used) << "passes " << given;
    }
    // The blur settings reach all eight passes, also those not in use.
    BlurParams read;
    bloom->blurPasses[7]->GetParams(read);
    EXPECT_EQ(read.sampleCount, 7);
    EXPECT_FLOAT_EQ(read.filterSize, 3.0f);

    EffectDesc many;
    many.passCount = 12;
    // The constructor applies the same cap to the description's count, without SetParams being
    // called.
    EXPECT_EQ(BloomEffect(many).passCount, 8);
}

TEST_F(BloomEffectTest, AnEmissiveSpotBleedsIntoItsNeighbours) {
    bloom->SetParams(BloomParams{});  // the renderer's defaults: 4 passes, 6 taps over 1.75, a box
    RunSpotFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const int centreX = kSpotX + kSpotSize / 2;
    const int centreY = kSpotY + kSpotSize / 2;
    EXPECT_GT(Red(centreX, centreY), 0);
    // Outside the square, sideways, upwards and diagonally: the glow has spread.
    EXPECT_GT(Red(kSpotX + kSpotSize + 16, centreY), 0);
    // The lit columns end at 624 and 655, so this pixel at 607 and the one at 672 above both lie
    // 17 pixels outside the square.
    EXPECT_GT(Red(kSpotX - 17, centreY), 0);
    EXPECT_GT(Red(centreX, kSpotY + kSpotSize + 16), 0);
    EXPECT_GT(Red(kSpotX + kSpotSize + 12, kSpotY + kSpotSize + 12), 0);
    EXPECT_GT(Red(centreX, centreY), Red(kSpotX + kSpotSize + 16, centreY));
    // Far away the scene stays black.
    EXPECT_EQ(Red(100, 100), 0);
    EXPECT_EQ(Red(centreX + 200, centreY), 0);
    // The full-size viewport is back for what follows.
    EXPECT_EQ(g_GLStateCache.viewport[2], kWidth);
    EXPECT_EQ(g_GLStateCache.viewport[3], kHeight);
}

TEST_F(BloomEffectTest, WithoutPassesTheCombineAddsTheUnblurredFilter) {
    BloomParams params;
    params.passes = 0;
    bloom->SetParams(params);
    RunSpotFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The filter over a black image gives half the glow; nothing spreads.
    EXPECT_NEAR(Red(kSpotX + 1, kSpotY + 1), 128, 1);
    // The last lit pixel of the far corner, x 655 and y 375. Half of 255 is 127.5, so the
    // tolerance of 1 takes either rounding.
    EXPECT_NEAR(Red(kSpotX + kSpotSize - 1, kSpotY + kSpotSize - 1), 128, 1);
    EXPECT_EQ(Red(kSpotX - 1, kSpotY + 1), 0);
    // x 656 is the first column past the square; even a blur of one pixel would show here.
    EXPECT_EQ(Red(kSpotX + kSpotSize, kSpotY + 1), 0);
}

TEST(BloomRendererTest, TheRenderersSettingsReachTheEffectsAndAFrameRuns) {
    host::HostWindow* window = host::CreateHostWindow("Bloom test", 0, 0, 320, 180, false, 0);
    if (window == nullptr) GTEST_SKIP() << "no window (run under xvfb-run -a)";
    host::ShowHostWindow(window);
    {
        // The inner block ends the renderer's life before the window is destroyed, so its clean-up
        // runs while the window still exists.
        Renderer renderer;
        ASSERT_TRUE(renderer.Init(window, 320, 180));
        auto* hdr = dynamic_cast<HDREffect*>(renderer.hdrEffect);
        auto* bloom = dynamic_cast<BloomEffect*>(renderer.bloomEffect);
        ASSERT_NE(hdr, nullptr);
        ASSERT_NE(bloom, nullptr);
        EXPECT_NE(hdr->program, nullptr);
        EXPECT_EQ(bloom->id, 2);

        // As the level reader writes them.
        renderer.bloomPasses = 12;
        renderer.bloomSampleCount = 5;
        renderer.bloomFilterSize = 2.0f;
        // The first weight becomes the blur's quadratic coefficient a, as the weight checked below
        // shows.
        renderer.bloomWeights[0] = 1.0f;
        renderer.ApplyBloomSettings();
        EXPECT_EQ(bloom->passCount, 8);
        BlurParams read;
        bloom->blurPasses[3]->GetParams(read);
        EXPECT_EQ(read.sampleCount, 5);
        EXPECT_FLOAT_EQ(read.filterSize, 2.0f);
        // Tap 0 of 5 sits two steps left of the centre, so with a = 1 and c still 1 its weight is
        // 1 / (1 * 4 + 1) / 5 = 0.04.
        EXPECT_NEAR(bloom->blurPasses[3]->kernel.weights[0], 1.0f / (4.0f + 1.0f) / 5.0f, 1e-6f);

        renderer.exposure = 0.7f;
        // The three floats go by position, so swapping two of them would still compile.
        hdr->SetParams(HDRParams{renderer.exposure, renderer.maxLuminance, renderer.middleGrey});
        EXPECT_FLOAT_EQ(hdr->exposure, 0.7f);

        // A scene that is not black, so that the frame runs the chain.
        renderer.fillScene = true;
        renderer.sceneFillColour = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
        EXPECT_TRUE(renderer.RenderFrame());
        // The current effect is the last one the chain ran, so this shows that the frame got as
        // far as bloom.
        EXPECT_EQ(renderer.effects.GetCurrentEffect(), renderer.bloomEffect);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    host::DestroyHostWindow(window);
}

}  // namespace
