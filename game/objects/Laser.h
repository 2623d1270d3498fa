#pragma once
// The fired laser beam. Not a travelling bolt: every frame the whole beam is traced anew from its owner,
// its reach growing at 1250 units per second. It reflects off walls up to the owner's laser level, ends
// at 360-degree shields, is turned back by a raised shield facing it (the deflecting player then takes
// the credit) and hits or stuns every character it passes through. The beam's head (the far end after
// each frame) is the object's own position. Lives in ObjectCategory::Lasers.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/mathphysics/BoundingVolumes.h"
#include "game/objects/DynamicObject.h"
#include "game/objects/ParticleEmitter.h"
#include "game/objects/ProjectileDesc.h"

class PlayerCharacter;

constexpr float kLaserGrowthPerSecond = 1250.0f;
constexpr int32_t kLaserHitEffectCount = 7;
constexpr float kLaserBeamHeight = 10.0f;
constexpr float kLaserBeamWidth = 3.0f;
constexpr int32_t kLaserDamage = 100;
constexpr float kLaserStunSeconds = 0.5f;

class Laser : public DynamicObject {
public:
    ~Laser() override = default;
    // Retraces the beam from the owner, moves the effects and queues the beam pieces.
    void Update() override;
    // Ends the beam: effects off, links and states released, parked and queued for the pool. Idempotent.
    void Deactivate() override;
    // Set-up from the creation record; the owner enters FiringLaser.
    virtual void Init(const ProjectileDesc& record);

    // Makes the seven hit effects and the two tip effects, parked and untimed.
    void CreateBeamEffects(int32_t ownerIndex);
    // The trace: steps from the head until nothing is met, the reach is used up or the budget runs out.
    void Advance(int32_t budget);
    // One trace step from the head along direction; true when something was met.
    bool Step();
    // The hit tests of one step for the ray (origin, direction); true when the beam bounced or stopped.
    bool Collide(const Ray& ray);
    // Records a bounce point and reflects the body's velocity about `normal`.
    void Bounce(const glm::vec3& normal);
    // A character hit from behind or with its shield down: damage (credited to the deflector, else the
    // owner) for a player's beam outside the tutorial, else a stun.
    void ApplyHit(PlayerCharacter* victim);

    std::vector<EmitterLink> hitEffects;     // one "LaserHit" per bounce point, tinted by the owner
    EmitterLink tipEffectHead;              // "LaserTip" at the far end
    EmitterLink tipEffectMuzzle;             // "LaserTip" at the muzzle
    uint8_t descFlag = 0;
    int32_t playerIndex = 0;             // the owner's id
    uint8_t team = 0;                    // loop number the beam belongs to; a deflector's replaces the owner's
    glm::vec3 segmentStart{0.0f};        // start of the current trace step
    float stepLength = 0.0f;             // 5.25; read by nothing
    glm::vec3 direction{0.0f};           // unit direction of the current step (y = 0)
    float length = 0.0f;                 // reach left for this frame's trace
    std::vector<glm::vec3> points;       // this frame's bounce points, in order
    glm::vec3 muzzle{0.0f};              // this frame's muzzle point
    PlayerCharacter* owner = nullptr;
    uint8_t deflected = 0;               // turned back (or met a 360-degree shield) this frame
    BasicObject* lastObstacle = nullptr; // wall or 360-degree shield met last; skipped by the next step
    PlayerCharacter* lastVictim = nullptr;
    PlayerCharacter* deflector = nullptr;  // whose shield turned the beam back this frame
    uint8_t bounced = 0;                 // some step of this frame met something
    uint8_t stopped = 0;                 // a 360-degree shield ended this frame's trace
    uint8_t parked = 0;                  // set by Deactivate, cleared by the spawner
};

// The unit vector a heading (degrees about Y) faces: (sin r, 0, cos r).
glm::vec3 HeadingForward(float headingDegrees);
// The muzzle point in front of a character: 19.5 ahead and 5.25 to the side of its position.
glm::vec3 MuzzlePoint(const glm::vec3& position, float headingDegrees);

