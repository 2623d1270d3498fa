// The lit passes into the scene target: opaque instances with x-ray silhouettes of hidden
// animated objects and then the laser beams; the particles; the blended instances. The stencil
// buffer carries visibility between the sub-passes: 0xFF where an animated (or blended) object
// passed the depth test. Each pass leaves depth testing on, stencil testing and blending off.
#include "engine/graphics/Renderer.h"

#include <cstdio>

#include "engine/graphics/assets/Model.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "engine/graphics/scene/SceneDraw.h"
#include "engine/graphics/scene/SceneUniforms.h"
#include "engine/graphics/scene/ShadowMap.h"
#include "engine/graphics/shaders/AnimatedColorProgram.h"
#include "engine/graphics/shaders/AnimatedProgram.h"
#include "engine/graphics/shaders/StaticColorProgram.h"
#include "engine/graphics/shaders/StaticProgram.h"

namespace {

constexpr GLint kStencilVisible = 0xFF;
constexpr GLuint kStencilMask = 0xFF;

// Which pool's keys of a queue a loop walks.
enum class KeyRange { Static, Animated };

// Calls draw(instance, model) for every key of the range whose template has a model, after
// binding its colour texture (and its emissive texture when `withEmissive`).
template <typename DrawInstance>
void ForEachKey(const Renderer& renderer, const std::vector<DrawKey>& queue, KeyRange range,
                SceneBindings& bindings, bool withEmissive, DrawInstance draw) {
    const size_t firstAnimated = FindFirstAnimatedKey(queue);
    const size_t begin = range == KeyRange::Static ? 0 : firstAnimated;
    const size_t end = range == KeyRange::Static ? firstAnimated : queue.size();
    for (size_t k = begin; k < end; ++k) {
        const RenderInstance& instance = GetKeyedInstance(renderer.assets, queue[k]);
        const ObjectTemplate& objectTemplate = *instance.objectTemplate;
        const Model* model = FindTemplateModel(renderer.assets, objectTemplate);
        if (model == nullptr) continue;
        BindColourTexture(renderer.assets, objectTemplate, bindings);
        if (withEmissive) BindEmissiveTexture(renderer.assets, objectTemplate, bindings);
        draw(instance, *model);
    }
}

// The lights: the directional light, and the point-light list with its count (0 when it is
// empty, so that removed lights stop shining; the setters take at most five).
template <typename LitProgram>
void UploadLights(const Renderer& renderer, LitProgram& program) {
    if (renderer.directionalLight != nullptr) program.SetDirectionalLight(*renderer.directionalLight);
    program.SetPointLights(static_cast<int>(renderer.pointLights.size()), renderer.pointLights.data());
}

// Makes the lit program current with its once-per-pass uniforms.
template <typename LitProgram>
void BeginLitProgram(const Renderer& renderer, LitProgram& program) {
    program.Use();
    UploadVec3(program.eye, GetEyePosition(*renderer.currentCamera));
    UploadLights(renderer, program);
    UploadInt(program.shaderTexture, kColourTextureUnit);
    UploadInt(program.emissiveMap, kEmissiveTextureUnit);
    UploadInt(program.shadowTexture, kShadowMapUnit);
}

// The static lit program with its once-per-pass uniforms; a program without "shadowTexture"
// says so on standard output, once per load of the program.
void BeginStaticLit(const Renderer& renderer, StaticProgram& program) {
    BeginLitProgram(renderer, program);
    if (program.shadowTexture == -1 && !program.reportedMissingShadowTexture) {
        std::printf("location didnt exsist\n");
        program.reportedMissingShadowTexture = true;
    }
}

void DrawStaticLit(const Renderer& renderer, StaticProgram& program, const std::vector<DrawKey>& queue,
                   const glm::mat4& shadowBias, SceneBindings& bindings) {
    ForEachKey(renderer, queue, KeyRange::Static, bindings, true,
               [&](const RenderInstance& instance, const Model& model) {
                   UploadMat4(program.wvpMatrix, instance.wvp);
                   UploadMat4(program.worldMatrix, instance.world);
                   UploadMat3(program.uvMatrix, instance.uvMatrix);
                   UploadMat4(program.shadowMVP, shadowBias * instance.world);
                   UploadFloat(program.roughness, instance.roughness);
                   UploadVec4(program.specularColor, instance.specularColour * instance.specularIntensity);
                   UploadFloat(program.specularPower, instance.specularPower);
                   UploadInt(program.isReceiver, instance.isReceiver);
                   UploadInt(program.isLightReceiver, instance.isLightReceiver);
                   UploadVec4(program.color, instance.colour);
                   Model::Draw(model);
               });
}

void DrawAnimatedLit(const Renderer& renderer, AnimatedProgram& program, const std::vector<DrawKey>& queue,
                     const glm::mat4& shadowBias, SceneBindings& bindings) {
    ForEachKey(renderer, queue, KeyRange::Animated, bindings, true,
               [&](const RenderInstance& instance, const Model& model) {
                   UploadMat4Array(program.gBones, instance.bonePalette);
                   UploadMat4(program.wvpMatrix, instance.wvp);
                   UploadMat4(program.worldMatrix, instance.world);
                   UploadMat4(program.shadowMVP, shadowBias * instance.world);
                   UploadFloat(program.roughness, instance.roughness);
                   UploadVec4(program.specularColor, instance.specularColour * instance.specularIntensity);
                   UploadFloat(program.specularPower, instance.specularPower);
                   UploadVec4(program.colorOverlay, instance.colour);
                   UploadMat3(program.uvMatrix, instance.uvMatrix);
                   Model::Draw(model);
               });
}

// How a flat-colour draw picks its colour.
enum class FlatColour {
    Instance,              // the instance's colour (the blended pre-pass)
    Silhouette,            // the silhouette colour, all four components
    SilhouetteOwnAlpha,    // the silhouette colour's red, green and blue with the colour's alpha
};

glm::vec4 PickFlatColour(const RenderInstance& instance, FlatColour pick) {
    switch (pick) {
        case FlatColour::Instance: return instance.colour;
        case FlatColour::Silhouette: return instance.silhouetteColour;
        case FlatColour::SilhouetteOwnAlpha: return glm::vec4(glm::vec3(instance.silhouetteColour), instance.colour.a);
    }
    return instance.colour;
}

// Flat-colour draws of the static keys; with `silhouettesOnly` only the instances whose
// silhouette flag is set.
void DrawStaticFlat(const Renderer& renderer, StaticColorProgram* program, const std::vector<DrawKey>& queue,
                    FlatColour pick, bool silhouettesOnly, SceneBindings& bindings) {
    if (program == nullptr) return;
    program->Use();
    UploadInt(program->albedoTexture, kColourTextureUnit);
    ForEachKey(renderer, queue, KeyRange::Static, bindings, false,
               [&](const RenderInstance& instance, const Model& model) {
                   if (silhouettesOnly && !instance.silhouette) return;
                   UploadMat4(program->wvpMatrix, instance.wvp);
                   UploadMat3(program->uvMatrix, instance.uvMatrix);
                   UploadVec4(program->colorOverlay, PickFlatColour(instance, pick));
                   Model::Draw(model);
               });
}

void DrawAnimatedFlat(const Renderer& renderer, AnimatedColorProgram* program, const std::vector<DrawKey>& queue,
                      FlatColour pick, bool silhouettesOnly, SceneBindings& bindings) {
    if (program == nullptr) return;
    program->Use();
    UploadInt(program->albedoTexture, kColourTextureUnit);
    ForEachKey(renderer, queue, KeyRange::Animated, bindings, false,
               [&](const RenderInstance& instance, const Model& model) {
                   if (silhouettesOnly && !instance.silhouette) return;
                   UploadMat4Array(program->gBones, instance.bonePalette);
                   UploadMat4(program->wvpMatrix, instance.wvp);
                   UploadVec4(program->colorOverlay, PickFlatColour(instance, pick));
                   UploadMat3(program->uvMatrix, instance.uvMatrix);
                   Model::Draw(model);
               });
}

// bias x light view-projection; binds the shadow map on its unit.
glm::mat4 BeginShadowedPass(const Renderer& renderer) {
    if (renderer.shadowMap != nullptr) {
        SetCachedActiveTexture(renderer.shadowMap->unit);
        glBindTexture(GL_TEXTURE_2D, renderer.shadowMap->depthTexture);
    }
    return GetShadowBias() * renderer.lightViewProjection;
}

// The lit programs of this frame: without the point-light loop while no point light is
// registered (the same picture: the loop would run no time).
StaticProgram* PickStaticLit(const Renderer& renderer) {
    const FramePrograms& programs = renderer.framePrograms;
    if (renderer.pointLights.empty() && programs.staticLitNoPointLights != nullptr) {
        return programs.staticLitNoPointLights;
    }
    return programs.staticLit;
}

AnimatedProgram* PickAnimatedLit(const Renderer& renderer) {
    const FramePrograms& programs = renderer.framePrograms;
    if (renderer.pointLights.empty() && programs.animatedLitNoPointLights != nullptr) {
        return programs.animatedLitNoPointLights;
    }
    return programs.animatedLit;
}

void SetStencil(GLenum function, GLenum fail, GLenum depthFail, GLenum depthPass) {
    glStencilFunc(function, kStencilVisible, kStencilMask);
    glStencilOp(fail, depthFail, depthPass);
}

}  // namespace

void Renderer::RenderOpaquePass() {
    const glm::mat4 shadowBias = BeginShadowedPass(*this);
    SceneBindings bindings;
    StaticProgram* staticLit = PickStaticLit(*this);
    AnimatedProgram* animatedLit = PickAnimatedLit(*this);

    // Static geometry sets stencil 0 wherever it covers.
    SetCachedStencilTest(true);
    SetStencil(GL_ALWAYS, GL_ZERO, GL_ZERO, GL_ZERO);
    if (staticLit != nullptr) {
        BeginStaticLit(*this, *staticLit);
        DrawStaticLit(*this, *staticLit, opaqueQueue, shadowBias, bindings);
    }

    // Animated objects set 0xFF wherever they pass the depth test.
    SetStencil(GL_ALWAYS, GL_ZERO, GL_KEEP, GL_REPLACE);
    if (animatedLit != nullptr) {
        BeginLitProgram(*this, *animatedLit);
        DrawAnimatedLit(*this, *animatedLit, opaqueQueue, shadowBias, bindings);
    }

    // X-ray: the animated objects again, without depth test, where they were hidden.
    SetStencil(GL_NOTEQUAL, GL_KEEP, GL_KEEP, GL_KEEP);
    SetCachedDepthTest(false);
    DrawAnimatedFlat(*this, framePrograms.animatedFlat, opaqueQueue, FlatColour::Silhouette, false, bindings);

    SetCachedDepthTest(true);
    SetCachedStencilTest(false);
    laserBeams.Draw(viewProjection, GetEyePosition(*currentCamera));
}

void Renderer::RenderParticles() {
    // Additive, depth-tested but writing no depth, so overlapping particles all add up.
    SetCachedBlend(true);
    glDepthMask(GL_FALSE);
    SetCachedBlendFunc(GL_ONE, GL_ONE);
    // A registered system has both programs (its Init needs them); without them there is none.
    if (particleUpdateProgram != nullptr && billboardProgram != nullptr) {
        particleUpdateProgram->Use();
        for (const OwnedObject<ParticleSystem>& system : particleSystems) {
            if (system->active) system->Update();
        }
        billboardProgram->Use();
        const glm::vec3 eye = GetEyePosition(*currentCamera);
        for (const OwnedObject<ParticleSystem>& system : particleSystems) {
            if (system->active) system->Render(eye, viewProjection);
        }
    }
    SetCachedBlend(false);
    glDepthMask(GL_TRUE);
}

void Renderer::RenderBlendedPass() {
    const glm::mat4 shadowBias = BeginShadowedPass(*this);
    SceneBindings bindings;
    StaticColorProgram* staticFlat = framePrograms.staticFlat;
    AnimatedColorProgram* animatedFlat = framePrograms.animatedFlat;

    // Depth and stencil only: 0xFF wherever a blended object passes the depth test.
    SetCachedStencilTest(true);
    SetStencil(GL_ALWAYS, GL_ZERO, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawStaticFlat(*this, staticFlat, blendedQueue, FlatColour::Instance, false, bindings);
    DrawAnimatedFlat(*this, animatedFlat, blendedQueue, FlatColour::Instance, false, bindings);

    // Lit and blended in, without depth test, on the marked pixels.
    SetCachedDepthTest(false);
    SetCachedBlend(true);
    SetCachedBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetStencil(GL_EQUAL, GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (StaticProgram* staticLit = PickStaticLit(*this)) {
        BeginStaticLit(*this, *staticLit);
        DrawStaticLit(*this, *staticLit, blendedQueue, shadowBias, bindings);
    }
    if (AnimatedProgram* animatedLit = PickAnimatedLit(*this)) {
        BeginLitProgram(*this, *animatedLit);
        DrawAnimatedLit(*this, *animatedLit, blendedQueue, shadowBias, bindings);
    }

    // Silhouettes where they are hidden.
    SetStencil(GL_NOTEQUAL, GL_KEEP, GL_KEEP, GL_KEEP);
    DrawStaticFlat(*this, staticFlat, blendedQueue, FlatColour::SilhouetteOwnAlpha, true, bindings);
    DrawAnimatedFlat(*this, animatedFlat, blendedQueue, FlatColour::Silhouette, true, bindings);

    SetCachedDepthTest(true);
    SetCachedStencilTest(false);
    SetCachedBlend(false);
}
