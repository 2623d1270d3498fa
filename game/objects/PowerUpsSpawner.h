#pragma once
// A power-up spawn point placed by the level file (PowerUpSpawners category); the power-up manager
// marks it occupied when it puts a pickup on it, the pickup clears the mark when taken.

#include <cstdint>

#include "game/objects/BasicObject.h"

class PowerUpsSpawner : public BasicObject {
public:
    // Copies the description; box 10 x 10 x 10 around the position; not occupied.
    void InitFromDesc(const ObjectDesc& description) override;

    uint8_t occupied = 0;  // a pickup stands on it
};
