/*
 * Numbers spawn points from a live count, which Init raises after taking its index and the
 * destructor lowers.
 */
#include "game/objects/Spawner.h"

#include "game/objects/Creators.h"

uint8_t g_SpawnerCount = 0;

Spawner::~Spawner() { --g_SpawnerCount; }

void Spawner::Init(const ObjectDesc& description) {
    BasicObject::InitFromDesc(description);
    index = g_SpawnerCount;
    ++g_SpawnerCount;
}

BasicObject* CreateSpawner(const void* record) { return CreateAndInit<Spawner, ObjectDesc>(record); }
