/*
 * Checks the blur's kernel arithmetic on the CPU and then the one-pass and two-pass blur effects
 * on a GL context. A table of cases goes through ComputeBlurKernel; the other tests build effects
 * from a shared 32 x 16 description, draw small input textures and compare texels. A draw needs
 * the viewport set and the input bound on unit 0 beforehand. It leaves its own result bound there,
 * which is how the tests read the pixels back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/Blur2DEffect.h"
#include "engine/graphics/post/BlurEffect.h"
#include "engine/graphics/post/ScreenQuad.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "tests/support/GLTestContext.h"

namespace {

BlurParams MakeBlurParams(int32_t sampleCount, int32_t direction, float filterSize, float a, float b, float c) {
    BlurParams params;
    params.sampleCount = sampleCount;
    params.direction = direction;
    params.filterSize = filterSize;
    params.a = a;
    params.b = b;
    params.c = c;
    return params;
}

// One row of the kernel table. The length of weights is also the tap count expected after
// clamping, and offsets must be just as long because the loop indexes both.
struct KernelCase {
    const char* name;
    BlurParams params;
    int32_t width;
    int32_t height;
    std::vector<glm::vec2> offsets;
    std::vector<float> weights;
};

// With n taps, tap i lies x = i - (n - 1) / 2 steps from the centre. Its offset is x * filterSize
// divided by the width or height, and its weight is 1 / (a * x * x + b * x + c) / n. For b = 1, c
// = 2 and n = 3 the taps at -1, 0 and 1 give 1/3, 1/6 and 1/9.
TEST(BlurKernelTest, OffsetsAndWeightsOfEachShape) {
    // Distance between two taps in texture coordinates: 2.5 pixels of a 1280 pixel width, about
    // 0.00195.
    const float u = 2.5f / 1280.0f;
    // The weights need not add up to 1. The five-tap falloff case sums to 0.04 + 0.1 + 0.2 + 0.1 +
    // 0.04 = 0.48 and so darkens the image, while a box with c = 1 keeps its brightness.
    const std::vector<KernelCase> cases = {
        {"one tap sits at the centre with weight 1 / c", MakeBlurParams(1, kBlurHorizontal, 2.5f, 3.0f, 2.0f, 4.0f),
         1280, 720, {{0.0f, 0.0f}}, {0.25f}},
        {"box: seven taps a pixel step times 2.5 apart, each 1/7", MakeBlurParams(7, kBlurHorizontal, 2.5f, 0, 0, 1),
         1280, 720, {{-3 * u, 0}, {-2 * u, 0}, {-u, 0}, {0, 0}, {u, 0}, {2 * u, 0}, {3 * u, 0}},
         std::vector<float>(7, 1.0f / 7.0f)},
        {"vertical steps along the height", MakeBlurParams(3, kBlurVertical, 1.0f, 0, 0, 1), 1280, 720,
         {{0, -1.0f / 720}, {0, 0}, {0, 1.0f / 720}}, std::vector<float>(3, 1.0f / 3.0f)},
        {"an even count straddles the centre", MakeBlurParams(2, kBlurHorizontal, 1.0f, 0, 0, 1), 100, 10,
         {{-0.005f, 0}, {0.005f, 0}}, {0.5f, 0.5f}},
        {"a > 0 falls off from the centre, divided by n not by the sum",
         MakeBlurParams(5, kBlurHorizontal, 1.0f, 1, 0, 1), 10, 10,
         {{-0.2f, 0}, {-0.1f, 0}, {0, 0}, {0.1f, 0}, {0.2f, 0}}, {0.04f, 0.1f, 0.2f, 0.1f, 0.04f}},
        {"b tilts the weights", MakeBlurParams(3, kBlurHorizontal, 1.0f, 0, 1, 2), 10, 10,
         {{-0.1f, 0}, {0, 0}, {0.1f, 0}}, {1.0f / 3, 1.0f / 6, 1.0f / 9}},
        {"a zero denominator gives weight 0, not inf", MakeBlurParams(3, kBlurHorizontal, 1.0f, 1, 0, 0), 10, 10,
         {{-0.1f, 0}, {0, 0}, {0.1f, 0}}, {1.0f / 3, 0.0f, 1.0f / 3}},
        {"all coefficients zero give no NaN", MakeBlurParams(2, kBlurVertical, 1.0f, 0, 0, 0), 10, 10,
         {{0, -0.05f}, {0, 0.05f}}, {0.0f, 0.0f}},
        {"a count above 7 uses 7", MakeBlurParams(12, kBlurHorizontal, 2.5f, 0, 0, 1), 1280, 720,
         {{-3 * u, 0}, {-2 * u, 0}, {-u, 0}, {0, 0}, {u, 0}, {2 * u, 0}, {3 * u, 0}},
         std::vector<float>(7, 1.0f / 7.0f)},
        {"a count below 1 uses 1", MakeBlurParams(-4, kBlurHorizontal, 2.5f, 0, 0, 2), 1280, 720, {{0, 0}}, {0.5f}},
    };
    for (const KernelCase& test : cases) {
        SCOPED_TRACE(test.name);
        const BlurKernel kernel = ComputeBlurKernel(test.params, test.width, test.height);
        // This has to stop the test on a mismatch, since the loop would otherwise read past the
        // end of the expected vectors.
        ASSERT_EQ(kernel.sampleCount, static_cast<int32_t>(test.weights.size()));
        for (int32_t i = 0; i < kernel.sampleCount; ++i) {
            EXPECT_NEAR(kernel.offsets[i].x, test.offsets[i].x, 1e-7f) << "tap " << i;
            EXPECT_NEAR(kernel.offsets[i].y, test.offsets[i].y, 1e-7f) << "tap " << i;
            EXPECT_NEAR(kernel.weights[i], test.weights[i], 1e-6f) << "tap " << i;
        }
    }
}

// A 32 x 16 RGBA8 texture of `pixels` with `filter`, bound on unit 0.
GLuint MakeInputTexture(const std::vector<uint8_t>& pixels, GLint filter) {
    // The caller owns the returned texture and deletes it.
    GLuint input = 0;
    glGenTextures(1, &input);
    SetCachedActiveTexture(0);
    glBindTexture(GL_TEXTURE_2D, input);
    // The default minifying filter needs mipmaps. With only level 0 specified the texture would be
    // incomplete and would not sample its pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // GL reads 32 * 16 * 4 = 2048 bytes from the vector, so it must hold at least that many.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return input;
}

// The effects with the game's shader configuration on a small hidden context.
class BlurEffectTest : public testing::Test {
protected:
    void SetUp() override {
        if (!gl.IsReady()) GTEST_SKIP() << "no GL context (run under xvfb-run -a)";
        ASSERT_TRUE(LoadShaderEffects(sources, programs));
        CreateScreenQuad();
        // The same size as the input textures, so a filter size of 1 moves a tap by exactly one
        // texel: 1/32 across or 1/16 up.
        desc.width = 32;
        desc.height = 16;
        desc.programs = {programs.Get("Blur")};
        ASSERT_NE(desc.programs[0], nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there is no context to make GL calls on.
        if (gl.IsReady()) DestroyScreenQuad();
    }

    // Declared first and therefore destroyed last, so the context outlives the registry and the
    // description.
    GLTestContext gl;
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    EffectDesc desc;
};

TEST_F(BlurEffectTest, ParametersArriveClampedAndTheTwoPassBlurKeepsItsPassesApart) {
    BlurEffect blur(desc);
    EXPECT_NE(blur.program, nullptr);
    EXPECT_EQ(blur.kernel.sampleCount, 7);  // the construction defaults: 2.5 over 7 taps, a box
    EXPECT_NEAR(blur.kernel.weights[0], 1.0f / 7.0f, 1e-6f);
    // The last of seven taps is three steps out: 3 * 2.5 / 32 = 0.234.
    EXPECT_NEAR(blur.kernel.offsets[6].x, 3.0f * 2.5f / 32.0f, 1e-6f);

    blur.SetParams(MakeBlurParams(9, kBlurVertical, 2.0f, 0, 0, 1));
    BlurParams read;
    blur.GetParams(read);
    // GetParams returns the clamped count, not the 9 that was passed in.
    EXPECT_EQ(read.sampleCount, 7);
    EXPECT_EQ(read.direction, kBlurVertical);
    EXPECT_FLOAT_EQ(read.filterSize, 2.0f);
    // A vertical kernel divides by the height, so the last tap lies at 3 * 2 / 16 = 0.375.
    EXPECT_NEAR(blur.kernel.offsets[6].y, 3.0f * 2.0f / 16.0f, 1e-6f);

    // A vertical record still makes the embedded pass horizontal; its own pass stays vertical.
    Blur2DEffect blur2D(desc);
    blur2D.SetParams(MakeBlurParams(0, kBlurVertical, 1.5f, 0, 0, 1));
    blur2D.GetParams(read);
    EXPECT_EQ(read.direction, kBlurHorizontal);
    // The count of 0 was raised to 1, the lowest a kernel can have.
    EXPECT_EQ(read.sampleCount, 1);
    EXPECT_FLOAT_EQ(read.filterSize, 1.5f);
    blur2D.SetParams(MakeBlurParams(3, kBlurHorizontal, 1.0f, 0, 0, 1));
    EXPECT_NEAR(blur2D.horizontal.kernel.offsets[0].x, -1.0f / 32.0f, 1e-7f);
    // The offset across the pass's own axis must be exactly zero, or the two passes would no
    // longer separate into a row and a column blur.
    EXPECT_EQ(blur2D.horizontal.kernel.offsets[0].y, 0.0f);
    EXPECT_EQ(blur2D.kernel.offsets[0].x, 0.0f);
    EXPECT_NEAR(blur2D.kernel.offsets[0].y, -1.0f / 16.0f, 1e-7f);
}

TEST_F(BlurEffectTest, TwoPassBoxSpreadsOneTexelOverItsSquareAndLeavesTheResultBound) {
    // One white texel at (10, 8) of a 32 x 16 input.
    std::vector<uint8_t> pixels(32 * 16 * 4, 0);
    // Texel (10, 8) starts at byte (8 * 32 + 10) * 4 = 1064; the loop sets all four of its
    // channels.
    for (int k = 0; k < 4; ++k) pixels[(8 * 32 + 10) * 4 + k] = 255;
    const GLuint input = MakeInputTexture(pixels, GL_NEAREST);

    Blur2DEffect blur(desc);
    blur.SetParams(MakeBlurParams(3, kBlurHorizontal, 1.0f, 0, 0, 1));  // 3 x 3 box, one texel apart
    SetCachedViewport(0, 0, 32, 16);
    // Render blurs whatever is bound on unit 0, so the input is bound again once the effect has
    // been built.
    glBindTexture(GL_TEXTURE_2D, input);
    blur.Render();

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), blur.target.GetColourTexture(0));
    std::vector<uint8_t> result(32 * 16 * 4, 0);
    // Reads the texture that Render left bound, so this depends on the binding checked just above.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, result.data());
    auto red = [&](int x, int y) { return static_cast<int>(result[(y * 32 + x) * 4]); };
    // 255 / 3 after the horizontal pass (stored as 85), / 3 again after the vertical one.
    for (int y = 7; y <= 9; ++y) {
        for (int x = 9; x <= 11; ++x) EXPECT_NEAR(red(x, y), 28, 1) << x << ", " << y;
    }
    // The square covers x 9 to 11 and y 7 to 9. These three texels lie just right of it, just
    // above it and diagonally off its lower left corner.
    EXPECT_EQ(red(12, 8), 0);
    EXPECT_EQ(red(10, 10), 0);
    EXPECT_EQ(red(8, 6), 0);
    glDeleteTextures(1, &input);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A kernel of fewer taps than the arrays hold is drawn by the program compiled with its count,
// and gives exactly the pixels of the full program, whose extra taps weigh 0.
TEST_F(BlurEffectTest, AKernelOfFewerTapsDrawsThroughItsOwnProgramWithTheSamePixels) {
    // The fixture loads only the full program; the variants with fewer taps have to be made before
    // ForTapCount can return them.
    CreateBlurTapVariants(sources, programs);
    BlurProgram* full = programs.GetAs<BlurProgram>("Blur");
    ASSERT_NE(full, nullptr);
    for (int taps = 1; taps <= kMaxBlurSamples; ++taps) {
        SCOPED_TRACE(taps);
        ASSERT_NE(full->ForTapCount(taps), nullptr);
        // Only the highest count gives the full program itself; each lower count must have a
        // program of its own.
        EXPECT_EQ(full->ForTapCount(taps) == full, taps == kMaxBlurSamples);
    }
    // A count outside the range falls back to the full program rather than to null.
    EXPECT_EQ(full->ForTapCount(0), full);

    std::vector<uint8_t> pixels(32 * 16 * 4);
    // A fixed but uneven byte pattern, so that a misplaced tap changes the result. Byte 7, for
    // example, is (679 + 31) % 256 = 198.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 97 + i / 7 * 31) % 256);
    const GLuint input = MakeInputTexture(pixels, GL_LINEAR);

    Blur2DEffect blur(desc);
    // Six taps 1.75 texels apart lie 0.875, 2.625 and 4.375 texels either side of the centre.
    // These fall between texel centres, so the input's linear filter takes part in the comparison.
    blur.SetParams(MakeBlurParams(6, kBlurHorizontal, 1.75f, 0.08f, 0, 1));  // the shipped bloom's kernel
    // Binds the input on each call because Render leaves its result bound; otherwise the second
    // draw would blur the first one's output.
    const auto draw = [&] {
        SetCachedViewport(0, 0, 32, 16);
        glBindTexture(GL_TEXTURE_2D, input);
        blur.Render();
        std::vector<uint8_t> result(32 * 16 * 4, 0);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, result.data());
        return result;
    };
    const std::vector<uint8_t> ownCount = draw();
    // With no variants left, the second draw of the same kernel goes through the full program.
    full->tapVariants.fill(nullptr);
    const std::vector<uint8_t> fullCount = draw();
    EXPECT_TRUE(ownCount == fullCount);
    // Two black images would also be equal, so this makes sure that something was drawn.
    EXPECT_FALSE(ownCount == std::vector<uint8_t>(ownCount.size(), 0));
    glDeleteTextures(1, &input);
}

}  // namespace
