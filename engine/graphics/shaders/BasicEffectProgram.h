#pragma once
// Draws one texture (unit 0) over the screen quad: the effect chain's output program ("PostRender").
// Init reports whether both uniforms are found after a successful link.

#include "engine/graphics/shaders/ShaderProgram.h"

class BasicEffectProgram : public ShaderProgram {
public:
    bool Init() override;
    // Makes the program current with albedoMap = unit 0 and the screen-quad transform.
    void Use() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint albedoMap = -1;  // sampler: unit 0
    GLint wvpMatrix = -1;  // mat4: diag(2, 2, 2, 1), the unit quad stretched over clip space
};
