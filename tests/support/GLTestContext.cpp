/*
 * Creates and tears down the OpenGL objects that the graphics tests draw with: a window with a
 * context, and an off-screen target. A GLTestContext has to be ready before a TestFramebuffer is
 * made and has to outlive it, since the target's constructor and destructor both call OpenGL.
 * Reading back binds only the read framebuffer, so drawing can go on afterwards.
 */
#include "tests/support/GLTestContext.h"

#include "engine/graphics/context/GLStateCache.h"
#include "host/HostWindow.h"

GLTestContext::GLTestContext(int width, int height) {
    window = host::CreateHostWindow("GL test", 0, 0, width, height, false, 0);
    // `ready` stays false, which is how the test learns of the failure.
    if (window == nullptr) return;
    context.window = window;
    // The result is false without swap control (Xvfb); the context is what counts.
    context.Create(1000.0f, 1.0f);
    ready = context.HasContext();
}

GLTestContext::~GLTestContext() {
    // The context is released while the window it belongs to still exists.
    context.Release();
    host::DestroyHostWindow(window);
}

TestFramebuffer::TestFramebuffer(int width, int height) : width(width), height(height) {
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    // The default minifying filter expects mipmaps, and only level 0 is allocated; without this
    // the texture would be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    // Leaves the target bound with a matching viewport, so a test can draw right after
    // construction.
    Bind();
}

TestFramebuffer::~TestFramebuffer() {
    // Drawing goes to the window again, but the viewport keeps this target's size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depthStencil);
    glDeleteTextures(1, &colour);
}

bool TestFramebuffer::IsComplete() const {
    // The status is that of the bound framebuffer, so the check binds this one and leaves it
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void TestFramebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    SetCachedViewport(0, 0, width, height);
}

std::vector<uint8_t> TestFramebuffer::ReadPixels() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows must follow each other without padding: at an alignment of 8, a row of 3 pixels would
    // take 16 bytes instead of 12 and run past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

glm::u8vec4 TestFramebuffer::ReadPixel(int x, int y) const {
    glm::u8vec4 pixel(0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel[0]);
    return pixel;
}
