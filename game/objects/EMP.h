#pragma once
// A spinning pulse hanging 10 units above the ghost that carries it for 15 s, stunning every player whose
// cylinder it touches, except the two it spares and players who have no ghost yet. The stun volume keeps
// radius 25 for the whole life; only the drawn size grows in over the first 2 s and shrinks over the last 2.
// Lives in ObjectCategory::Emps.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/mathphysics/BoundingVolumes.h"
#include "game/objects/BasicObject.h"
#include "game/objects/ParticleEmitter.h"
#include "game/objects/ObjectDesc.h"

class PlayerCharacter;

constexpr float kEmpLifeSeconds = 15.0f;
constexpr float kEmpGrowSeconds = 2.0f;
constexpr float kEmpFullScale = 50.0f;
constexpr float kEmpHeight = 10.0f;
constexpr float kEmpSpinDegreesPerSecond = 500.0f;
constexpr float kEmpStunSeconds = 0.1f;

// Creation record of a pulse.
struct EmpDesc {
    ObjectDesc desc;
    uint8_t team = 0;                   // the carrier's loop number
    PlayerCharacter* sparedA = nullptr;
    PlayerCharacter* sparedB = nullptr;
    PlayerCharacter* carrier = nullptr;
};

class EMP : public BasicObject {
public:
    ~EMP() override = default;
    // Follows the carrier, spins, stuns touched players, grows or shrinks, ends after 15 s.
    void Update() override;
    // Ends the effect; parks and queues the pulse and releases the carrier's link, once.
    void Deactivate() override;
    // Set-up from the creation record.
    virtual void Init(const EmpDesc& record);

    // (Re)starts a new or pooled pulse at `at` with its own "EMP" effect.
    void Start(const glm::vec3& at, uint8_t loopNumber, PlayerCharacter* spareA, PlayerCharacter* spareB,
               PlayerCharacter* carrierCharacter);

    float timer = 0.0f;                 // seconds since the pulse started
    uint8_t team = 0;
    PlayerCharacter* sparedA = nullptr;
    PlayerCharacter* sparedB = nullptr;
    PlayerCharacter* carrier = nullptr; // a Ghost whose emp link points back here
    BoundingSphere sphere;              // stun volume
    uint8_t grown = 0;
    uint8_t finished = 0;               // set by Deactivate
    EmitterLink effect;            // "EMP"
};

