/*
 * Exercises real windows and their OpenGL contexts, so it needs a display. The first test takes
 * one window to full screen and back and compares client and frame sizes at each stage. The other
 * two go through GLTestContext: one asks the driver what the window's framebuffer really has, the
 * other draws into a TestFramebuffer and reads the pixels back.
 */
#include "host/HostWindow.h"
#include "host/Messages.h"

#include "engine/graphics/context/GLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(HostWindow, ClientSizeAndFullScreenRoundTrip) {
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(host::GetScreenSize(&screenWidth, &screenHeight));
    EXPECT_GT(screenWidth, 0);
    EXPECT_GT(screenHeight, 0);

    host::HostWindow* window = host::CreateHostWindow("Host window", 10, 20, 320, 200, false, 0);
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0;
    host::GetClientSize(window, &width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);

    host::SetWindowFullScreen(window, true);
    host::ShowHostWindow(window);
    EXPECT_TRUE(host::IsWindowFullScreen(window));
    host::GetClientSize(window, &width, &height);
    EXPECT_EQ(width, screenWidth);
    EXPECT_EQ(height, screenHeight);
    // A full-screen window has no border or title bar, so its client area is the whole window.
    host::GetWindowFrameSize(window, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    host::SetWindowFullScreen(window, false);
    EXPECT_FALSE(host::IsWindowFullScreen(window));
    int frameWidth = 0, frameHeight = 0;
    host::GetWindowFrameSize(window, &frameWidth, &frameHeight);
    // SetWindowRect takes the outer size, so the frame is added to end up with a 320 x 200 client
    // area.
    host::SetWindowRect(window, 10, 20, 320 + frameWidth, 200 + frameHeight);
    host::GetClientSize(window, &width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);

    host::DestroyHostWindow(window);
    // Drops what this window left in the queue, so that a later test in the same process does not
    // receive it.
    host::ClearMessages();
}

TEST(HostWindow, ContextHasTheRequestedBuffersAndNoCoreProfile) {
    GLTestContext context(64, 64);
    ASSERT_TRUE(context.IsReady());
    GLint major = 0, depthBits = 0, stencilBits = 0, alphaBits = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    EXPECT_GE(major, 4);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_EQ(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);
    // Framebuffer 0 is the window's own. Its parts are queried as GL_DEPTH, GL_STENCIL and
    // GL_BACK_LEFT, not by the attachment names that framebuffer objects use.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
    EXPECT_EQ(depthBits, 24);
    EXPECT_EQ(stencilBits, 8);
    EXPECT_EQ(alphaBits, 8);
    // A query that the driver refused would have left its variable at 0 and an error here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(HostWindow, TestFramebufferReadsBackWhatWasDrawn) {
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    TestFramebuffer target(8, 4);
    ASSERT_TRUE(target.IsComplete());
    SetCachedClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Paint the top-right pixel green through a scissor.
    glEnable(GL_SCISSOR_TEST);
    // glClear honours the scissor box, whose origin is the lower left, so only x = 7, y = 3 of the
    // 8 x 4 target turns green.
    glScissor(7, 3, 1, 1);
    SetCachedClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    EXPECT_EQ(target.ReadPixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(target.ReadPixel(7, 3), glm::u8vec4(0, 255, 0, 255));
    const std::vector<uint8_t> pixels = target.ReadPixels();
    ASSERT_EQ(pixels.size(), 8u * 4u * 4u);
    // Row 3, column 7 is pixel 31, its bytes start at 124, and 125 is the green one.
    EXPECT_EQ(pixels[(3 * 8 + 7) * 4 + 1], 255);  // bottom row first
    host::SwapWindowBuffers(context.GetWindow());
}

}  // namespace
