#pragma once
// A luminance filter over one texture; no part of the engine sets its uniforms.
// Init reports true once linked, whatever uniforms are missing.

#include "engine/graphics/shaders/ShaderProgram.h"

class LumiFilterProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint worldViewProjectionTransform = -1;    // "worldViewProjectionTransform": mat4
    GLint textureMap = -1;                      // "textureMap": sampler
    GLint lumnianceLimit = -1;                  // "lumnianceLimit": float
};
