/*
 * Checks that a framebuffer object creates, clears, resizes and releases its images as its
 * description asks. Two descriptions recur: a scene target with three colour textures and a
 * depth-stencil texture, and a single colour target left at the defaults. The tests ask GL itself
 * for status, sizes, formats and texels. The status checks need the target bound first, and the
 * default framebuffer is bound again afterwards.
 */
#include <gtest/gtest.h>

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/FrameBuffer.h"
#include "tests/support/GLTestContext.h"

namespace {

class FrameBufferTest : public testing::Test {
protected:
    void SetUp() override {
        if (!gl.IsReady()) GTEST_SKIP() << "no GL context (run under xvfb-run -a)";
    }
    GLTestContext gl;
};

// Only colour 0 is half-float, so its pixel type is set too; the two RGBA8 targets keep the
// description's default type.
FrameBufferDesc SceneDesc(int width, int height) {
    FrameBufferDesc desc;
    desc.depthMode = kDepthStencilTexture;
    desc.width = width;
    desc.height = height;
    desc.colourCount = 3;
    desc.internalFormats[0] = GL_RGBA16F;
    desc.types[0] = GL_HALF_FLOAT;
    desc.internalFormats[1] = GL_RGBA8;
    desc.internalFormats[2] = GL_RGBA8;
    return desc;
}

FrameBufferDesc SingleDesc(int width, int height) {
    FrameBufferDesc desc;
    desc.width = width;
    desc.height = height;
    return desc;
}

// Leaves the texture bound on the active unit, so callers cannot rely on an earlier binding.
GLint GetTextureLevelParameter(GLuint texture, GLenum parameter) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
    return value;
}

// Returns the texel at (0, 0). glGetTexImage copies a whole level, so the buffer has to hold the
// full image. Reading as floats turns RGBA8 into 0 to 1, which lets one check serve both formats.
glm::vec4 ReadTexel(GLuint texture) {
    glm::vec4 texel(0.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    std::vector<float> pixels(static_cast<size_t>(GetTextureLevelParameter(texture, GL_TEXTURE_WIDTH)) *
                              GetTextureLevelParameter(texture, GL_TEXTURE_HEIGHT) * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, pixels.data());
    // A texture without any size gives an empty buffer, and the result then stays zero.
    if (pixels.size() >= 4) texel = glm::vec4(pixels[0], pixels[1], pixels[2], pixels[3]);
    return texel;
}

TEST(FrameBufferErrorText, ShowsTheStatusInLowerCaseHex) {
    EXPECT_EQ(FormatFrameBufferError(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT), "FB error, status: 0x8cd6\n");
}

TEST_F(FrameBufferTest, ClearMaskAndCompletenessFollowTheDepthMode) {
    struct Case {
        FrameBufferDesc desc;
        GLbitfield mask;
        bool hasDepthTexture;
    };
    // 0x4500 is the colour, stencil and depth bits, 0x4000 + 0x400 + 0x100. The single target
    // lacks the stencil bit but still clears depth, although it has no depth texture to hand out.
    const Case cases[] = {
        {SceneDesc(64, 32), 0x4500, true},
        {SingleDesc(64, 32), 0x4100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc.depthMode);
        FrameBuffer target;
        target.Create(c.desc);
        EXPECT_EQ(target.GetClearMask(), c.mask);
        EXPECT_EQ(target.GetDepthTexture() != 0, c.hasDepthTexture);
        target.Bind();
        EXPECT_EQ(glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        // Looks at the framebuffer that is bound, so it has to come between Bind and the return to
        // the default one.
        EXPECT_TRUE(target.CheckStatus());
        BindDefaultFrameBuffer();
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameBufferTest, DepthStencilModeDrawsIntoEveryColourTargetAtOnce) {
    FrameBuffer target;
    target.Create(SceneDesc(8, 8));
    target.Bind();
    SetCachedViewport(0, 0, 8, 8);
    SetCachedClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    // A clear writes to every enabled draw buffer, so all three textures take the colour only if
    // each attachment is enabled for drawing.
    glClear(target.GetClearMask());
    // The clear colour is context state and not part of the target, so it is set back to zero for
    // later clears.
    SetCachedClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    BindDefaultFrameBuffer();

    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const glm::vec4 texel = ReadTexel(target.GetColourTexture(k));
        // The tolerance covers 8-bit rounding: 0.25 is stored as 64 / 255, about 0.251.
        EXPECT_NEAR(texel.r, 0.25f, 0.01f);
        EXPECT_NEAR(texel.g, 0.5f, 0.01f);
        EXPECT_NEAR(texel.b, 0.75f, 0.01f);
    }
    EXPECT_EQ(GetTextureLevelParameter(target.GetColourTexture(0), GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA16F);
    EXPECT_EQ(GetTextureLevelParameter(target.GetColourTexture(1), GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
    EXPECT_EQ(GetTextureLevelParameter(target.GetDepthTexture(), GL_TEXTURE_INTERNAL_FORMAT), GL_DEPTH24_STENCIL8);
}

TEST_F(FrameBufferTest, IncompleteTargetIsReportedInTheErrorBoxAndKept) {
    FrameBuffer target;
    // The report is written while Create runs, so capturing has to start before it.
    testing::internal::CaptureStderr();
    target.Create(SingleDesc(0, 0));  // zero-sized images are incomplete attachments
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("Error: FB error, status: 0x8cd6"), std::string::npos) << report;
    // An incomplete target still counts as created, so IsCreated alone does not mean that it can
    // be drawn to.
    EXPECT_TRUE(target.IsCreated());
    target.Bind();
    EXPECT_FALSE(target.CheckStatus());
    BindDefaultFrameBuffer();
}

TEST_F(FrameBufferTest, ResizeRespecifiesEveryImage) {
    FrameBuffer target;
    target.Create(SceneDesc(16, 8));
    target.Resize(40, 20);
    // Images of different sizes can still form a complete framebuffer, so the status check below
    // would not notice one that kept its old size.
    for (GLuint texture : {target.GetColourTexture(0), target.GetColourTexture(2), target.GetDepthTexture()}) {
        EXPECT_EQ(GetTextureLevelParameter(texture, GL_TEXTURE_WIDTH), 40);
        EXPECT_EQ(GetTextureLevelParameter(texture, GL_TEXTURE_HEIGHT), 20);
    }
    target.Bind();
    EXPECT_TRUE(target.CheckStatus());
    BindDefaultFrameBuffer();
}

TEST_F(FrameBufferTest, DestroyReleasesEverythingAndASecondCallIsHarmless) {
    FrameBuffer target;
    target.Create(SceneDesc(8, 8));
    // The names are saved first so that GL can be asked about them after Destroy.
    const GLuint colour = target.GetColourTexture(2);
    const GLuint depth = target.GetDepthTexture();
    target.Destroy();
    EXPECT_FALSE(target.IsCreated());
    EXPECT_FALSE(glIsTexture(colour));
    EXPECT_FALSE(glIsTexture(depth));
    target.Destroy();
    FrameBuffer neverCreated;
    neverCreated.Destroy();
    // Covers the repeated Destroy as well as the one on a target that was never created.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
