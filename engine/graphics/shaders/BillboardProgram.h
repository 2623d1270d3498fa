#pragma once
// Draws particles as camera-facing sprites ("Billboard"). The particle system feeds the position at 0 and
// the scale at 1 (declared by the vertex shader itself).
// Init reports whether the GL error state shows no error after the fetches.

#include "engine/graphics/shaders/ShaderProgram.h"

class BillboardProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint gVP = -1;               // "gVP": mat4: the frame's view-projection
    GLint gCameraPos = -1;        // "gCameraPos": vec3: the camera's world position
    GLint gColorMap = -1;         // "gColorMap": sampler: the sprite's unit (1)
    GLint gBillboardSize = -1;    // "gBillboardSize": float: 1.0
    GLint gTint = -1;             // "gTint": vec4: the system's tint
};
