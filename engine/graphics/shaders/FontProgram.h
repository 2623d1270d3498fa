#pragma once
// The overlay's texts ("font"): red-only glyph textures tinted by the text colour.
// Init reports true once linked, whatever uniforms are missing.

#include "engine/graphics/shaders/ShaderProgram.h"

class FontProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;    // "wvpMatrix": mat4: overlay projection x glyph placement
    GLint gSampler = -1;     // "gSampler": sampler: unit 0
    GLint vColor = -1;       // "vColor": vec4: the text colour
    GLint uvMatrix = -1;     // "uvMatrix": mat3: identity
};
