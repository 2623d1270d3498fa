#pragma once
// One direction of a separable blur ("Blur"): sampleSize taps with their weights and offsets.
// Init reports true once linked, whatever uniforms are missing.

#include "engine/graphics/shaders/ShaderProgram.h"

class BlurProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;       // "wvpMatrix": mat4: the screen-quad transform
    GLint textureMap = -1;      // "textureMap": sampler: unit 0
    GLint weight = -1;          // "weight[0]": float array: sampleSize weights
    GLint sampleSize = -1;      // "sampleSize": int
    GLint samplePoints = -1;    // "samplePoints[0]": vec2 array: sampleSize offsets
};
