#pragma once
// The creation record shared by the three weapon objects (charged shot, laser, laser guide).

#include <cstdint>

#include "game/objects/ObjectDesc.h"

class PlayerCharacter;

struct ProjectileDesc {
    uint8_t flag = 1;                  // first byte of the record; always 1
    int32_t playerIndex = 0;           // the owner's id: players 0 to 3, ghosts 4 and up
    PlayerCharacter* owner = nullptr;  // the firing player or ghost
    ObjectDesc desc;
};
