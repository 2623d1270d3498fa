#include "engine/graphics/post/Blur2DEffect.h"

#include "engine/graphics/shaders/BlurProgram.h"

Blur2DEffect::Blur2DEffect(const EffectDesc& desc) : EffectRender(desc), horizontal(desc) {
    if (!programs.empty()) program = dynamic_cast<BlurProgram*>(programs[0]);
    AddAlbedoOutput();
    BlurParams params;
    params.filterSize = filterSize;
    params.sampleCount = sampleCount;
    params.a = a;
    params.b = b;
    params.c = c;
    SetParams(params);
}

void Blur2DEffect::Render() {
    horizontal.Render();
    glBindTexture(GL_TEXTURE_2D, horizontal.target.GetColourTexture(0));
    RenderBlurPass(target, program, kernel);
    glBindTexture(GL_TEXTURE_2D, target.GetColourTexture(0));
}

void Blur2DEffect::SetParams(const BlurParams& params) {
    filterSize = params.filterSize;
    sampleCount = ClampBlurSampleCount(params.sampleCount);
    a = params.a;
    b = params.b;
    c = params.c;
    BlurParams horizontalParams = params;
    horizontalParams.direction = kBlurHorizontal;
    horizontal.SetParams(horizontalParams);
    UpdateKernel();
}

void Blur2DEffect::GetParams(BlurParams& params) const {
    horizontal.GetParams(params);
}

void Blur2DEffect::Resize(int32_t newWidth, int32_t newHeight) {
    EffectRender::Resize(newWidth, newHeight);
    horizontal.Resize(newWidth, newHeight);
    UpdateKernel();
}

void Blur2DEffect::UpdateKernel() {
    BlurParams params;
    params.filterSize = filterSize;
    params.sampleCount = sampleCount;
    params.direction = kBlurVertical;
    params.a = a;
    params.b = b;
    params.c = c;
    kernel = ComputeBlurKernel(params, width, height);
}
