#pragma once
// Skinned geometry in one flat colour ("AnimatedColor"): x-ray silhouettes and the blended pre-pass.
// Init reports whether all five are found after a successful link.

#include "engine/graphics/shaders/ShaderProgram.h"

class AnimatedColorProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;        // "wvpMatrix": mat4
    GLint gBones = -1;           // "gBones[0]": mat4 array: the bone palette
    GLint uvMatrix = -1;         // "uvMatrix": mat3
    GLint colorOverlay = -1;     // "colorOverlay": vec4: the instance's or its silhouette colour
    GLint albedoTexture = -1;    // "albedoTexture": sampler: unit 0
};
