#include "game/objects/Spawner.h"

#include "engine/memory/MemoryManager.h"
#include "game/level/Creators.h"

uint8_t g_SpawnerCount = 0;

Spawner::~Spawner() { --g_SpawnerCount; }

void Spawner::Init(const ObjectDesc& description) {
    BasicObject::InitFromDesc(description);
    index = g_SpawnerCount;
    ++g_SpawnerCount;
}

BasicObject* CreateSpawner(const void* record) {
    Spawner* object = NewObject<Spawner>();
    object->Init(*static_cast<const ObjectDesc*>(record));
    return object;
}
