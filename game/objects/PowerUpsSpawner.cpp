/*
 * Sets up a power-up spawn point so that it starts unoccupied.
 */
#include "game/objects/PowerUpsSpawner.h"

void PowerUpsSpawner::InitFromDesc(const ObjectDesc& description) {
    BasicObject::InitFromDesc(description);
    occupied = 0;
}
