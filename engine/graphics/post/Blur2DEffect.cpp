/*
 * Blurs a picture horizontally into the embedded pass's target, then vertically from there into
 * its own. Both passes share their settings apart from direction, and each keeps a kernel of its
 * own.
 */
#include "engine/graphics/post/Blur2DEffect.h"

#include "engine/graphics/shaders/BlurProgram.h"

Blur2DEffect::Blur2DEffect(const EffectDesc& desc) : EffectRender(desc), horizontal(desc) {
    if (!programs.empty()) program = dynamic_cast<BlurProgram*>(programs[0]);
    AddAlbedoOutput();
    SetParams(BlurParams());
}

void Blur2DEffect::Render() {
    horizontal.Render();
    glBindTexture(GL_TEXTURE_2D, horizontal.target.GetColourTexture(0));
    RenderBlurPass(target, program, kernel);
    glBindTexture(GL_TEXTURE_2D, target.GetColourTexture(0));
}

void Blur2DEffect::SetParams(const BlurParams& newParams) {
    BlurParams horizontalParams = newParams;
    horizontalParams.direction = kBlurHorizontal;
    horizontal.SetParams(horizontalParams);
    // Copied back from the embedded pass, not from newParams, to pick up the clamped sample count.
    params = horizontal.params;
    params.direction = kBlurVertical;
    UpdateKernel();
}

void Blur2DEffect::GetParams(BlurParams& read) const {
    horizontal.GetParams(read);
}

void Blur2DEffect::Resize(int32_t newWidth, int32_t newHeight) {
    EffectRender::Resize(newWidth, newHeight);
    horizontal.Resize(newWidth, newHeight);
    // Offsets are fractions of the target's size, so a resize makes the old kernel wrong.
    UpdateKernel();
}

void Blur2DEffect::UpdateKernel() {
    kernel = ComputeBlurKernel(params, width, height);
}
