#pragma once
// The transform-feedback step of the GPU particles ("ParticleUpdate"). It binds no attribute names:
// its vertex shader reads type, position, velocity, age and scale at locations 0 to 4, and it
// captures one particle record (Type1, Position1, Velocity1, Age1, Scale1) per emitted point into
// one interleaved buffer.
// Init reports whether the GL error state shows no error after the fetches.

#include "engine/graphics/shaders/ShaderProgram.h"

class ParticleUpdateProgram : public ShaderProgram {
public:
    bool Init() override;

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint gDeltaTimeMillis = -1;         // float: the frame time (in seconds)
    GLint gRandomTexture = -1;           // sampler: the system's 1-D random texture, unit 3
    GLint gTime = -1;                    // float: the system's whole seconds
    GLint gLauncherLifetime = -1;        // float: seconds between the launcher's emissions
    GLint gShellLifetime = -1;           // float
    GLint gSecondaryShellLifetime = -1;  // float
    GLint gNewParticles = -1;            // int: particles to emit this frame
    GLint gParticleLifetime = -1;        // float: seconds
    GLint gRandomTime = -1;              // float: random extra lifetime
    GLint gEmitterPosition = -1;         // vec3
    GLint gBasedVelocity = -1;           // vec3
    GLint gRandomVelocity = -1;          // vec3
    GLint gStartScale = -1;              // float
    GLint gRandScale = -1;               // float
    GLint gRandomForce = -1;             // vec3
    GLint gRandom = -1;                  // float: a fresh random number per update
    GLint gSpawnOffset = -1;             // float
};
