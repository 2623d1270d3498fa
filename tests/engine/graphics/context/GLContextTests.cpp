/*
 * Checks what creating a GL context leaves behind: GL's own switches, the state cache's record of
 * them, the driver description and the projection matrix. Two further tests create a context on a
 * real window and without one. Both end by calling Release themselves, the second after a failed
 * Create.
 */
#include "engine/graphics/context/GLContext.h"
#include "engine/graphics/context/GLStateCache.h"
#include "host/HostWindow.h"

#include "tests/support/GLTestContext.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GLContext, CreateSetsTheEngineDefaultsAndDescription) {
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint value = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, static_cast<GLint>(GL_BACK));
    glGetIntegerv(GL_FRONT_FACE, &value);
    EXPECT_EQ(value, static_cast<GLint>(GL_CCW));
    GLdouble clearDepth = 0.0;
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    EXPECT_EQ(clearDepth, 1.0);
    // The cache has to agree with GL from the start: its setters skip the GL call when the value
    // is already recorded, so a wrong record would suppress a needed change.
    EXPECT_EQ(g_GLStateCache.depthTestEnabled, 1);
    EXPECT_EQ(g_GLStateCache.cullMode, static_cast<int32_t>(GL_BACK));
    EXPECT_EQ(g_GLStateCache.stencilFunction, static_cast<int32_t>(GL_ALWAYS));

    const std::string expected = std::string(reinterpret_cast<const char*>(glGetString(GL_VENDOR))) + " - " +
                                 reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Only the first 127 characters are kept; a shorter vendor and renderer text is compared
    // whole, since substr stops at its end.
    EXPECT_EQ(std::string(context.GetGLContext().description), expected.substr(0, 127));

    const glm::mat4& projection = context.GetGLContext().projection;
    // Vertical field of view of pi / 4 (45 degrees), near plane 1, far plane 1000.
    const glm::mat4 reference = glm::perspective(3.14159265f * 0.25f, 16.0f / 9.0f, 1.0f, 1000.0f);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(projection[column][row], reference[column][row], 1e-5f) << column << "," << row;
        }
    }
    // Indices are column first. These two entries make w equal to -z, the perspective divide, and
    // are exact constants, so no tolerance is used.
    EXPECT_EQ(projection[2][3], -1.0f);
    EXPECT_EQ(projection[3][3], 0.0f);
}

// Xvfb has no swap control: Create says so apart, and the context works all the same.
TEST(GLContext, CreateSucceedsWithOrWithoutSwapControl) {
    host::HostWindow* window = host::CreateHostWindow("GL context", 0, 0, 32, 32, false, 0);
    ASSERT_NE(window, nullptr);
    {
        // The inner block ends the context's life before its window is destroyed.
        GLContext context;
        context.window = window;
        EXPECT_TRUE(context.Create(1000.0f, 1.0f));
        ASSERT_TRUE(context.HasContext());
        EXPECT_EQ(context.hasSwapControl, host::SetSwapInterval(0));
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        context.Release();
        EXPECT_FALSE(context.HasContext());
    }
    host::DestroyHostWindow(window);
}

TEST(GLContext, CreateWithoutAWindowFails) {
    GLContext context;
    EXPECT_FALSE(context.Create(1000.0f, 1.0f));
    EXPECT_FALSE(context.HasContext());
    context.Release();
}

}  // namespace
