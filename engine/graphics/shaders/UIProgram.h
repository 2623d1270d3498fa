#pragma once
// The overlay's sprites ("ui").
// Init reports whether all three are found after a successful link.

#include "engine/graphics/shaders/ShaderProgram.h"

class UIProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint gSampler = -1;     // "gSampler": sampler: unit 0
    GLint wvpMatrix = -1;    // "wvpMatrix": mat4: overlay projection x sprite transform
    GLint uvMatrix = -1;     // "uvMatrix": mat3: the sprite's texture-coordinate matrix
};
