#pragma once
// Creators: the functions that make the objects of each type and projectile kind. A creator takes
// the creation record of its class (given by the type, below), allocates the object through the
// memory manager, constructs it and runs the class's set-up with the record. It gives the object
// no render instance and adds it to no list: its caller does both.
//
// Records by type: ObjectDesc for types 0, 4, 5, 6, 7, 11, 15, 18, 19; PlayerDesc for 1; the
// ghost's record for 3; LightObjectDesc for 8; PowerUpDesc for 9; the EMP's record for 10;
// ObjectDesc for 12, 13 and 14; EmitterDesc for 16; the stun link's record
// for 17; ProjectileDesc for every projectile kind.

#include <map>

#include "engine/memory/MemoryManager.h"
#include "game/level/ObjectType.h"
#include "game/objects/ObjectDesc.h"

class BasicObject;

// Looks the type up and calls its creator with the record; a type not in the map gives null and
// creates nothing.
BasicObject* CallCreator(const std::map<ObjectType, Creator>& creators, ObjectType type, const void* record);
BasicObject* CallCreator(const std::map<ProjectileType, Creator>& creators, ProjectileType kind,
                         const void* record);

// The body of a creator whose class is set up by its Init with a record of type Record.
template <typename T, typename Record>
BasicObject* CreateAndInit(const void* record) {
    T* object = NewObject<T>();
    object->Init(*static_cast<const Record*>(record));
    return object;
}

// The body of a creator whose class is set up by InitFromDesc with an ObjectDesc.
template <typename T>
BasicObject* CreateFromDesc(const void* record) {
    T* object = NewObject<T>();
    object->InitFromDesc(*static_cast<const ObjectDesc*>(record));
    return object;
}

// The creators, each defined beside its class.
BasicObject* CreateBasicObject(const void* record);      // types 0, 4, 6, 7, 15, 18
BasicObject* CreatePlayerCharacter(const void* record);  // 1
BasicObject* CreateGhost(const void* record);            // 3
BasicObject* CreateSpawner(const void* record);          // 5
BasicObject* CreateLightObject(const void* record);      // 8
BasicObject* CreatePowerUps(const void* record);         // 9
BasicObject* CreateEMP(const void* record);              // 10
BasicObject* CreatePowerUpsSpawner(const void* record);  // 11
BasicObject* CreateShield(const void* record);           // 12
BasicObject* CreateShield360(const void* record);        // 13
BasicObject* CreatePowerUpsText(const void* record);     // 14
BasicObject* CreateParticleEmitter(const void* record);  // 16
BasicObject* CreateStunLink(const void* record);         // 17
BasicObject* CreateAnimatedUVObj(const void* record);    // 19
BasicObject* CreateProjectile(const void* record);       // projectile kind 0, the charged shot
BasicObject* CreateLaser(const void* record);            // projectile kind 1
BasicObject* CreateLaserGuide(const void* record);       // projectile kind 2
