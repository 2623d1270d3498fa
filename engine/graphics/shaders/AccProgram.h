#pragma once
// Weighted accumulation of two textures; no part of the engine sets its uniforms.
// Init reports true once linked, whatever uniforms are missing.

#include "engine/graphics/shaders/ShaderProgram.h"

class AccProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;      // "wvpMatrix": mat4
    GLint textureMap1 = -1;    // "textureMap1": sampler
    GLint textureMap2 = -1;    // "textureMap2": sampler
    GLint weight = -1;         // "weight": float
};
