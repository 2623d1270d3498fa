#pragma once
// The particle effects that the weapons and power-ups drive, reached by name through the level. Every
// helper accepts a missing effect (its particle file could not be read): it then does nothing.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class ParticleEmitter;

// Starts the named effect at `at`; duration 0 keeps it until its owner ends it. Null when it cannot start.
ParticleEmitter* StartEffect(const char* name, const glm::vec3& at, float durationSeconds);
// Moves the effect's emitter.
void MoveEffect(ParticleEmitter* effect, const glm::vec3& at);
// Tints the effect's particle system.
void TintEffect(ParticleEmitter* effect, const glm::vec4& tint);
// Ends the effect and forgets it.
void EndEffect(ParticleEmitter*& effect);
