#pragma once
// Static shadow casters into the shadow map ("staticshadow").
// Init reports whether "wvpMatrix" is found after a successful link.

#include "engine/graphics/shaders/ShaderProgram.h"

class ShadowMapStaticProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;    // "wvpMatrix": mat4: light view-projection x world
};
