#pragma once
// Vertex-coloured geometry: position and a per-vertex colour.
// Init reports whether "wvpMatrix" is found after a successful link.

#include "engine/graphics/shaders/ShaderProgram.h"

class ColorProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;    // "wvpMatrix": mat4
};
