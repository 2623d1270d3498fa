#pragma once
// The 25 categories of game object. Each has an active list and a pool in the level's ObjectLists;
// the match updates the active lists in this order, category 0 first.

#include <cstdint>

enum class ObjectCategory : int32_t {
    Objects = 0,             // plain scenery of type 0
    Lasers = 1,              // Laser
    Projectiles = 2,         // Projectile (charged shots)
    Players = 3,             // PlayerCharacter
    Ghosts = 4,              // Ghost
    Walls = 5,               // wall boxes (type 4)
    Spawners = 6,            // Spawner
    Markers = 7,             // player marker rings
    Shields = 8,             // Shield
    LaserGuides = 9,         // LaserGuide
    PowerUps = 10,           // PowerUps
    Emps = 11,               // EMP
    PowerUpSpawners = 12,    // PowerUpsSpawner
    Lights = 13,             // LightObject
    PlayerWalls = 14,        // boxes that block players only (type 15)
    Shields360 = 15,         // Shield360
    EmpTexts = 16,           // PowerUpsText of text kind 1
    LaserTexts = 17,         // PowerUpsText of text kind 2
    ShieldTexts = 18,        // PowerUpsText of text kind 0
    StunLinkTexts = 19,      // PowerUpsText of text kind 3
    ParticleEmitters = 20,   // ParticleEmitter
    StunLinks = 21,          // StunLink
    NoShadowObjects = 22,    // scenery of type 18
    AnimatedUVObjects = 23,  // AnimatedUVObj
    ArenaFloor = 24,         // the floor; its first object gives the arena rectangle
};

constexpr int32_t kObjectCategoryCount = 25;

// Whether the value names one of the 25 categories (requests may carry any number).
constexpr bool IsValidCategory(ObjectCategory category) {
    return static_cast<int32_t>(category) >= 0 && static_cast<int32_t>(category) < kObjectCategoryCount;
}
