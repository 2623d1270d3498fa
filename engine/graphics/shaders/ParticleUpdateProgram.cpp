/*
 * Links the particle update program with its five captured outputs and then fetches its uniform
 * locations.
 */
#include "engine/graphics/shaders/ParticleUpdateProgram.h"

#include "engine/graphics/context/GLErrors.h"

bool ParticleUpdateProgram::Init() {
    // Drops errors left by earlier GL calls, so that the check at the end does not blame this
    // program for them.
    ClearGLErrors();
    const GLchar* outputs[5] = {"Type1", "Position1", "Velocity1", "Age1", "Scale1"};
    // Captured outputs take effect at the next link, so they are named before LinkProgram. Their
    // order here is their order within each record in the buffer.
    if (program != 0) glTransformFeedbackVaryings(program, 5, outputs, GL_INTERLEAVED_ATTRIBS);
    if (!LinkProgram()) return false;
    gDeltaTimeMillis = GetUniformLocation("gDeltaTimeMillis");
    gRandomTexture = GetUniformLocation("gRandomTexture");
    gTime = GetUniformLocation("gTime");
    gLauncherLifetime = GetUniformLocation("gLauncherLifetime");
    gShellLifetime = GetUniformLocation("gShellLifetime");
    gSecondaryShellLifetime = GetUniformLocation("gSecondaryShellLifetime");
    gNewParticles = GetUniformLocation("gNewParticles");
    gParticleLifetime = GetUniformLocation("gParticleLifetime");
    gRandomTime = GetUniformLocation("gRandomTime");
    gEmitterPosition = GetUniformLocation("gEmitterPosition");
    gBasedVelocity = GetUniformLocation("gBasedVelocity");
    gRandomVelocity = GetUniformLocation("gRandomVelocity");
    gStartScale = GetUniformLocation("gStartScale");
    gRandScale = GetUniformLocation("gRandScale");
    gRandomForce = GetUniformLocation("gRandomForce");
    gRandom = GetUniformLocation("gRandom");
    gSpawnOffset = GetUniformLocation("gSpawnOffset");
    // A missing uniform only gives -1 and raises no GL error, so it does not make Init fail.
    return HasNoGLError();
}
