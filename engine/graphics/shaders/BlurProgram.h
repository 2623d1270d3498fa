#pragma once
// One direction of a separable blur ("Blur"): sampleSize taps with their weights and offsets.
// Init reports true once linked, whatever uniforms are missing.
// The tap count is compiled into the shader (BLUR_TAPS, kBlurProgramTaps when not defined);
// CreateBlurTapVariants makes the programs with fewer taps, and a kernel of n taps is drawn by
// ForTapCount(n), so that no tap of weight 0 is sampled.

#include <array>
#include <cstdint>

#include "engine/graphics/shaders/ShaderProgram.h"

class ProgramRegistry;
class ShaderSourceLibrary;

constexpr int32_t kBlurProgramTaps = 7;  // the shader's weight and offset arrays

class BlurProgram : public ShaderProgram {
public:
    bool Init() override;

    // The variant that takes `taps` taps; this program when there is none.
    BlurProgram* ForTapCount(int32_t taps);

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;       // "wvpMatrix": mat4: the screen-quad transform
    GLint textureMap = -1;      // "textureMap": sampler: unit 0
    GLint weight = -1;          // "weight[0]": float array: sampleSize weights
    GLint sampleSize = -1;      // "sampleSize": int
    GLint samplePoints = -1;    // "samplePoints[0]": vec2 array: sampleSize offsets

    // Index n: the variant compiled with n taps (null where there is none). Not owned.
    std::array<BlurProgram*, kBlurProgramTaps + 1> tapVariants{};
};

// Compiles "Blur" again with 1 to kBlurProgramTaps - 1 taps ("Blur.taps<n>", from the same source
// with BLUR_TAPS defined) and hands them to it. Without a "Blur" program nothing is made.
void CreateBlurTapVariants(ShaderSourceLibrary& sources, ProgramRegistry& programs);
