#pragma once
// The object factory: the free functions through which the match and the game objects ask the
// running level (g_Level) for objects at run time. Each takes a pooled object of its kind when
// there is one, else makes one with the level's creator and gives it a render instance, adds it to
// its active list and sets it up for its job. Every spawner is one SpawnObject call
// (spawn/SpawnRequest.h) plus its own set-up; they are defined by the kind they spawn in
// spawn/ObjectFactory_*.cpp, above the objects they construct.
//
// Pools are filled only by the removal queue at the end of a frame, so an object deactivated
// earlier in the same frame is never taken back before the drain.

#include <cstdint>

#include <glm/vec3.hpp>

#include "game/level/ObjectType.h"
#include "game/objects/Creators.h"

class BasicObject;
class PlayerCharacter;
class PowerUps;

// The player of slot `playerIndex` (0 to 3) at the match start: the Players pool's first object
// set up again, else a new player tinted with the slot's colour; into the Players list; the
// level's player count goes up by one. Players are the only type the match asks for.
void CreateObjectOfType(ObjectType type, const glm::vec3& position, const glm::vec3& scale, const glm::vec3& rotation,
                        int32_t playerIndex);

// Pick-up texts rising from `position`: life 2 s, with the text kind of the power-up.
void SpawnEMPText(const glm::vec3& position);
void SpawnStunLinkText(const glm::vec3& position);
void SpawnShieldText(const glm::vec3& position);
void SpawnLaserText(const glm::vec3& position);
// A player's blocking shield (cast to Shield).
BasicObject* SpawnShield();
// A 360-degree shield around `owner` (cast to Shield360), growing in from scale 0.
BasicObject* SpawnShield360(PlayerCharacter* owner);
// An EMP pulse at `position` (cast to EMP), started with the team, the two spared characters and
// the ghost that carries it.
BasicObject* SpawnEMP(const glm::vec3& position, uint8_t team, PlayerCharacter* user, PlayerCharacter* ownerPlayer,
                      PlayerCharacter* emittingGhost);
// A stun link: its owner (the using character), the two ends (the using character and the ghost
// to link) and the spared character (that ghost's owner player, or the using character again).
void SpawnStunLink(PlayerCharacter* owner, PlayerCharacter* endA, PlayerCharacter* endB, PlayerCharacter* spared);
// A pickup of `kind` (PowerUpKind: 0 360-degree shield, 1 EMP, 2 laser upgrade, 3 stun link) at `position`;
// null when the level has no template for it.
PowerUps* SpawnPowerUp(const glm::vec3& position, int32_t kind);
// The marker ring of player `playerIndex` (0 to 3).
BasicObject* SpawnMarker(const glm::vec3& position, const glm::vec3& rotation, int32_t playerIndex);
// A ghost of player `playerIndex` (cast to Ghost), parked; its own set-up places it.
BasicObject* SpawnGhost(const glm::vec3& position, const glm::vec3& scale, const glm::vec3& rotation,
                        int32_t playerIndex);
// A projectile of `kind` fired by `owner`; kinds 1 and 2 become the owner's laser or guide link.
void SpawnProjectile(PlayerCharacter* owner, ProjectileType kind, const glm::vec3& position, const glm::vec3& rotation,
                     int32_t playerIndex, uint8_t team);
