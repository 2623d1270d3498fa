#pragma once
// Draws one HDR texture over the screen quad; no part of the engine sets its uniforms.
// Init reports true once linked, whatever uniforms are missing.

#include "engine/graphics/shaders/ShaderProgram.h"

class SimpleProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint gHDRMap = -1;                         // "gHDRMap": sampler
    GLint worldViewProjectionTransform = -1;    // "worldViewProjectionTransform": mat4
};
