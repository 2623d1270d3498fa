/*
 * Remembers the last value of the GL states it covers and forwards a setter's call only when the
 * new value differs. A setter compares with g_GLStateCache, calls through the table in g_Calls and
 * then records the value, so cache and context agree as long as those states change only here.
 * ReadGLState gives the cache its starting point and queries GL directly, not through the table,
 * so it needs a current context.
 */
#include "engine/graphics/context/GLStateCache.h"

GLStateCache g_GLStateCache;

namespace {

// glActiveTexture and friends are GLEW pointers loaded at run time, so wrap them.
void CallActiveTexture(GLenum texture) { glActiveTexture(texture); }
void CallViewport(GLint x, GLint y, GLsizei width, GLsizei height) { glViewport(x, y, width, height); }
void CallEnable(GLenum capability) { glEnable(capability); }
void CallDisable(GLenum capability) { glDisable(capability); }
void CallBlendFunc(GLenum source, GLenum destination) { glBlendFunc(source, destination); }
void CallClearDepth(GLdouble depth) { glClearDepth(depth); }
void CallClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { glClearColor(r, g, b, a); }
void CallFrontFace(GLenum mode) { glFrontFace(mode); }
void CallCullFace(GLenum mode) { glCullFace(mode); }

// Filled by position, so the order must be that of the fields in GLStateCalls; enable and disable
// share a signature, and swapping them would still compile.
const GLStateCalls kRealCalls = {CallActiveTexture, CallViewport, CallEnable,    CallDisable, CallBlendFunc,
                                 CallClearDepth,    CallClearColor, CallFrontFace, CallCullFace};

const GLStateCalls* g_Calls = &kRealCalls;

uint8_t IsEnabled(GLenum capability) {
    return glIsEnabled(capability) == GL_TRUE ? 1 : 0;
}

int32_t GetInteger(GLenum name) {
    // The 0 stands when GL rejects the name, since glGetIntegerv then writes nothing.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Switches a capability when the cached flag differs.
void SetCachedSwitch(uint8_t& cached, GLenum capability, bool enabled) {
    // The flag becomes 0 or 1, the same two values IsEnabled stores, so the two can be compared
    // directly.
    const uint8_t wanted = enabled ? 1 : 0;
    if (cached == wanted) return;
    if (enabled) {
        g_Calls->enable(capability);
    } else {
        g_Calls->disable(capability);
    }
    cached = wanted;
}

}  // namespace

const GLStateCalls& GetRealGLStateCalls() {
    return kRealCalls;
}

// Only the pointer is kept, and the cache is not reset: setting a value equal to the cached one
// still makes no call in the new table.
void InstallGLStateCalls(const GLStateCalls* calls) {
    g_Calls = calls != nullptr ? calls : &kRealCalls;
}

void ReadGLState() {
    GLStateCache& cache = g_GLStateCache;
    // The unit is forgotten rather than queried, so the next selection, even of unit 0, calls
    // glActiveTexture.
    cache.activeUnit = kUnknownTextureUnit;
    // Zeros stand in for the real viewport: a first size of, say, 0, 0, 1280, 720 differs from
    // them and so reaches GL.
    cache.viewport[0] = cache.viewport[1] = cache.viewport[2] = cache.viewport[3] = 0;
    cache.blendEnabled = IsEnabled(GL_BLEND);
    cache.blendSource = GetInteger(GL_BLEND_SRC);
    cache.blendDestination = GetInteger(GL_BLEND_DST);
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &cache.clearDepth);
    cache.depthTestEnabled = IsEnabled(GL_DEPTH_TEST);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, cache.clearColor);
    cache.stencilClearValue = GetInteger(GL_STENCIL_CLEAR_VALUE);
    cache.stencilTestEnabled = IsEnabled(GL_STENCIL_TEST);
    cache.stencilFail = GetInteger(GL_STENCIL_FAIL);
    cache.stencilDepthFail = GetInteger(GL_STENCIL_PASS_DEPTH_FAIL);
    cache.stencilDepthPass = GetInteger(GL_STENCIL_PASS_DEPTH_PASS);
    cache.stencilFunction = GetInteger(GL_STENCIL_FUNC);
    cache.stencilReference = GetInteger(GL_STENCIL_REF);
    cache.stencilValueMask = GetInteger(GL_STENCIL_VALUE_MASK);
    cache.frontFace = GetInteger(GL_FRONT_FACE);
    cache.cullMode = GetInteger(GL_CULL_FACE_MODE);
    cache.cullEnabled = IsEnabled(GL_CULL_FACE);
}

void SetCachedClearColor(float r, float g, float b, float a) {
    float* cached = g_GLStateCache.clearColor;
    // One differing component sends all four, because GL takes the colour as a whole.
    if (cached[0] == r && cached[1] == g && cached[2] == b && cached[3] == a) return;
    g_Calls->clearColor(r, g, b, a);
    cached[0] = r;
    cached[1] = g;
    cached[2] = b;
    cached[3] = a;
}

void SetCachedViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    int32_t* cached = g_GLStateCache.viewport;
    if (cached[0] == x && cached[1] == y && cached[2] == width && cached[3] == height) return;
    g_Calls->viewport(x, y, width, height);
    cached[0] = x;
    cached[1] = y;
    cached[2] = width;
    cached[3] = height;
}

void SetCachedActiveTexture(int32_t unit) {
    if (g_GLStateCache.activeUnit == unit) return;
    // The texture enums are consecutive, so unit 3 becomes GL_TEXTURE3.
    g_Calls->activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    g_GLStateCache.activeUnit = unit;
}

void SetCachedBlend(bool enabled) {
    SetCachedSwitch(g_GLStateCache.blendEnabled, GL_BLEND, enabled);
}

void SetCachedBlendFunc(GLenum source, GLenum destination) {
    GLStateCache& cache = g_GLStateCache;
    // The cache holds signed integers as glGetIntegerv returns them, hence the casts; a change of
    // either factor sends both.
    if (cache.blendSource == static_cast<int32_t>(source) && cache.blendDestination == static_cast<int32_t>(destination)) {
        return;
    }
    g_Calls->blendFunc(source, destination);
    cache.blendSource = static_cast<int32_t>(source);
    cache.blendDestination = static_cast<int32_t>(destination);
}

void SetCachedClearDepth(double depth) {
    if (g_GLStateCache.clearDepth == depth) return;
    g_Calls->clearDepth(depth);
    g_GLStateCache.clearDepth = depth;
}

void SetCachedDepthTest(bool enabled) {
    SetCachedSwitch(g_GLStateCache.depthTestEnabled, GL_DEPTH_TEST, enabled);
}

void SetCachedStencilTest(bool enabled) {
    SetCachedSwitch(g_GLStateCache.stencilTestEnabled, GL_STENCIL_TEST, enabled);
}

void SetCachedFrontFace(GLenum mode) {
    if (g_GLStateCache.frontFace == static_cast<int32_t>(mode)) return;
    g_Calls->frontFace(mode);
    g_GLStateCache.frontFace = static_cast<int32_t>(mode);
}

// Picks which faces are dropped, which takes effect only while SetCachedCullFace has culling on.
void SetCachedCullMode(GLenum mode) {
    if (g_GLStateCache.cullMode == static_cast<int32_t>(mode)) return;
    g_Calls->cullFace(mode);
    g_GLStateCache.cullMode = static_cast<int32_t>(mode);
}

void SetCachedCullFace(bool enabled) {
    SetCachedSwitch(g_GLStateCache.cullEnabled, GL_CULL_FACE, enabled);
}
