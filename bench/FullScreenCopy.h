// The reference cost of the frame benchmarks: one copy of the scene target at the renderer's size
// through the output program, as the effect chain's passes draw, each ending with glFinish.
#pragma once

#include <chrono>
#include <cstdint>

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

// A frame's time against reference passes timed right after each frame, so that both see the
// same load when the machine is shared (its other tenants can slow a run by half within seconds).
struct InterleavedRatio {
    double frameSeconds = 0.0;
    double referenceSeconds = 0.0;
    int64_t references = 0;

    // Times `count` calls of `run`, each ending with glFinish.
    template <typename Run>
    void AddReferences(Run run, int count) {
        const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            run();
            glFinish();
        }
        referenceSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        references += count;
    }
    // One reference pass, in milliseconds.
    double ReferenceMilliseconds() const {
        return references == 0 ? 0.0 : referenceSeconds * 1000.0 / static_cast<double>(references);
    }
    // The frames' total time in reference passes; `frames` frames were added.
    double Ratio(int64_t frames) const {
        if (frames == 0 || references == 0 || referenceSeconds <= 0.0) return 0.0;
        return (frameSeconds / static_cast<double>(frames)) / (referenceSeconds / static_cast<double>(references));
    }
};
