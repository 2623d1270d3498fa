#include <gtest/gtest.h>

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/EffectChain.h"
#include "engine/graphics/post/HDREffect.h"
#include "engine/graphics/post/ScreenQuad.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "tests/engine/graphics/post/HDRChainFixture.h"
#include "tests/support/GLTestContext.h"

namespace {

// The first effect and an HDR effect with the game's "HDR" program, as the renderer chains them.
class HDREffectTest : public HDRChainFixture {
protected:
    void SetUp() override {
        HDRChainFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NE(hdr->program, nullptr);
    }

    // Fills the scene's half-float colour with `value`, runs the chain and reads the red of the
    // tone-mapped result's centre.
    int ToneMap(float value) {
        chain.ClearOutputs();
        chain.GetFirstEffect()->target.Bind();
        const GLfloat colour[4] = {value, value, value, 1.0f};
        glClearBufferfv(GL_COLOR, 0, colour);
        SetCachedViewport(0, 0, 1280, 720);
        chain.RegisterFirstOutputs();
        chain.Run();
        uint8_t pixel[4] = {0, 0, 0, 0};
        glGetTextureSubImage(hdr->target.GetColourTexture(0), 0, 640, 360, 0, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                             sizeof pixel, pixel);
        return pixel[0];
    }
};

TEST_F(HDREffectTest, BrightSceneValuesAreCompressedBelowWhite) {
    EXPECT_FLOAT_EQ(hdr->exposure, 1.0f);
    EXPECT_FLOAT_EQ(hdr->middleGrey, 0.1f);
    EXPECT_FLOAT_EQ(hdr->maxLuminance, 16.0f);
    const int one = ToneMap(1.0f);
    const int bright = ToneMap(1.5f);
    EXPECT_NEAR(one, 159, 1);  // 0.625: the curve's white is at 2
    EXPECT_GT(bright, one);
    EXPECT_LT(bright, 255);    // what a plain copy would clip shows below white
    EXPECT_EQ(ToneMap(0.0f), 0);
    EXPECT_EQ(ToneMap(8.0f), 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(HDREffectTest, ExposureAndMiddleGreyArriveThroughSetParams) {
    const int reference = ToneMap(1.5f);
    HDRParams params;
    params.exposure = 0.5f;
    params.maxLuminance = 4.0f;
    params.middleGrey = 0.1f;
    hdr->SetParams(params);
    EXPECT_FLOAT_EQ(hdr->maxLuminance, 4.0f);
    EXPECT_EQ(ToneMap(3.0f), reference);

    params.exposure = 1.0f;
    params.middleGrey = 0.2f;
    hdr->SetParams(params);
    EXPECT_EQ(ToneMap(0.75f), reference);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
