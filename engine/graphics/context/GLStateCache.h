#pragma once
// The render-state cache: the last value given to a handful of GL states, so that setting a
// state calls GL only when the value really changes. Every engine user of these states goes
// through the setters below. Valid only while the one GL context exists; one thread.

#include <GL/glew.h>

#include <cstdint>

// The active unit before any selection: no unit number, so the first selection reaches GL.
constexpr int32_t kUnknownTextureUnit = -1;

struct GLStateCache {
    int32_t activeUnit = kUnknownTextureUnit;  // texture unit number
    int32_t viewport[4] = {0, 0, 0, 0};  // x, y, width, height; never read from GL
    uint8_t blendEnabled = 0;
    int32_t blendSource = 0;
    int32_t blendDestination = 0;
    double clearDepth = 0.0;
    uint8_t depthTestEnabled = 0;
    float clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The stencil clear value, operations and function are read by ReadGLState for a complete
    // record of the state; the passes set them straight through GL, so nothing reads them back.
    int32_t stencilClearValue = 0;
    uint8_t stencilTestEnabled = 0;
    int32_t stencilFail = 0;
    int32_t stencilDepthFail = 0;
    int32_t stencilDepthPass = 0;
    int32_t stencilFunction = 0;
    int32_t stencilReference = 0;
    int32_t stencilValueMask = 0;
    int32_t frontFace = 0;
    int32_t cullMode = 0;
    uint8_t cullEnabled = 0;
};

extern GLStateCache g_GLStateCache;

// Fills the cache from GL (every state but the viewport, which starts at 0, 0, 0, 0).
void ReadGLState();

void SetCachedClearColor(float r, float g, float b, float a);
void SetCachedViewport(int32_t x, int32_t y, int32_t width, int32_t height);
// Selects texture unit `unit` (glActiveTexture(GL_TEXTURE0 + unit)).
void SetCachedActiveTexture(int32_t unit);
void SetCachedBlend(bool enabled);
void SetCachedBlendFunc(GLenum source, GLenum destination);
void SetCachedClearDepth(double depth);
void SetCachedDepthTest(bool enabled);
void SetCachedStencilTest(bool enabled);
void SetCachedFrontFace(GLenum mode);
void SetCachedCullMode(GLenum mode);
void SetCachedCullFace(bool enabled);

// The GL calls the setters make. A test seam: tests install counting versions.
struct GLStateCalls {
    void (*activeTexture)(GLenum texture);
    void (*viewport)(GLint x, GLint y, GLsizei width, GLsizei height);
    void (*enable)(GLenum capability);
    void (*disable)(GLenum capability);
    void (*blendFunc)(GLenum source, GLenum destination);
    void (*clearDepth)(GLdouble depth);
    void (*clearColor)(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    void (*frontFace)(GLenum mode);
    void (*cullFace)(GLenum mode);
};
// The calls that reach the current GL context.
const GLStateCalls& GetRealGLStateCalls();
// Null restores the real calls. The table must outlive its installation.
void InstallGLStateCalls(const GLStateCalls* calls);
