/*
 * Turns the bright parts of a picture into a glow and lays it over that picture. Render runs the
 * filter, then a chain of ever smaller blurs that hand their result on through texture unit 0,
 * then the combine. It also stores the two combine textures, so DrawCombine can do the last step
 * later; that call needs a Render before it in the same frame.
 */
#include "engine/graphics/post/BloomEffect.h"

#include <algorithm>

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/EffectChain.h"
#include "engine/graphics/post/NoInputEffect.h"
#include "engine/graphics/post/ScreenQuad.h"
#include "engine/graphics/shaders/ShaderProgram.h"

namespace {

// A short program list gives null instead of an out-of-range read.
ShaderProgram* ProgramAt(const std::vector<ShaderProgram*>& programs, size_t index) {
    return index < programs.size() ? programs[index] : nullptr;
}

}  // namespace

BloomEffect::BloomEffect(const EffectDesc& desc) : EffectRender(desc) {
    passCount = std::min(passCount, kMaxBloomPasses);
    // All eight passes are made whatever the pass count, so SetParams can raise it later without
    // creating targets. From 1280 x 720, pass 3 is 160 x 90.
    for (int32_t i = 0; i < kMaxBloomPasses; ++i) {
        EffectDesc passDesc = desc;
        passDesc.width = desc.width >> i;
        passDesc.height = desc.height >> i;
        blurPasses[i] = MakeObject<Blur2DEffect>(passDesc);
    }
    EffectDesc filterDesc = desc;
    // ArithmeticEffect uses the first program of its list, so it gets a list holding just the
    // third one.
    filterDesc.programs = {ProgramAt(desc.programs, 2)};
    emissiveFilter = MakeObject<ArithmeticEffect>(filterDesc);
    combineProgram = ProgramAt(desc.programs, 1);
    AddAlbedoOutput();
}

void BloomEffect::BindInputs(EffectChain& effectChain) {
    SetCachedActiveTexture(0);
    effectChain.BindInputTexture("Last");
    SetCachedActiveTexture(1);
    effectChain.BindInputTexture("Emissive");
}

void BloomEffect::Render() {
    // The filter reads the two units just bound.
    emissiveFilter->Render();
    // The blurs bind on whichever unit is active and sample unit 0, so it must stay selected
    // throughout the loop.
    SetCachedActiveTexture(0);
    glBindTexture(GL_TEXTURE_2D, emissiveFilter->target.GetColourTexture(0));

    // Each pass reads unit 0 and leaves its result bound there for the next.
    for (int32_t i = 0; i < passCount; ++i) {
        SetCachedViewport(0, 0, width >> i, height >> i);
        blurPasses[i]->Render();
    }

    // With three passes the glow is the result of blurPasses[2], the smallest one used.
    combineGlow = passCount > 0 ? blurPasses[passCount - 1]->target.GetColourTexture(0)
                                : emissiveFilter->target.GetColourTexture(0);
    combineImage = chain != nullptr ? chain->InputTexture("Last") : 0;
    SetCachedActiveTexture(1);
    glBindTexture(GL_TEXTURE_2D, combineImage);
    SetCachedViewport(0, 0, width, height);
    if (combineToScreen) return;

    // The combine: the last blur result on unit 0, the tone-mapped image on unit 1.
    RenderProgramOverTarget(target, combineProgram);
}

void BloomEffect::DrawCombine() const {
    if (combineProgram == nullptr) return;
    SetCachedActiveTexture(0);
    glBindTexture(GL_TEXTURE_2D, combineGlow);
    SetCachedActiveTexture(1);
    glBindTexture(GL_TEXTURE_2D, combineImage);
    combineProgram->Use();
    DrawScreenQuad();
}

void BloomEffect::SetParams(const BloomParams& params) {
    passCount = std::min(params.passes, kMaxBloomPasses);
    BlurParams blur;
    blur.filterSize = params.filterSize;
    blur.sampleCount = params.sampleCount;
    blur.a = params.a;
    blur.b = params.b;
    blur.c = params.c;
    for (const OwnedObject<Blur2DEffect>& pass : blurPasses) pass->SetParams(blur);
}

void BloomEffect::Resize(int32_t newWidth, int32_t newHeight) {
    EffectRender::Resize(newWidth, newHeight);
    emissiveFilter->Resize(newWidth, newHeight);
    for (int32_t i = 0; i < kMaxBloomPasses; ++i) blurPasses[i]->Resize(newWidth >> i, newHeight >> i);
}
