#pragma once
// The scene target the renderer draws every frame into: half-float albedo, RGBA8 normal and
// emissive, and a depth-stencil texture, all drawn at once. Its Render does nothing; it publishes
// "Albedo", "Depth", "Normal" and "Emissive".

#include "engine/graphics/post/EffectRender.h"

class FirstEffect : public EffectRender {
public:
    // Takes id, pass count and size from the description, not its programs or chain.
    explicit FirstEffect(const EffectDesc& desc);

    void Render() override {}
};
