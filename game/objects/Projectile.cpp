/*
 * Runs a charged shot from charge to impact. StartCharge attaches two effects; Update then holds
 * the shot at its owner's muzzle while the owner charges, and afterwards flies it, testing the
 * arena edge, walls and characters in that order until one of them leads to Deactivate. `launched`
 * latches the switch from charge to flight, and `parked` keeps a finished shot out of both. The
 * sprite animation runs on a timer and cell counter that all shots share.
 */
#include "game/objects/Projectile.h"

#include <cmath>

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/graphics/assets/UvMatrix.h"
#include "engine/mathphysics/Collision.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/level/Level.h"
#include "game/objects/Creators.h"
#include "game/objects/Ghost.h"
#include "game/objects/Laser.h"
#include "game/objects/PlayerCharacter.h"
#include "game/objects/WeaponEffects.h"

float Projectile::cellTimer = 0.0f;
int32_t Projectile::cellIndex = 0;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kShotHeight = 7.5f;
constexpr float kEffectLift = 5.0f;
constexpr float kHitRadius = 8.0f;
constexpr float kFlightRadius = 2.0f;
constexpr float kFullScale = 24.0f;
constexpr float kChargeBurstSeconds = 1.5f;
constexpr float kBurstSeconds = 0.5f;

}  // namespace

void Projectile::Init(const ProjectileDesc& record) {
    InitFromDesc(record.desc);
    descFlag = record.flag;
    playerIndex = record.playerIndex;
    owner = record.owner;
    hitSphere.centre = desc.position;
    flightSphere.centre = desc.position;
    // Full-charge radii; the charging branch of Update overwrites both from the owner's meter.
    hitSphere.radius = kHitRadius;
    flightSphere.radius = kFlightRadius;
    launched = 0;
}

void Projectile::StartCharge(PlayerCharacter* shooter) {
    QueueSound("ShieldBreaker", 1.0f);
    owner = shooter;
    chargeEffect = StartEffect("ShieldBreaker", desc.position, 0.0f);
    chargeBurstEffect = StartEffect("ShieldBreakerCharge", desc.position, kChargeBurstSeconds);
}

void Projectile::Update() {
    const float dt = g_DeltaTime;
    // One timer for all shots: each frame at most one of them advances the shared cell.
    cellTimer += dt;
    if (cellTimer > kShotCellSeconds) {
        cellIndex = (cellIndex + 1) % kShotCellCount;
        if (desc.renderInstance) SpriteSheetCellUv(cellIndex, desc.renderInstance->uvMatrix);
        cellTimer = 0.0f;
    }

    if (parked) {
        body.Step(dt);
        BasicObject::Update();
        return;
    }

    // Without the `launched` test, an owner who starts charging again would pull a flying shot
    // back to the muzzle. A shot with no owner goes straight to flight.
    if (owner && owner->state == PlayerState::Charging && !launched) {
        body.velocity = glm::vec3(0.0f);
        const float heading = owner->desc.rotation.y;
        desc.position = MuzzlePoint(owner->desc.position, heading);
        desc.position.y = kShotHeight;
        const glm::vec3 effectAt = desc.position + glm::vec3(0.0f, kEffectLift, 0.0f);
        MoveEffect(chargeEffect, effectAt);
        MoveEffect(chargeBurstEffect, effectAt);
        desc.rotation.y = -heading;
        // Works out to meter / 100: a meter of 40 gives 1 - 60 / 100 = 0.4, so hit radius 3.2,
        // flight radius 0.8, alpha 0.4 and scale 9.6. The flight branch leaves these alone, so the
        // shot keeps the size it was released with.
        const float charge = 1.0f - (100.0f - owner->meter) / 100.0f;
        hitSphere.radius = kHitRadius * charge;
        flightSphere.radius = kFlightRadius * charge;
        if (desc.renderInstance) desc.renderInstance->colour = glm::vec4(1.0f, 1.0f, 1.0f, charge);
        desc.scale = glm::vec3(kFullScale * charge);
    } else {
        launched = 1;
        // Yaw plus a quarter turn, in radians: rotation.y 0 gives pi / 2 and velocity (0, 0, 500);
        // rotation.y 90 gives pi and (-500, 0, 0).
        const float a = (desc.rotation.y + 90.0f) / 180.0f * kPi;
        hitSphere.centre = desc.position;
        flightSphere.centre = desc.position;
        if (ClampToArena(*this, flightSphere.radius) != 0) {
            Deactivate();
        } else {
            if (!HitWalls()) HitPlayers();
            // A hit has already parked the shot and zeroed its velocity; setting it again would
            // send the parked shot flying.
            if (!parked) body.velocity = glm::vec3(kShotSpeed * std::cos(a), 0.0f, kShotSpeed * std::sin(a));
        }
        MoveEffect(chargeEffect, desc.position + glm::vec3(0.0f, kEffectLift, 0.0f));
    }
    body.Step(dt);
    BasicObject::Update();
}

bool Projectile::HitWalls() {
    for (BasicObject* wall : g_Level->objectLists.Active(ObjectCategory::Walls)) {
        float t = 0.0f;
        glm::vec3 normal(0.0f);
        // Only hit or miss counts here; the call fills t and normal, which are then dropped.
        if (SweptSphereVsBox(wall->box, flightSphere, body.velocity, t, normal)) {
            Deactivate();
            return true;
        }
    }
    return false;
}

bool Projectile::HitPlayers() {
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::Players)) {
        PlayerCharacter* player = static_cast<PlayerCharacter*>(object);
        // Never the owner nor the owner's ghosts.
        if (player->playerIndex == playerIndex) continue;
        if (player->loopNumber != team) {
            // The ghosts of the shot's loop or the next, all but the one recording now.
            const size_t testable = player->ghosts.size() > 1 ? player->ghosts.size() - 1 : player->ghosts.size();
            size_t i = 0;
            for (Ghost* ghost : player->ghosts) {
                if (i++ >= testable) break;
                if (ghost->input.flags & PlayerAction::Dead) continue;
                if (ghost->loopNumber != team && ghost->loopNumber != team + 1) continue;
                if (ghost->playerIndex == playerIndex) continue;
                if (HitPlayer(ghost)) {
                    QueueSound("ShieldDown", 1.0f);
                    return true;
                }
            }
        }
        // The player comes after its ghosts, so a ghost touching the shot takes the hit first. A
        // dead player is passed over and the search goes on.
        if (!(player->input.flags & PlayerAction::Dead) && HitPlayer(player)) return true;
    }
    return false;
}

bool Projectile::HitPlayer(PlayerCharacter* character) {
    if (!SphereVsCylinder(hitSphere, character->cylinder)) return false;
    character->BreakShield();
    Deactivate();
    character->Stun(kShotStunSeconds);
    return true;
}

// The burst starts before Park because it needs the position where the shot ended. Velocity is
// cleared before the last Step so the parked body does not carry on moving. The early return keeps
// a second call from starting another burst or queueing the shot twice.
void Projectile::Deactivate() {
    if (parked) return;
    StartEffect("ShieldBreakerBurst", desc.position, kBurstSeconds);
    EndEffect(chargeEffect);
    EndEffect(chargeBurstEffect);
    launched = 0;
    Park();
    body.velocity = glm::vec3(0.0f);
    QueueForPool(ObjectCategory::Projectiles);
    body.Step(g_DeltaTime);
    BasicObject::Update();
    parked = 1;
}

BasicObject* CreateProjectile(const void* record) {
    return CreateAndInit<Projectile, ProjectileDesc>(record);
}
