#pragma once
// Lit static meshes ("static"): texture x colour under the directional light and up to five point
// lights, with specular, emissive and the shadow map for instances that receive shadows.
// Init reports true once linked, whatever uniforms are missing.

#include "engine/graphics/shaders/LitShaderProgram.h"

class StaticProgram : public LitShaderProgram {
public:
    bool Init() override;

    // Uniform locations beside the shared lit ones, -1 when the linked program has no such uniform.
    GLint color = -1;            // vec4: the instance's colour
    GLint isReceiver = -1;       // int: 1 when the instance receives shadows
    GLint isLightReceiver = -1;  // int: 0 draws the instance unlit

    // Set once the missing shadow map uniform has been reported; cleared by each Init, so a broken
    // program says so once per load rather than every frame.
    bool reportedMissingShadowTexture = false;
};
