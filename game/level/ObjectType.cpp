/*
 * Translates object and projectile kinds into the category whose lists hold them, with an empty
 * result where no category is fixed. The two enums need separate functions because their numbers
 * overlap: 1 is Player as an ObjectType but Laser as a ProjectileType.
 */
#include "game/level/ObjectType.h"

std::optional<ObjectCategory> CategoryOfType(ObjectType type) {
    switch (type) {
        case ObjectType::Object: return ObjectCategory::Objects;
        case ObjectType::Player: return ObjectCategory::Players;
        case ObjectType::Ghost: return ObjectCategory::Ghosts;
        case ObjectType::Wall: return ObjectCategory::Walls;
        case ObjectType::Spawner: return ObjectCategory::Spawners;
        case ObjectType::ArenaFloor: return ObjectCategory::ArenaFloor;
        case ObjectType::Marker: return ObjectCategory::Markers;
        case ObjectType::Light: return ObjectCategory::Lights;
        case ObjectType::PowerUp: return ObjectCategory::PowerUps;
        case ObjectType::Emp: return ObjectCategory::Emps;
        case ObjectType::PowerUpSpawner: return ObjectCategory::PowerUpSpawners;
        case ObjectType::Shield: return ObjectCategory::Shields;
        case ObjectType::Shield360: return ObjectCategory::Shields360;
        case ObjectType::PowerUpText: return std::nullopt;
        case ObjectType::PlayerWall: return ObjectCategory::PlayerWalls;
        case ObjectType::ParticleEmitter: return ObjectCategory::ParticleEmitters;
        case ObjectType::StunLink: return ObjectCategory::StunLinks;
        case ObjectType::NoShadowObject: return ObjectCategory::NoShadowObjects;
        case ObjectType::AnimatedUV: return ObjectCategory::AnimatedUVObjects;
    }
    // Reached by numbers cast to the enum that have no case, such as 2 or 20. Leaving out a
    // default label lets compilers that check enum switches warn when a new enumerator is not
    // handled.
    return std::nullopt;
}

std::optional<ObjectCategory> CategoryOfProjectile(ProjectileType kind) {
    switch (kind) {
        case ProjectileType::ChargedShot: return ObjectCategory::Projectiles;
        case ProjectileType::Laser: return ObjectCategory::Lasers;
        case ProjectileType::LaserGuide: return ObjectCategory::LaserGuides;
    }
    // A number such as 3 matches no case and ends here.
    return std::nullopt;
}
