#pragma once
// The depth map that the shadow pass renders every shadow caster into, seen from the directional
// light, and that the lit passes sample on texture unit 2. Made at the renderer's start-up,
// destroyed at its shut-down.

#include <GL/glew.h>

#include <cstdint>

#include <glm/glm.hpp>

class ShadowMapStaticProgram;
class ShadowMapAnimatedProgram;

constexpr int32_t kShadowMapSize = 2048;
constexpr int32_t kShadowMapUnit = 2;

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();  // Destroy
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Stores the programs ("staticshadow", "animatedshadow"; either may be null, and its casters
    // are then skipped) and makes the 2048 x 2048 GL_DEPTH_COMPONENT32F texture (nearest
    // filtering, clamp to a border of depth 0) and a framebuffer with it as depth and an RGBA
    // renderbuffer as colour. An incomplete framebuffer is reported on stderr. Leaves
    // framebuffer 0 bound.
    void Init(ShadowMapStaticProgram* staticShadowProgram, ShadowMapAnimatedProgram* animatedShadowProgram);
    // Binds the framebuffer, sets the viewport to the map, turns depth testing on (through the
    // state cache) and clears the depth only.
    void BeginPass();
    // Deletes the framebuffer (binding framebuffer 0 first), the texture and the renderbuffer.
    void Destroy();

    GLuint framebuffer = 0;
    GLuint depthTexture = 0;  // sampled by the lit passes
    int32_t unit = kShadowMapUnit;
    GLuint colourRenderbuffer = 0;
    ShadowMapStaticProgram* staticProgram = nullptr;      // not owned
    ShadowMapAnimatedProgram* animatedProgram = nullptr;  // not owned
    int32_t width = kShadowMapSize;
    int32_t height = kShadowMapSize;
    // True while the animated casters are drawn: selects which program's "wvpMatrix" is set.
    bool animated = false;
};

// The light's orthographic projection: x and y -400..400, depth -200..200 around the origin.
glm::mat4 ComputeLightProjection();
// The look-at from minus the light direction toward the origin, up (0, 1, 0). A light along the
// y axis would make that up vector useless, so it then looks with up (0, 0, -1); a zero
// direction is taken as straight down.
glm::mat4 ComputeLightView(const glm::vec3& lightDirection);
// Maps clip space onto the shadow map's texture space: x, y and z scaled by 0.5, then 0.5 added.
glm::mat4 GetShadowBias();
