/*
 * Draws one program over its own target, reading the chain's latest picture together with an
 * output picked by its distance in ids.
 */
#include "engine/graphics/post/ArithmeticEffect.h"

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/EffectChain.h"
#include "engine/graphics/post/NoInputEffect.h"

ArithmeticEffect::ArithmeticEffect(const EffectDesc& desc) : EffectRender(desc) {
    if (!programs.empty()) program = programs[0];
    AddAlbedoOutput();
}

void ArithmeticEffect::BindInputs(EffectChain& effectChain) {
    char name[24];
    // With id 5 and offset 2 the second input is "Albedo3".
    FormatAlbedoName(id - offset, name, sizeof name);
    SetCachedActiveTexture(0);
    effectChain.BindInputTexture("Last");
    SetCachedActiveTexture(1);
    effectChain.BindInputTexture(name);
}

void ArithmeticEffect::Render() {
    RenderProgramOverTarget(target, program);
}
