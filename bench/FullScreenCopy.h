// The reference cost of the frame benchmarks: one copy of the scene target at the renderer's size
// through the output program, as the effect chain's passes draw, each ending with glFinish.
#pragma once

#include <chrono>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/EffectChain.h"

// The copy pass: a NoInputEffect with the output program, outside the chain.
inline OwnedObject<EffectRender> CreateCopyPass(Renderer& renderer) {
    EffectDesc desc;
    desc.programs = {renderer.programs.Get("PostRender")};
    desc.chain = &renderer.effects;
    return renderer.effects.CreateByName("NoInputEffect", desc);
}

inline void CopySceneTarget(Renderer& renderer, EffectRender& copy, int width, int height) {
    SetCachedViewport(0, 0, width, height);
    SetCachedActiveTexture(0);
    glBindTexture(GL_TEXTURE_2D, renderer.effects.GetFirstEffect()->target.GetColourTexture(0));
    copy.Render();
}

// Seconds per call of `run` (each ending with glFinish), over `count` calls after one unmeasured.
template <typename Run>
double SecondsPer(Run run, int count) {
    run();
    glFinish();
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        run();
        glFinish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / count;
}
