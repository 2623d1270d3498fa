// The spawners of the weapons (charged shot, laser, laser guide) and of the EMP pulse and stun link.
#include "game/level/ObjectFactory.h"

void SpawnProjectile(PlayerCharacter*, ProjectileType, const glm::vec3&, const glm::vec3&, int32_t, uint8_t) {}
BasicObject* SpawnEMP(const glm::vec3&, uint8_t, PlayerCharacter*, PlayerCharacter*, PlayerCharacter*) {
    return nullptr;
}
void SpawnStunLink(PlayerCharacter*, PlayerCharacter*, PlayerCharacter*, PlayerCharacter*) {}
