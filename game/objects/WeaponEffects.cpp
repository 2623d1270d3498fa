/*
 * Wraps named particle effects in links; the helpers look the emitter up through the link on each
 * call and skip their work when Get returns null.
 */
#include "game/objects/WeaponEffects.h"

#include "engine/graphics/particles/ParticleSystem.h"
#include "game/objects/ParticleEffects.h"

EmitterLink StartEffect(const char* name, const glm::vec3& at, float durationSeconds) {
    return EmitterLink(SpawnParticleEffect(name, at.x, at.y, at.z, durationSeconds));
}

void MoveEffect(const EmitterLink& effect, const glm::vec3& at) {
    if (ParticleEmitter* emitter = effect.Get()) emitter->desc.position = at;
}

void TintEffect(const EmitterLink& effect, const glm::vec4& tint) {
    ParticleEmitter* emitter = effect.Get();
    if (emitter && emitter->system) emitter->system->tint = tint;
}

void EndEffect(EmitterLink& effect) {
    if (ParticleEmitter* emitter = effect.Get()) emitter->Deactivate();
    // Emptying the caller's link makes a second EndEffect, or a later MoveEffect, do nothing.
    effect = EmitterLink();
}
