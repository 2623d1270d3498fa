/*
 * Turns a type and an untyped record into a game object through two function tables, one keyed by
 * object type and one by projectile kind. RegisterCreators fills the tables, and the CallCreator
 * overloads look up an entry and pass the record on. The record travels as a const void pointer,
 * so nothing checks that it has the layout the chosen creator reads; the caller has to build the
 * matching one.
 */
#include "game/objects/Creators.h"

#include "engine/graphics/Renderer.h"
#include "engine/memory/MemoryManager.h"
#include "game/level/Level.h"
#include "game/objects/BasicObject.h"
#include "game/objects/PowerUps.h"
#include "game/objects/PowerUpsSpawner.h"
#include "game/objects/PowerUpsText.h"
#include "game/objects/Shield.h"
#include "game/objects/Shield360.h"

namespace {

template <typename Key>
BasicObject* CallCreatorIn(const std::map<Key, Creator>& creators, Key key, const void* record) {
    // Looks up with find because the tables are const and an unknown key must not add an entry. An
    // absent key and a null function pointer both give null, so callers test the result once.
    auto found = creators.find(key);
    if (found == creators.end() || found->second == nullptr) return nullptr;
    return found->second(record);
}

}  // namespace

BasicObject* CallCreator(const std::map<ObjectType, Creator>& creators, ObjectType type, const void* record) {
    return CallCreatorIn(creators, type, record);
}

BasicObject* CallCreator(const std::map<ProjectileType, Creator>& creators, ProjectileType kind,
                         const void* record) {
    return CallCreatorIn(creators, kind, record);
}

BasicObject* CreateBasicObject(const void* record) {
    return CreateFromDesc<BasicObject>(record);
}

// The record must point to a PowerUpDesc. A bare ObjectDesc would compile just as well through the
// void pointer and then be read with the wrong layout.
BasicObject* CreatePowerUps(const void* record) {
    return CreateAndInit<PowerUps, PowerUpDesc>(record);
}

BasicObject* CreatePowerUpsSpawner(const void* record) {
    return CreateFromDesc<PowerUpsSpawner>(record);
}

BasicObject* CreateShield(const void* record) {
    return CreateAndInit<Shield, ObjectDesc>(record);
}

BasicObject* CreateShield360(const void* record) {
    return CreateAndInit<Shield360, ObjectDesc>(record);
}

BasicObject* CreatePowerUpsText(const void* record) {
    return CreateAndInit<PowerUpsText, ObjectDesc>(record);
}

// Each class's creator is registered here once the class exists; a type without one gives no object.
void Level::RegisterCreators(Renderer* newRenderer) {
    // The instance and light loaders return without making anything while this is null, so
    // registration comes before them.
    renderer = newRenderer;
    playerCount = 0;
    objectLists.Build();

    // emplace leaves an existing key as it is, so the table is emptied first to let the entries
    // below take effect when this runs again.
    objectCreators.clear();
    // Six types share this creator: Object, Wall, ArenaFloor, Marker, PlayerWall and
    // NoShadowObject. They differ in their type value and render settings, not in class.
    objectCreators.emplace(ObjectType::Object, &CreateBasicObject);
    objectCreators.emplace(ObjectType::Player, &CreatePlayerCharacter);
    objectCreators.emplace(ObjectType::Ghost, &CreateGhost);
    objectCreators.emplace(ObjectType::Wall, &CreateBasicObject);
    objectCreators.emplace(ObjectType::Spawner, &CreateSpawner);
    objectCreators.emplace(ObjectType::ArenaFloor, &CreateBasicObject);
    objectCreators.emplace(ObjectType::Marker, &CreateBasicObject);
    objectCreators.emplace(ObjectType::PowerUp, &CreatePowerUps);
    objectCreators.emplace(ObjectType::PowerUpSpawner, &CreatePowerUpsSpawner);
    objectCreators.emplace(ObjectType::Shield, &CreateShield);
    objectCreators.emplace(ObjectType::Shield360, &CreateShield360);
    objectCreators.emplace(ObjectType::Light, &CreateLightObject);
    objectCreators.emplace(ObjectType::PlayerWall, &CreateBasicObject);
    objectCreators.emplace(ObjectType::PowerUpText, &CreatePowerUpsText);
    objectCreators.emplace(ObjectType::ParticleEmitter, &CreateParticleEmitter);
    objectCreators.emplace(ObjectType::NoShadowObject, &CreateBasicObject);
    objectCreators.emplace(ObjectType::AnimatedUV, &CreateAnimatedUVObj);
    objectCreators.emplace(ObjectType::Emp, &CreateEMP);
    objectCreators.emplace(ObjectType::StunLink, &CreateStunLink);

    // Projectiles have their own table because they are chosen by ProjectileType, a separate enum
    // from the object types above.
    projectileCreators.clear();
    projectileCreators.emplace(ProjectileType::ChargedShot, &CreateProjectile);
    projectileCreators.emplace(ProjectileType::Laser, &CreateLaser);
    projectileCreators.emplace(ProjectileType::LaserGuide, &CreateLaserGuide);
}
