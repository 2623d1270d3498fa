#pragma once
// Lit skinned meshes ("animated"): the static program's lighting on vertices posed by the bone
// palette. Every animated instance receives shadows and light.
// Init reports whether "wvpMatrix", "gBones[0]" and "shaderTexture" are found after a successful link.

#include "engine/graphics/shaders/LitShaderProgram.h"

class AnimatedProgram : public LitShaderProgram {
public:
    bool Init() override;

    // Uniform locations beside the shared lit ones, -1 when the linked program has no such uniform.
    GLint gBones = -1;        // "gBones[0]", mat4 array: the bone palette, count = joints
    GLint colorOverlay = -1;  // vec4: the instance's colour
};
