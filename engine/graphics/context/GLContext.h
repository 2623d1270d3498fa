#pragma once
// The OpenGL context of the game window: made once by the renderer's start-up, before any other
// GL user, and released by its shut-down. Create loads the entry points (GLEW), sets the engine's
// default state through g_GLStateCache and keeps the scene's perspective projection.

#include <glm/glm.hpp>

namespace host {
struct HostWindow;
struct HostGLContext;
}  // namespace host

class GLContext {
public:
    GLContext() = default;
    ~GLContext();  // releases the context when Release was not called
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes the context on `window` (set by the renderer before), in order: pixel format, context
    // made current, GLEW, ReadGLState, default state (clear depth 1, depth test on, front face
    // counter-clockwise, back faces culled, clear colour 0), SetPerspective(pi/4, 16/9, near,
    // far), the description, swap interval 0.
    // True when the context was made; false, with the reason on stderr, when a step before the
    // description fails. The swap interval's answer goes to hasSwapControl: without swap control
    // (Xvfb) the context works all the same.
    bool Create(float farPlane, float nearPlane);
    // Sets the window's pixel format: RGBA 8/8/8/8, depth 24, stencil 8, double buffer.
    bool SetPixelFormat();
    // The standard right-handed OpenGL perspective into `projection`.
    void SetPerspective(float fovyRadians, float aspect, float nearPlane, float farPlane);
    // Makes no context current and deletes the context (call after every GL object is freed).
    void Release();
    bool HasContext() const { return glContext != nullptr; }

    host::HostWindow* window = nullptr;        // the game window; its surface is the device context
    host::HostGLContext* glContext = nullptr;  // made by Create
    glm::mat4 projection = glm::mat4(0.0f);    // column-major
    char description[128] = {};                // "vendor - renderer", cut to 127 characters
    bool hasSwapControl = false;               // the driver took swap interval 0
};
