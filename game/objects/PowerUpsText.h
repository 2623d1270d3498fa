#pragma once
// The text sprite that floats up from a taken pickup, naming its power-up: it rises 12.5 units a
// second and fades over its life, then removes itself. Its category follows its text kind.

#include <cstdint>

#include "game/objects/BasicObject.h"

class PowerUpsText : public BasicObject {
public:
    // While life lasts: life -= dt, bright white fading with life, rising; then Deactivate. Ends
    // with BasicObject::Update.
    void Update() override;
    // Queues the text for the pool of its kind's category (a kind outside 0 to 3 is reported and
    // queues nothing), then parks it and updates box and matrix. Once per spawn: later calls do nothing.
    void Deactivate() override;
    // Copies the description.
    virtual void Init(const ObjectDesc& description);
    // The spawner's set-up of a new or reused text.
    void Start(float lifeSeconds, int32_t kind);

    float life = 0.0f;     // seconds left
    int32_t textKind = 0;  // PowerUpKind of the text
    uint8_t removed = 0;   // Deactivate has run since the last spawn
};
