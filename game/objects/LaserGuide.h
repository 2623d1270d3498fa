#pragma once
// The aiming phase of a laser: a thin beam in the owner's colour from the owner's muzzle, growing forward
// at 750 units per second until it meets a wall or another player. The owner fires it after its aiming
// time; the guide then spawns the Laser and ends. The ray's head is the object's own position.
// Lives in ObjectCategory::LaserGuides.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "game/objects/DynamicObject.h"
#include "game/objects/ParticleEmitter.h"
#include "game/objects/ProjectileDesc.h"

class PlayerCharacter;

constexpr float kGuideGrowthPerSecond = 750.0f;
constexpr float kGuideBeamWidth = 1.0f;
// Players are hit up to this far past the ray's length.
constexpr float kGuidePlayerReach = 3.0f;
// Walls are met up to this far past it: a head cut at a wall is truncated to whole units and can
// end that far short of the wall (one unit per axis); the next frame must meet the wall again even
// when its growth is smaller than that.
constexpr float kGuideWallReach = 1.5f;

class LaserGuide : public DynamicObject {
public:
    ~LaserGuide() override = default;
    // Follows the owner, re-aims, casts the ray, grows when nothing was met and queues the beam.
    void Update() override;
    // Ends the guide: charge effect off, the owner's link released, parked and queued. Idempotent.
    void Deactivate() override;
    // Set-up from the creation record.
    virtual void Init(const ProjectileDesc& record);

    // Casts the ray from the muzzle towards the head (nothing when they coincide).
    void Reflect();
    // Ray test against walls and other players; moves the head to the nearest hit. True on a hit.
    bool CastRay(const glm::vec3& origin, const glm::vec3& unitDirection, float limit);
    // Spawns the Laser from the muzzle and ends the guide; the owner enters FiringLaser.
    void Fire();

    EmitterLink chargeEffect;            // "LaserCharge", made by the spawner; kept at the muzzle
    uint8_t descFlag = 0;
    int32_t playerIndex = 0;  // the owner's id
    uint8_t team = 0;         // the owner's loop number; read by nothing
    glm::vec3 start{0.0f};    // position at Init
    float width = 0.0f;       // 5.25; read by nothing
    std::vector<glm::vec3> rayPoints;  // corner points of the aiming polyline; always empty
    glm::vec3 muzzle{0.0f};
    PlayerCharacter* owner = nullptr;
    uint8_t hitSomething = 0;          // the ray met a wall or player this frame
    BasicObject* lastWall = nullptr;   // wall hit this frame
    BasicObject* lastPlayer = nullptr; // player hit this frame
    uint8_t finished = 0;              // set by Deactivate; a finished guide only steps its body
};

