#pragma once
// A power-up pickup (PowerUps category): it grows in for a second while rising to its base height,
// then bobs until a player walks into it. The player then holds it (states 2 and 3) until it is used
// or the loop ends, and removes it (state 4).

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/mathphysics/BoundingVolumes.h"
#include "game/objects/BasicObject.h"

class PlayerCharacter;
class PowerUpsSpawner;

// The kind of a pickup and of its text.
enum class PowerUpKind : int32_t {
    Shield360 = 0,     // the 360-degree shield
    Emp = 1,           // the EMP
    LaserUpgrade = 2,  // the laser upgrade
    StunLink = 3,      // the stun link
};

// The pickup's states.
constexpr int32_t kPowerUpGrowing = 0;
constexpr int32_t kPowerUpBobbing = 1;
constexpr int32_t kPowerUpRemoved = 4;  // 2 and 3 belong to the holding player and the loop clean-up

// A pickup's creation record.
struct PowerUpDesc {
    ObjectDesc desc;
    int32_t kind = 0;
};

// The size of the box a player walks into to take the pickup.
constexpr glm::vec3 kPickupBoxSize{17.0f, 40.0f, 17.0f};

class PowerUps : public BasicObject {
public:
    // State 0 grows in (scale target x t^4, alpha t, rising), then jumps to scale 1.5 and bobs
    // (state 1); other states stay still. Ends with BasicObject::Update.
    void Update() override;
    // Parks the pickup, rebuilds its matrix, state 4 and queues it for the PowerUps pool; a
    // removed pickup (state 4) ignores it.
    void Deactivate() override;
    // Set-up from the record: the target scale is the record's, the pickup starts at scale 0 on
    // the ground below its position, growing.
    virtual void Init(const PowerUpDesc& record);
    // Set-up of a reused pickup: kind and position as for Init, the box moved, the target scale
    // kept; no spawner (the caller sets it).
    void Place(int32_t newKind, const glm::vec3& position);
    // One bobbing step: 4 units about the base height, one radian per second.
    void Bob();

    int32_t kind = 0;                     // PowerUpKind
    float spare = 0.0f;                   // cleared for EMP pickups; read by nothing
    int32_t state = kPowerUpGrowing;      // 0 growing, 1 bobbing, 2-3 held, 4 removed
    PowerUpsSpawner* spawner = nullptr;   // the spawn point it stands on
    PlayerCharacter* holder = nullptr;    // the player holding it (written by the player)
    glm::vec3 basePosition{0.0f};         // where it rises to and bobs around
    float bobPhase = 0.0f;                // radians, wrapped at 2 pi
    BoundingBox pickupBox;                // kPickupBoxSize around the spawn position
    glm::vec3 targetScale{0.0f};          // the record's scale
    float growTime = 0.0f;                // seconds since it appeared
};
