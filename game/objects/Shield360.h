#pragma once
// The 360-degree shield power-up: a sphere of radius 18 around its owner that grows in over 0.6 s,
// stops lasers at its surface and protects its owner, and blinks faster and faster during the
// owner's last 3 s of shield time. Lives in the Shields360 category; its owner moves it.

#include <cstdint>

#include "engine/mathphysics/BoundingVolumes.h"
#include "game/objects/Equipments.h"

class PlayerCharacter;

// The radius of the sphere the lasers test.
constexpr float kShield360Radius = 18.0f;
// The toggle interval when blinking starts; each toggle shortens it by the factor below.
constexpr float kShield360FirstBlinkInterval = 0.45f;

class Shield360 : public Equipments {
public:
    // Grows, follows its position, steps and updates, and blinks while the owner's time left is
    // 3 s or less; a finished shield does nothing.
    void Update() override;
    // Parks the shield, steps the body, updates box and matrix and queues it for the Shields360
    // pool, then resets its growth and blinking and marks it finished. A finished shield ignores it.
    void Deactivate() override;
    // Copies the description; not grown, not blinking, visible; the sphere around the position.
    virtual void Init(const ObjectDesc& description);

    BoundingSphere sphere;               // centre = the position, radius 18
    PlayerCharacter* owner = nullptr;    // the protected player; its 360-shield time left drives the blinking
    float growTime = 0.0f;               // seconds since it appeared, held at 0.6 once grown
    float blinkTimer = 0.0f;             // seconds to the next visibility toggle
    float blinkInterval = kShield360FirstBlinkInterval;  // current toggle interval
    uint8_t blinking = 0;                // the owner's time left is 3 s or less
    uint8_t visible = 1;                 // toggled while blinking
    uint8_t finished = 0;                // set by Deactivate
};
