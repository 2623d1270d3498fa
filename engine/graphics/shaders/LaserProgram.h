#pragma once
// Laser-beam quads ("laser").
// Init reports whether "wvpMatrix" is found after a successful link.

#include "engine/graphics/shaders/ShaderProgram.h"

class LaserProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;    // "wvpMatrix": mat4
    GLint uvMatrix = -1;     // "uvMatrix": mat3: the beam third's texture coordinates
    GLint gSampler = -1;     // "gSampler": sampler: unit 0
    GLint color = -1;        // "color": vec4: beam colour (already x10)
};
