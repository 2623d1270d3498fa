#pragma once
// Static geometry in one flat colour ("StaticColor"): silhouettes and the blended pre-pass.
// Init reports whether all four are found after a successful link.

#include "engine/graphics/shaders/ShaderProgram.h"

class StaticColorProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;        // "wvpMatrix": mat4
    GLint uvMatrix = -1;         // "uvMatrix": mat3
    GLint colorOverlay = -1;     // "colorOverlay": vec4: the instance's or its silhouette colour
    GLint albedoTexture = -1;    // "albedoTexture": sampler: unit 0
};
