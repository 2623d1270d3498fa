#pragma once
// The depth map that the shadow pass renders every shadow caster into, seen from the directional
// light, and that the lit passes sample on texture unit 2. Made at the renderer's start-up,
// destroyed at its shut-down.
//
// The static casters rarely move, so their depth is drawn into a map of its own only when they
// (or the light) changed; every frame starts the shadow map from a copy of it and adds the
// animated casters. Both maps are depth-only (no colour target). The copy is drawn ("DepthCopy":
// each texel's depth written as the fragment's), which the GL driver spreads over its threads,
// where a framebuffer blit of the same pixels runs on one; without the program it is blitted.

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class ShadowMapStaticProgram;
class ShadowMapAnimatedProgram;
class BasicEffectProgram;

constexpr int32_t kShadowMapSize = 2048;
constexpr int32_t kShadowMapUnit = 2;

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();  // Destroy
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Stores the programs ("staticshadow", "animatedshadow"; either may be null, and its casters
    // are then skipped; "DepthCopy", null for a blit) and makes the 2048 x 2048 GL_DEPTH_COMPONENT32F texture (nearest
    // filtering, clamp to a border of depth 0) and a framebuffer with it as depth and an RGBA
    // no colour target, and the same again for the static casters' map. An incomplete framebuffer
    // is reported on stderr. Leaves framebuffer 0 bound.
    void Init(ShadowMapStaticProgram* staticShadowProgram, ShadowMapAnimatedProgram* animatedShadowProgram,
              BasicEffectProgram* depthCopyProgram);
    // Binds the static casters' framebuffer, sets the viewport to the map, turns depth testing on
    // (through the state cache) and clears the depth only.
    void BeginStaticPass();
    // Binds the framebuffer with the static casters' depth copied in, the viewport set to the map
    // and depth testing on. Leaves texture unit 0 active.
    void BeginFromStaticDepth();
    // True when this frame's static casters (`count` draw keys and the world matrices in
    // frameWorlds, in queue order) or the light differ from those whose depth the static map
    // holds; then they become the held ones.
    bool TakeStaticCasters(const uint64_t* keys, size_t count, const glm::mat4& lightViewProjection);
    // Deletes both framebuffers (binding framebuffer 0 first) and both textures.
    void Destroy();

    GLuint framebuffer = 0;
    GLuint depthTexture = 0;  // sampled by the lit passes
    int32_t unit = kShadowMapUnit;
    GLuint staticFramebuffer = 0;
    GLuint staticDepthTexture = 0;  // the static casters' depth alone
    ShadowMapStaticProgram* staticProgram = nullptr;      // not owned
    ShadowMapAnimatedProgram* animatedProgram = nullptr;  // not owned
    BasicEffectProgram* copyProgram = nullptr;            // not owned
    int32_t width = kShadowMapSize;
    int32_t height = kShadowMapSize;
    // True while the animated casters are drawn: selects which program's "wvpMatrix" is set.
    bool animated = false;
    // The static casters whose depth the static map holds (reserved at Init, kept between frames).
    std::vector<uint64_t> staticKeys;
    std::vector<glm::mat4> staticWorlds;
    std::vector<glm::mat4> frameWorlds;  // this frame's static casters, filled by the shadow pass
    glm::mat4 staticLight{0.0f};
    bool staticDepthValid = false;
};

// The light's orthographic projection: x and y -400..400, depth -200..200 around the origin.
glm::mat4 ComputeLightProjection();
// The look-at from minus the light direction toward the origin, up (0, 1, 0). A light along the
// y axis would make that up vector useless, so it then looks with up (0, 0, -1); a zero
// direction is taken as straight down.
glm::mat4 ComputeLightView(const glm::vec3& lightDirection);
// Maps clip space onto the shadow map's texture space: x, y and z scaled by 0.5, then 0.5 added.
glm::mat4 GetShadowBias();
