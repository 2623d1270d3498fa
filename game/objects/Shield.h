#pragma once
// A player's blocking shield: placed in front of its owner every frame, raised while the block input
// is held (a raised shield facing a laser turns it back), broken by a charged shot. Lives in the
// Shields category.

#include <cstdint>

#include "game/objects/Equipments.h"

class Shield : public Equipments {
public:
    // Steps the body and updates box and world matrix.
    void Update() override;
    // Parks the shield, steps the body, updates box and matrix and queues it for the Shields pool.
    void Deactivate() override;
    // Copies the description; the shield is lowered and whole.
    virtual void Init(const ObjectDesc& description);

    uint8_t raised = 0;  // the owner holds the shield up (written by the player)
    uint8_t broken = 0;  // a charged shot broke it (written by the player)
};
