#pragma once
// Tone mapping of the half-float scene colour ("HDR").
// Init reports true once linked, whatever uniforms are missing.

#include "engine/graphics/shaders/ShaderProgram.h"

class HDRProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint gHDRMap = -1;                         // "gHDRMap": sampler: the scene colour
    GLint gLumMap = -1;                         // "gLumMap": sampler: not set by the engine
    GLint gPrevLumMap = -1;                     // "gPrevLumMap": sampler: not set by the engine
    GLint exposure = -1;                        // "exposure": float
    GLint g_fMiddleGrey = -1;                   // "g_fMiddleGrey": float
    GLint g_fMaxLuminance = -1;                 // "g_fMaxLuminance": float: not set by the engine
    GLint worldViewProjectionTransform = -1;    // "worldViewProjectionTransform": mat4: the screen-quad transform
    GLint halfScreen = -1;                      // "halfScreen": int: 0
};
