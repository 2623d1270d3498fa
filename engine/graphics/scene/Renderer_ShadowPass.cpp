// The shadow pass: every shadow caster rendered into the shadow map, seen from the directional
// light; the static casters come from their own map, redrawn when they change. The maps have no
// colour target; culling stays as set.
#include "engine/graphics/Renderer.h"

#include "engine/graphics/assets/Model.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/scene/SceneDraw.h"
#include "engine/graphics/scene/SceneUniforms.h"
#include "engine/graphics/scene/ShadowMap.h"
#include "engine/graphics/shaders/ShadowMapAnimatedProgram.h"
#include "engine/graphics/shaders/ShadowMapStaticProgram.h"

void Renderer::UpdateLightMatrices() {
    lightProjection = ComputeLightProjection();
    lightView = ComputeLightView(directionalLight != nullptr ? directionalLight->direction : glm::vec3(0.0f));
    lightViewProjection = lightProjection * lightView;
}

void Renderer::RenderShadowPass() {
    UpdateLightMatrices();
    if (shadowMap == nullptr) return;
    const size_t firstAnimated = FindFirstAnimatedKey(shadowQueue);

    // The static casters' map is redrawn only when one of them (or the light) changed.
    shadowMap->frameWorlds.clear();
    for (size_t k = 0; k < firstAnimated; ++k) {
        shadowMap->frameWorlds.push_back(GetKeyedInstance(assets, shadowQueue[k]).world);
    }
    if (shadowMap->TakeStaticCasters(shadowQueue.data(), firstAnimated, lightViewProjection)) {
        shadowMap->BeginStaticPass();
        DrawStaticCasters(firstAnimated);
    }
    shadowMap->BeginFromStaticDepth();

    shadowMap->animated = true;
    if (ShadowMapAnimatedProgram* program = shadowMap->animatedProgram) {
        program->Use();
        for (size_t k = firstAnimated; k < shadowQueue.size(); ++k) {
            const RenderInstance& instance = GetKeyedInstance(assets, shadowQueue[k]);
            const Model* model = FindTemplateModel(assets, *instance.objectTemplate);
            if (model == nullptr) continue;
            UploadMat4Array(program->gBones, instance.bonePalette);
            UploadMat4(program->wvpMatrix, lightViewProjection * instance.world);
            Model::Draw(*model);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SetCachedViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void Renderer::DrawStaticCasters(size_t count) {
    shadowMap->animated = false;
    ShadowMapStaticProgram* program = shadowMap->staticProgram;
    if (program == nullptr) return;
    program->Use();
    for (size_t k = 0; k < count; ++k) {
        const RenderInstance& instance = GetKeyedInstance(assets, shadowQueue[k]);
        const Model* model = FindTemplateModel(assets, *instance.objectTemplate);
        if (model == nullptr) continue;
        UploadMat4(program->wvpMatrix, lightViewProjection * instance.world);
        Model::Draw(*model);
    }
}
