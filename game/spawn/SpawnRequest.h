#pragma once
// The common procedure of the object factory's spawners (objects/ObjectFactory.h): where a
// spawner's objects come from and how one is taken from the pool or made.

#include <cstdint>

#include "game/level/ObjectCategory.h"
#include "game/level/ObjectType.h"

class BasicObject;

// How a spawner chooses from its pool.
enum class PoolPick {
    Front,    // the first pooled object, whatever its refId
    ByRefId,  // the pooled object nearest the pool's end whose refId is the spawner's
};

// Where one spawner's objects come from.
struct SpawnRequest {
    ObjectCategory category = ObjectCategory::Objects;  // the pool and the active list
    PoolPick pick = PoolPick::Front;
    int32_t refId = 0;          // the refId picked by (ByRefId)
    int32_t templateRefId = 0;  // the level-file id whose template a new object is drawn with
    Creator creator = nullptr;  // makes a new object from the record
};

// What SpawnObject gave.
struct Spawned {
    BasicObject* object = nullptr;  // null: nothing spawned (reported)
    bool isNew = false;             // made by the creator: the caller sets up its new render instance
    bool poolWasEmpty = false;      // the pool held no object at all when asked
};

// The common procedure: looks the template up (a refId the level does not define is reported and
// nothing is spawned), takes an object from the pool by the request's pick rule and otherwise
// calls the creator with the record and gives the new object a render instance of the template,
// then adds the object to its active list. A reused object keeps its render instance; the caller re-sets it
// up. Nothing is spawned without a running level.
Spawned SpawnObject(const SpawnRequest& request, const void* record);
// The creator of g_Level for a type or a projectile kind; null when none is registered.
Creator FindCreator(ObjectType type);
Creator FindCreator(ProjectileType kind);
