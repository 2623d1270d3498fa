#pragma once
// Test helpers for code that talks to OpenGL: a hidden window with a real context, and a small
// framebuffer object to draw into and read back. Run under an X display (xvfb-run -a).

#include "engine/graphics/context/GLContext.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// A hidden width x height window whose OpenGL context is current, made the way the game makes
// it (GLContext::Create): GLEW loaded, g_GLStateCache filled, and the engine's default state set
// (depth test on, back faces culled, counter-clockwise front faces, clear colour 0). Set state
// through the cache's setters so that it stays true. One per test: the destructor releases the
// context and the window.
class GLTestContext {
public:
    explicit GLTestContext(int width = 64, int height = 64);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    // False when no display, window, context or GLEW was available (the reason is on stderr).
    bool IsReady() const { return ready; }
    host::HostWindow* GetWindow() const { return window; }
    GLContext& GetGLContext() { return context; }

private:
    host::HostWindow* window = nullptr;
    GLContext context;
    bool ready = false;
};

// An RGBA8 colour target with a depth-24/stencil-8 buffer, for reading results back
// (llvmpipe renders deterministically).
class TestFramebuffer {
public:
    TestFramebuffer(int width, int height);
    ~TestFramebuffer();
    TestFramebuffer(const TestFramebuffer&) = delete;
    TestFramebuffer& operator=(const TestFramebuffer&) = delete;

    // True when the framebuffer is complete.
    bool IsComplete() const;
    // Binds it as the draw and read framebuffer and sets the viewport (through the cache) to its size.
    void Bind() const;
    GLuint GetId() const { return framebuffer; }
    GLuint GetColourTexture() const { return colour; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    // All pixels, RGBA, bottom row first (width * height * 4 bytes).
    std::vector<uint8_t> ReadPixels() const;
    // One pixel, (0, 0) at the bottom left.
    glm::u8vec4 ReadPixel(int x, int y) const;

private:
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depthStencil = 0;
};
