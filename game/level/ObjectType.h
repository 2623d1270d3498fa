#pragma once
// The numbers that name the kinds of game object: the level file's `type` attribute and the keys
// of the level's two creator maps.

#include <cstdint>
#include <optional>

#include "game/level/ObjectCategory.h"

class BasicObject;

// The kind of a game object. There is no type 2.
enum class ObjectType : int32_t {
    Object = 0,            // scenery (BasicObject)
    Player = 1,            // PlayerCharacter
    Ghost = 3,             // Ghost
    Wall = 4,              // invisible wall box (BasicObject)
    Spawner = 5,           // player spawn point
    ArenaFloor = 6,        // the floor; its first object gives the arena rectangle (BasicObject)
    Marker = 7,            // player marker ring (BasicObject)
    Light = 8,             // LightObject
    PowerUp = 9,           // PowerUps
    Emp = 10,              // EMP
    PowerUpSpawner = 11,   // PowerUpsSpawner
    Shield = 12,           // Shield
    Shield360 = 13,        // Shield360
    PowerUpText = 14,      // PowerUpsText
    PlayerWall = 15,       // box that blocks players only (BasicObject)
    ParticleEmitter = 16,  // ParticleEmitter
    StunLink = 17,         // StunLink
    NoShadowObject = 18,   // scenery that casts no shadow (BasicObject)
    AnimatedUV = 19,       // AnimatedUVObj
};

// The kind of a projectile: the weapon table's ProjectileType.
enum class ProjectileType : int32_t {
    ChargedShot = 0,  // Projectile
    Laser = 1,        // Laser
    LaserGuide = 2,   // LaserGuide
};

// Makes an object of one type or projectile kind from its creation record (objects/Creators.h).
using Creator = BasicObject* (*)(const void* record);

// The category whose list holds objects of the type; none for type 2, for numbers outside the
// table and for pick-up texts (their category follows their text kind).
std::optional<ObjectCategory> CategoryOfType(ObjectType type);
// The category of a projectile kind; none outside 0 to 2.
std::optional<ObjectCategory> CategoryOfProjectile(ProjectileType kind);
