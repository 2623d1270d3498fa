/*
 * Brings up the window's OpenGL context, puts the cached state at the engine's defaults and tears
 * the context down again. Create depends on its order: the entry points load only with a context
 * current, and the cached setters compare against values that ReadGLState must have fetched.
 * glContext is set only after loading succeeds, so it marks a context that Release has to free.
 */
#include "engine/graphics/context/GLContext.h"

#include "engine/graphics/context/GLStateCache.h"
#include "host/HostWindow.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Appends `text` to the NUL-terminated `buffer` of `size` bytes, cutting what does not fit.
void AppendBounded(char* buffer, size_t size, const char* text) {
    const size_t used = std::strlen(buffer);
    // A full buffer or a null text, which glGetString gives on an error, leaves the buffer as it
    // is.
    if (used + 1 >= size || text == nullptr) return;
    std::strncat(buffer, text, size - used - 1);
}

const char* GetGLText(GLenum name) {
    return reinterpret_cast<const char*>(glGetString(name));
}

}  // namespace

GLContext::~GLContext() {
    Release();
}

bool GLContext::SetPixelFormat() {
    return host::SetGLPixelFormat(window);
}

bool GLContext::Create(float farPlane, float nearPlane) {
    if (!SetPixelFormat()) {
        std::fprintf(stderr, "GLContext: no pixel format for the window\n");
        return false;
    }
    host::HostGLContext* context = host::CreateGLContext(window);
    if (context == nullptr) return false;
    const GLenum glewResult = glewInit();
    if (glewResult != GLEW_OK) {
        std::fprintf(stderr, "GLContext: cannot load the OpenGL entry points: %s\n",
                     reinterpret_cast<const char*>(glewGetErrorString(glewResult)));
        // Nothing would own it afterwards, so it goes now.
        host::MakeGLContextCurrent(nullptr, nullptr);
        host::DestroyGLContext(context);
        return false;
    }
    glContext = context;

    ReadGLState();
    SetCachedClearDepth(1.0);
    SetCachedDepthTest(true);
    SetCachedFrontFace(GL_CCW);
    SetCachedCullFace(true);
    SetCachedCullMode(GL_BACK);
    SetCachedClearColor(0.0f, 0.0f, 0.0f, 0.0f);

    // SetPerspective takes near before far, the reverse of Create's own parameters.
    SetPerspective(3.14159265358979f * 0.25f, 16.0f / 9.0f, nearPlane, farPlane);

    description[0] = '\0';
    AppendBounded(description, sizeof description, GetGLText(GL_VENDOR));
    AppendBounded(description, sizeof description, " - ");
    AppendBounded(description, sizeof description, GetGLText(GL_RENDERER));

    // Vertical sync is always off.
    hasSwapControl = host::SetSwapInterval(0);
    return true;
}

// With pi/4 and 16/9, tanHalf is about 0.414, so [1][1] is about 2.414 and [0][0] about 1.358.
// After the division by w = -z, the depth terms take z = -near to -1 and z = -far to 1, so near
// and far must differ.
void GLContext::SetPerspective(float fovyRadians, float aspect, float nearPlane, float farPlane) {
    const float tanHalf = std::tan(fovyRadians * 0.5f);
    projection = glm::mat4(0.0f);
    projection[0][0] = 1.0f / (aspect * tanHalf);
    projection[1][1] = 1.0f / tanHalf;
    projection[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    projection[2][3] = -1.0f;
    projection[3][2] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
}

void GLContext::Release() {
    if (glContext == nullptr) return;
    host::MakeGLContextCurrent(nullptr, nullptr);
    host::DestroyGLContext(glContext);
    // Makes a second call, such as the destructor's, return at once.
    glContext = nullptr;
}
