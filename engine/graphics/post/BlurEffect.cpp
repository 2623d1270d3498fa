/*
 * Computes the taps of a one-directional blur and draws with them. The kernel is rebuilt by the
 * constructor, SetParams and Resize, and Render just uploads the stored one. The kernel and draw
 * functions are free functions, so the two-pass blur shares them for its vertical half.
 */
#include "engine/graphics/post/BlurEffect.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "engine/graphics/post/ScreenQuad.h"
#include "engine/graphics/shaders/BlurProgram.h"

int32_t ClampBlurSampleCount(int32_t sampleCount) {
    return std::clamp(sampleCount, int32_t{1}, kMaxBlurSamples);
}

BlurKernel ComputeBlurKernel(const BlurParams& params, int32_t width, int32_t height) {
    BlurKernel kernel;
    const int32_t n = ClampBlurSampleCount(params.sampleCount);
    kernel.sampleCount = n;
    const bool vertical = params.direction == kBlurVertical;
    const float size = static_cast<float>(vertical ? height : width);
    for (int32_t i = 0; i < n; ++i) {
        // Centres the taps on the pixel: 3 taps give x = -1, 0, 1 and 4 give -1.5, -0.5, 0.5, 1.5.
        const float x = static_cast<float>(i - (n - 1) * 0.5);
        // Dividing by the size turns pixels into texture coordinates: x = 1 with filterSize 2 on a
        // width of 1280 gives 0.0015625.
        const float offset = x / size * params.filterSize;
        kernel.offsets[i] = vertical ? glm::vec2(0.0f, offset) : glm::vec2(offset, 0.0f);
        // With a = 1, b = 0, c = 1 and 3 taps the weights are 0.5, 1, 0.5; after the division by 3
        // below they sum to about 0.67.
        const float weight = 1.0f / (params.a * x * x + params.b * x + params.c);
        // A zero denominator (or coefficients out of range) would put inf or NaN into the image.
        kernel.weights[i] = std::isfinite(weight) ? weight : 0.0f;
    }
    // Divided by the tap count, not by the sum: falling weights darken the blur on purpose.
    for (int32_t i = 0; i < n; ++i) kernel.weights[i] /= static_cast<float>(n);
    return kernel;
}

void RenderBlurPass(const FrameBuffer& target, BlurProgram* program, const BlurKernel& kernel) {
    target.Bind();
    if (program == nullptr) {
        glClear(target.GetClearMask());
    } else {
        // The program compiled for the kernel's tap count; without it the full count, whose taps
        // past the kernel's carry weight 0.
        BlurProgram* taps = program->ForTapCount(kernel.sampleCount);
        taps->Use();
        glUniformMatrix4fv(taps->wvpMatrix, 1, GL_FALSE, glm::value_ptr(g_ScreenQuadTransform));
        glUniform1i(taps->textureMap, 0);
        glUniform1i(taps->sampleSize, kernel.sampleCount);
        // Whole arrays are sent; entries past the taps in use are zero from the kernel's
        // initialisation.
        glUniform1fv(taps->weight, kMaxBlurSamples, kernel.weights);
        glUniform2fv(taps->samplePoints, kMaxBlurSamples, glm::value_ptr(kernel.offsets[0]));
        DrawScreenQuad();
    }
    BindDefaultFrameBuffer();
}

BlurEffect::BlurEffect(const EffectDesc& desc) : EffectRender(desc) {
    // The cast gives null for a program of another class, and RenderBlurPass then clears the
    // target.
    if (!programs.empty()) program = dynamic_cast<BlurProgram*>(programs[0]);
    AddAlbedoOutput();
    UpdateKernel();
}

void BlurEffect::Render() {
    RenderBlurPass(target, program, kernel);
}

void BlurEffect::SetParams(const BlurParams& newParams) {
    params = newParams;
    // Clamped in the stored copy too, so GetParams reports the count really used.
    params.sampleCount = ClampBlurSampleCount(newParams.sampleCount);
    UpdateKernel();
}

void BlurEffect::GetParams(BlurParams& read) const {
    read.filterSize = params.filterSize;
    read.sampleCount = params.sampleCount;
    read.direction = params.direction;
}

void BlurEffect::Resize(int32_t newWidth, int32_t newHeight) {
    EffectRender::Resize(newWidth, newHeight);
    UpdateKernel();
}

void BlurEffect::UpdateKernel() {
    kernel = ComputeBlurKernel(params, width, height);
}
