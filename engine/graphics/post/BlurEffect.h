#pragma once
// One direction of a separable blur: sampleCount taps of the input on the active texture unit,
// at offsets spread over filterSize pixels of the own target, each weighted 1 / (a x^2 + b x + c)
// and divided by the tap count. The kernel is computed when the parameters change, never per
// frame. Publishes "Albedo" followed by its id.

#include <glm/glm.hpp>

#include "engine/graphics/post/EffectRender.h"
#include "engine/graphics/shaders/BlurProgram.h"

class BlurProgram;

constexpr int32_t kMaxBlurSamples = kBlurProgramTaps;  // the blur program's weight and offset arrays

// Tap offsets (texture-coordinate units) and weights of one blur direction.
struct BlurKernel {
    int32_t sampleCount = 0;  // taps in use, 1..kMaxBlurSamples
    glm::vec2 offsets[kMaxBlurSamples] = {};
    float weights[kMaxBlurSamples] = {};
};

// A tap count the kernel arrays can hold: below 1 gives 1, above kMaxBlurSamples gives kMaxBlurSamples.
int32_t ClampBlurSampleCount(int32_t sampleCount);

// Tap i sits at x = i - (n - 1) / 2 pixels times filterSize, along the width or the height of a
// width x height target; its weight is 1 / (a x^2 + b x + c) / n. A tap whose weight is not finite
// (a zero denominator) gets weight 0. The sample count is clamped first.
BlurKernel ComputeBlurKernel(const BlurParams& params, int32_t width, int32_t height);

// Binds the target, draws the input on the active unit over the whole target through the blur
// program with the kernel, and goes back to the default framebuffer. A missing program clears
// the target instead.
void RenderBlurPass(const FrameBuffer& target, BlurProgram* program, const BlurKernel& kernel);

class BlurEffect : public EffectRender {
public:
    // Computes the kernel from the defaults below.
    explicit BlurEffect(const EffectDesc& desc);

    void Render() override;
    // Takes direction, filter size, sample count (clamped to 1..7) and a, b, c; recomputes the kernel.
    void SetParams(const BlurParams& params) override;
    // Fills filter size, sample count and direction.
    void GetParams(BlurParams& params) const override;
    // The kernel follows the new size.
    void Resize(int32_t newWidth, int32_t newHeight) override;

    void UpdateKernel();

    BlurProgram* program = nullptr;  // the first of the list, when it is a blur program
    BlurParams params;               // the sample count clamped to 1..7
    BlurKernel kernel;
};
