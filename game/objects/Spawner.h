#pragma once
// A player spawn point of the level file. Spawners are numbered in creation order; the level
// reader records their positions and parks them, and each player finds the spawner of its index.

#include <cstdint>

#include "game/objects/BasicObject.h"

// Live spawners; the next spawner made takes this number as its index.
extern uint8_t g_SpawnerCount;

class Spawner : public BasicObject {
public:
    // Lowers the count, so the next spawner reuses the highest number.
    ~Spawner() override;
    // Copies the description; index = g_SpawnerCount, which then goes up by one.
    virtual void Init(const ObjectDesc& description);

    uint8_t index = 0;
};
