#pragma once
// The shield-breaking charged shot. While its owner charges it sits in front of the owner and grows with
// the owner's cool-down meter; once released it flies straight ahead at 500 units per second, ends at the
// first wall or the arena's edge, and on touching a character breaks its shield (or consumes its
// 360-degree shield) and stuns it. Lives in ObjectCategory::Projectiles.

#include <cstdint>

#include "engine/mathphysics/BoundingVolumes.h"
#include "game/objects/DynamicObject.h"
#include "game/objects/ParticleEmitter.h"
#include "game/objects/ProjectileDesc.h"

class PlayerCharacter;

constexpr float kShotSpeed = 500.0f;
constexpr float kShotStunSeconds = 0.5f;
// Seconds each sprite cell of the shot's 3 x 3 sheet is shown, and the cells used (0 to 6).
constexpr float kShotCellSeconds = 0.1f;
constexpr int32_t kShotCellCount = 7;

class Projectile : public DynamicObject {
public:
    ~Projectile() override = default;
    // Animates the sprite, then charges in front of the owner or flies.
    void Update() override;
    // Burst effect, effects off, parked and queued for the pool. Idempotent.
    void Deactivate() override;
    // Set-up from the creation record.
    virtual void Init(const ProjectileDesc& record);

    // Starts charging for `shooter`: sound and the two charge effects.
    void StartCharge(PlayerCharacter* shooter);
    // Ends the shot at the first wall its flight sphere sweeps into; true then.
    bool HitWalls();
    // Tests the characters the shot may hit, in list order; true on the first hit.
    bool HitPlayers();
    // Breaks the character's shield and stuns it when the hit sphere touches its cylinder.
    bool HitPlayer(PlayerCharacter* character);

    PlayerCharacter* owner = nullptr;
    uint8_t descFlag = 0;
    int32_t playerIndex = 0;        // the owner's id
    uint8_t team = 0;               // the owner's loop number
    BoundingSphere hitSphere;       // tested against characters: 8 x charge
    BoundingSphere flightSphere;    // swept against walls: 2 x charge
    uint8_t launched = 0;           // the shot has left its owner
    EmitterLink chargeBurstEffect;            // "ShieldBreakerCharge", timed 1.5 s
    EmitterLink chargeEffect;                  // "ShieldBreaker", follows the shot
    uint8_t parked = 0;             // set by Deactivate, cleared by the spawner

    // Shared by every shot: one timer and one cell counter animate all of them.
    static float cellTimer;
    static int32_t cellIndex;
};

