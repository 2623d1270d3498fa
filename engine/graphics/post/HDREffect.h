#pragma once
// Tone mapping: draws "Last" (the scene's half-float colour, on unit 0) through the HDR program
// with an exposure and a middle grey into its 8-bit target. Publishes "Albedo" followed by its id.

#include "engine/graphics/post/EffectRender.h"

class HDRProgram;

class HDREffect : public EffectRender {
public:
    explicit HDREffect(const EffectDesc& desc);

    void Render() override;
    // Takes exposure, max luminance and middle grey.
    void SetParams(const HDRParams& params) override;

    HDRProgram* program = nullptr;  // the first of the list, when it is an HDR program
    float exposure = 1.0f;
    float middleGrey = 0.1f;
    // Kept from the level; the HDR program is given no maximum (it maps a fixed white).
    float maxLuminance = 16.0f;
    int32_t halfScreen = 0;  // non-zero leaves the left half untouched; nothing sets it
};
