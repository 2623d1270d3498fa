#pragma once
// Skinned shadow casters into the shadow map ("animatedshadow").
// Init reports whether both are found after a successful link.

#include "engine/graphics/shaders/ShaderProgram.h"

class ShadowMapAnimatedProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;    // "wvpMatrix": mat4: light view-projection x world
    GLint gBones = -1;       // "gBones[0]": mat4 array: the bone palette
};
