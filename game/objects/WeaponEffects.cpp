#include "game/objects/WeaponEffects.h"

// The level's effects by name are not part of this build yet: effects start as missing ones.

ParticleEmitter* StartEffect(const char*, const glm::vec3&, float) {
    return nullptr;
}

void MoveEffect(ParticleEmitter*, const glm::vec3&) {}

void TintEffect(ParticleEmitter*, const glm::vec4&) {}

void EndEffect(ParticleEmitter*& effect) {
    effect = nullptr;
}
