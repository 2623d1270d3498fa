/*
 * Keeps two equally sized depth maps: one of the static casters alone, and the shadow map, which
 * starts as a copy of it. After Init, the pass fills frameWorlds and calls TakeStaticCasters; on
 * true the static casters must be drawn again after BeginStaticPass. BeginFromStaticDepth then
 * leaves the shadow map's framebuffer ready for the animated casters. The GL objects are owned
 * here and need a current context, also when they are destroyed.
 */
#include "engine/graphics/scene/ShadowMap.h"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/scene/DrawKey.h"
#include "engine/graphics/post/ScreenQuad.h"
#include "engine/graphics/shaders/BasicEffectProgram.h"

ShadowMap::~ShadowMap() {
    // Does no GL work when Destroy has already run, because the names are then 0.
    Destroy();
}

namespace {

// The static pool's key range: no more static casters can be queued.
constexpr size_t kReservedStaticCasters = size_t{kDrawKeyIndexMask} + 1;

GLuint MakeDepthTexture(int32_t width, int32_t height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A lookup outside the map gives the border's depth, not a repeat of the edge texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    return texture;
}

// A framebuffer with `depthTexture` as its depth and no colour target.
GLuint MakeDepthFramebuffer(GLuint depthTexture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    // With no colour attachment, a draw or read buffer that still names one can make the
    // framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "ShadowMap: framebuffer incomplete (status 0x%x); shadows may be missing\n",
                     static_cast<unsigned>(status));
    }
    return framebuffer;
}

void DeleteFramebuffer(GLuint& framebuffer) {
    if (framebuffer == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
}

void DeleteTexture(GLuint& texture) {
    if (texture == 0) return;
    glDeleteTextures(1, &texture);
    texture = 0;
}

}  // namespace

void ShadowMap::Init(ShadowMapStaticProgram* staticShadowProgram,
                     ShadowMapAnimatedProgram* animatedShadowProgram, BasicEffectProgram* depthCopyProgram) {
    width = kShadowMapSize;
    height = kShadowMapSize;
    unit = kShadowMapUnit;
    staticProgram = staticShadowProgram;
    animatedProgram = animatedShadowProgram;
    copyProgram = depthCopyProgram;

    SetCachedActiveTexture(unit);
    depthTexture = MakeDepthTexture(width, height);
    staticDepthTexture = MakeDepthTexture(width, height);
    // Making the static map left it bound on this unit, so the map that the lit passes sample is
    // bound again.
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    framebuffer = MakeDepthFramebuffer(depthTexture);
    staticFramebuffer = MakeDepthFramebuffer(staticDepthTexture);
    staticKeys.reserve(kReservedStaticCasters);
    staticWorlds.reserve(kReservedStaticCasters);
    frameWorlds.reserve(kReservedStaticCasters);
    staticDepthValid = false;
}

void ShadowMap::BeginStaticPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, staticFramebuffer);
    SetCachedViewport(0, 0, width, height);
    SetCachedDepthTest(true);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BeginFromStaticDepth() {
    // The copy works on unit 0, where copyProgram samples, so the shadow map stays bound on its
    // own unit.
    SetCachedActiveTexture(0);
    if (copyProgram == nullptr) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        SetCachedViewport(0, 0, width, height);
        SetCachedDepthTest(true);
        return;
    }
    // Every texel written whatever the map held: the depth test always passes.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    SetCachedViewport(0, 0, width, height);
    // GL writes no depth while the depth test is off, so it is enabled and only the comparison is
    // relaxed.
    SetCachedDepthTest(true);
    glDepthFunc(GL_ALWAYS);
    glBindTexture(GL_TEXTURE_2D, staticDepthTexture);
    copyProgram->Use();
    DrawScreenQuad();
    glBindTexture(GL_TEXTURE_2D, 0);
    // The casters drawn next must again keep the nearest depth; left at GL_ALWAYS, the last one
    // drawn would win.
    glDepthFunc(GL_LESS);
}

bool ShadowMap::TakeStaticCasters(const uint64_t* keys, size_t count, const glm::mat4& lightViewProjection) {
    // Matrices are compared exactly, so the slightest movement counts as a change, and so does a
    // new key order. The four-iterator std::equal compares lengths too, so an added or removed
    // caster is noticed.
    if (staticDepthValid && staticLight == lightViewProjection && frameWorlds == staticWorlds &&
        std::equal(keys, keys + count, staticKeys.begin(), staticKeys.end())) {
        return false;
    }
    staticKeys.assign(keys, keys + count);
    staticWorlds.assign(frameWorlds.begin(), frameWorlds.end());
    staticLight = lightViewProjection;
    // Set before anything is drawn: a caller that gets true and does not redraw leaves a stale map
    // that later calls accept.
    staticDepthValid = true;
    return true;
}

void ShadowMap::Destroy() {
    DeleteFramebuffer(framebuffer);
    DeleteFramebuffer(staticFramebuffer);
    DeleteTexture(depthTexture);
    DeleteTexture(staticDepthTexture);
    // The held keys and matrices remain, so this flag alone stops them from matching a map made by
    // a later Init.
    staticDepthValid = false;
}

glm::mat4 ComputeLightProjection() {
    // The negative near plane keeps casters behind the eye, which ComputeLightView places only the
    // direction's length from the origin. Across the default map a texel covers 800 / 2048, about
    // 0.39 units.
    return glm::ortho(-400.0f, 400.0f, -400.0f, 400.0f, -200.0f, 200.0f);
}

glm::mat4 ComputeLightView(const glm::vec3& lightDirection) {
    glm::vec3 direction = lightDirection;
    // Normalizing a zero vector would fill the matrix with NaN.
    if (glm::length(direction) < 1e-6f) direction = glm::vec3(0.0f, -1.0f, 0.0f);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 along = glm::normalize(direction);
    // lookAt crosses the view direction with up, which gives zero when they are parallel, as for
    // (0, -1, 0).
    if (glm::length(glm::cross(along, up)) < 1e-4f) up = glm::vec3(0.0f, 0.0f, -1.0f);
    return glm::lookAt(-direction, glm::vec3(0.0f), up);
}

glm::mat4 GetShadowBias() {
    // The vectors are columns, so the last one holds the offset: -1 becomes -0.5 + 0.5 = 0, and 1
    // becomes 1.
    return glm::mat4(glm::vec4(0.5f, 0.0f, 0.0f, 0.0f), glm::vec4(0.0f, 0.5f, 0.0f, 0.0f),
                     glm::vec4(0.0f, 0.0f, 0.5f, 0.0f), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}
