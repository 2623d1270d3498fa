#pragma once
// Combines two textures (units 0 and 1) over the screen quad: the bloom's "EmissiveFilter" and
// "Average" programs.
// Init reports whether all three uniforms are found after a successful link.

#include "engine/graphics/shaders/ShaderProgram.h"

class ArithOpProgram : public ShaderProgram {
public:
    bool Init() override;
    // Makes the program current with albedoMap1 = unit 0, albedoMap2 = unit 1 and the screen-quad transform.
    void Use() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint albedoMap1 = -1;  // sampler: unit 0
    GLint albedoMap2 = -1;  // sampler: unit 1
    GLint wvpMatrix = -1;   // mat4: diag(2, 2, 2, 1), the unit quad stretched over clip space
};
