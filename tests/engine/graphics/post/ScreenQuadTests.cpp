/*
 * Draws the screen quad into a 32 x 32 framebuffer with a small shader program and checks the
 * pixels that come back. The shader writes the texture coordinate as red and green, so a pixel's
 * colour tells which part of the texture would land there. The quad and its matrix are globals:
 * the matrix can be compared without GL, but CreateScreenQuad needs a current context and has to
 * run before DrawScreenQuad.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/ScreenQuad.h"
#include "tests/support/GLTestContext.h"

namespace {

// Draws the texture coordinate as colour through the world-view-projection matrix.
const char* const kVertexShader = R"(#version 330
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;
uniform mat4 wvp;
out vec2 uv;
void main() { uv = texCoord; gl_Position = wvp * vec4(position, 1.0); }
)";
const char* const kFragmentShader = R"(#version 330
in vec2 uv;
out vec4 colour;
void main() { colour = vec4(uv, 0.0, 1.0); }
)";

// Does not look at the compile status: a shader that failed to compile makes the link fail, and
// the test checks that.
GLuint Compile(GLenum type, const char* text) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

TEST(ScreenQuadTest, TransformIsDiagonalTwoTwoTwoOne) {
    glm::mat4 expected(1.0f);
    expected[0][0] = expected[1][1] = expected[2][2] = 2.0f;
    EXPECT_EQ(g_ScreenQuadTransform, expected);
}

TEST(ScreenQuadTest, CoversTheViewportWithTexCoordZeroAtTheLowerLeft) {
    GLTestContext gl;
    if (!gl.IsReady()) GTEST_SKIP() << "no GL context (run under xvfb-run -a)";
    CreateScreenQuad();
    EXPECT_EQ(g_ScreenQuad.indexCount, 6);
    EXPECT_EQ(g_ScreenQuad.vertexCount, 6);

    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_TRUE(linked);

    constexpr int kSize = 32;
    TestFramebuffer target(kSize, kSize);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "wvp"), 1, GL_FALSE, &g_ScreenQuadTransform[0][0]);
    DrawScreenQuad();  // back faces are culled: the triangles must face the viewer

    // Every pixel is covered, and the colour is the pixel centre's texture coordinate.
    const std::vector<uint8_t> pixels = target.ReadPixels();
    int uncovered = 0;
    for (int i = 0; i < kSize * kSize; ++i) uncovered += pixels[i * 4 + 3] != 255;
    EXPECT_EQ(uncovered, 0);
    const glm::u8vec4 lowerLeft = target.ReadPixel(0, 0);
    const glm::u8vec4 upperRight = target.ReadPixel(kSize - 1, kSize - 1);
    // The centre of pixel 0 is at 0.5 / 32 = 0.016, about 4 of 255, and that of pixel 31 at 31.5 /
    // 32 = 0.984, about 251. The limits 8 and 247 leave four steps for rounding.
    EXPECT_LE(lowerLeft.r, 8);
    EXPECT_LE(lowerLeft.g, 8);
    EXPECT_GE(upperRight.r, 247);
    EXPECT_GE(upperRight.g, 247);
    // This corner tells u from v: with the two swapped, the lower left and upper right would look
    // the same.
    const glm::u8vec4 lowerRight = target.ReadPixel(kSize - 1, 0);
    EXPECT_GE(lowerRight.r, 247);
    EXPECT_LE(lowerRight.g, 8);

    glUseProgram(0);
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    DestroyScreenQuad();
    EXPECT_EQ(g_ScreenQuad.vertexArray, 0u);
    // GL keeps an error flag until it is read, so this one call also catches errors raised by the
    // drawing above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
