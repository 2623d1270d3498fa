#pragma once
// The particle effects that the weapons and pulses drive, started by name through the level. Each owner
// holds its effects through EmitterLinks, so an effect that has ended (and may serve another owner now)
// is left alone; an effect whose particle file could not be read is an empty link. Every helper accepts
// an empty or ended link and then does nothing.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/objects/ParticleEmitter.h"

// Starts the named effect at `at`; duration 0 keeps it until its owner ends it.
EmitterLink StartEffect(const char* name, const glm::vec3& at, float durationSeconds);
// Moves the effect's emitter.
void MoveEffect(const EmitterLink& effect, const glm::vec3& at);
// Tints the effect's particle system.
void TintEffect(const EmitterLink& effect, const glm::vec4& tint);
// Ends the effect and empties the link.
void EndEffect(EmitterLink& effect);
