#pragma once
// A two-pass blur: an embedded horizontal BlurEffect, then its own vertical pass over the
// horizontal result. Reads the texture bound on the active unit and leaves its own result bound
// there, so that the next pass can read it. Publishes "Albedo" followed by its id.

#include "engine/graphics/post/BlurEffect.h"

class Blur2DEffect : public EffectRender {
public:
    // The embedded pass is made from the same description; both get the defaults below.
    explicit Blur2DEffect(const EffectDesc& desc);

    void Render() override;
    // Takes filter size, sample count (clamped to 1..7) and a, b, c for both passes: the embedded
    // one horizontal, its own vertical.
    void SetParams(const BlurParams& params) override;
    // The embedded pass's filter size, sample count and direction.
    void GetParams(BlurParams& params) const override;
    // Its own target and the embedded pass's; both kernels follow the new size.
    void Resize(int32_t newWidth, int32_t newHeight) override;

    void UpdateKernel();

    BlurEffect horizontal;
    BlurProgram* program = nullptr;  // the first of the list, when it is a blur program
    BlurParams params;               // always vertical; the sample count clamped to 1..7
    BlurKernel kernel;
};
