#pragma once
// Particle effects by name and the level's fixed emitters. SpawnParticleEffect starts the effect
// data/Particle/<name>.xml at a point: the first effect of a name reads its file and keeps an
// inactive copy of its parameters in the level's particle cache; later effects of that name read
// no file. Emitters come from the ParticleEmitters pool when one there already has the effect's
// sprite, else they are made new with a system of their own.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

class Level;
class ParticleEmitter;
class ParticleSystem;

// Every emitter is drawn with the template of this GameObject id (never visible).
constexpr int32_t kEmitterTemplateId = 1;

// A particle system for the level, made by its maker (or the renderer when it has none) with the
// sprite and the emitter at `position`. Null when it could not be made.
ParticleSystem* MakeParticleSystem(Level& level, const std::string& spriteFile, const glm::vec3& position);

// Starts the effect `name` at (x, y, z) in g_Level. A duration above 0 makes the emitter timed:
// it emits for that many seconds, winds down as long again and ends itself; 0 keeps it running
// until its owner deactivates it. Null when the effect's file cannot be used (reported once per
// name; later calls give null without trying again) or without a running level.
ParticleEmitter* SpawnParticleEffect(const char* name, float x, float y, float z, float duration);
