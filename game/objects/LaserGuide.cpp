/*
 * Draws the aiming ray in front of its owner and turns it into a fired laser. Update swings last
 * frame's length to the owner's current heading, lengthens it and lets Reflect cast it through
 * CastRay, which sets the head to the nearest wall or player met. Fire spawns the laser at the
 * muzzle and then retires the guide through Deactivate.
 */
#include "game/objects/LaserGuide.h"

#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/graphics/Renderer.h"
#include "engine/mathphysics/Collision.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/level/Level.h"
#include "game/objects/Creators.h"
#include "game/objects/Laser.h"
#include "game/objects/LaserColours.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/PlayerCharacter.h"
#include "game/objects/WeaponEffects.h"

void LaserGuide::Init(const ProjectileDesc& record) {
    lastWall = nullptr;
    finished = 0;
    hitSomething = 0;
    InitFromDesc(record.desc);
    descFlag = record.flag;
    playerIndex = record.playerIndex;
    owner = record.owner;
    start = desc.position;
    width = 5.25f;
}

void LaserGuide::Update() {
    const float dt = g_DeltaTime;
    if (finished || !owner) {
        body.Step(dt);
        BasicObject::Update();
        return;
    }
    lastWall = nullptr;
    lastPlayer = nullptr;
    const float yaw = owner->desc.rotation.y;
    const glm::vec3 forward = HeadingForward(yaw);
    muzzle = MuzzlePoint(owner->desc.position, yaw);
    MoveEffect(chargeEffect, muzzle);

    hitSomething = 0;
    glm::vec3& head = desc.position;
    // Measured from the new muzzle to last frame's head, before the head is overwritten. A ray
    // that was cut at a wall thus grows again from the cut length.
    const float reach = glm::distance(head, muzzle);
    rayPoints.clear();

    // Re-aim: the ray keeps its length and swings with the owner, grown by this frame's share; the
    // grown ray is cast, so a wall or player within it cuts it this frame (grown after the cast, a
    // slow frame's growth showed through the wall until the next frame cut it back).
    head = muzzle + (reach + kGuideGrowthPerSecond * dt) * forward;
    desc.rotation.y = -yaw;
    Reflect();

    body.Step(dt);
    BasicObject::Update();

    const glm::vec3 a(muzzle.x, kLaserBeamHeight, muzzle.z);
    const glm::vec3 b(head.x, kLaserBeamHeight, head.z);
    LaserBeamRenderer& beams = g_Level->renderer->laserBeams;
    beams.width = kGuideBeamWidth;
    if (a != b) beams.AddBeam(a, b, GuideBeamColour(owner->playerIndex), beams.width);
    TintEffect(chargeEffect, LaserEffectTint(owner->playerIndex));
}

// Makes a single cast from muzzle to head, without a bounce. It relies on Update having cleared
// rayPoints, and a zero distance must return before the division.
void LaserGuide::Reflect() {
    if (!rayPoints.empty()) return;
    const glm::vec3 toHead = desc.position - muzzle;
    const float distance = glm::length(toHead);
    if (distance == 0.0f) return;
    CastRay(muzzle, toHead / distance, distance);
}

bool LaserGuide::CastRay(const glm::vec3& origin, const glm::vec3& unitDirection, float limit) {
    if (limit < FLT_EPSILON) return false;
    Ray ray;
    ray.origin = origin;
    ray.direction = unitDirection;
    float best = FLT_MAX;
    bool met = false;
    glm::vec3 bestEntry(0.0f);
    for (BasicObject* wall : g_Level->objectLists.Active(ObjectCategory::Walls)) {
        if (wall == lastWall) continue;
        float t = 0.0f;
        glm::vec3 entry(0.0f);
        glm::vec3 normal(0.0f);
        if (!RayVsBoxXZ(wall->box, ray, t, entry, normal)) continue;
        if (t < best && t <= limit + kGuideWallReach) {
            best = t;
            met = true;
            bestEntry = entry;
            lastWall = wall;
        }
    }
    // Ghosts never stop the ray; players out of play stand parked and are not in the arena.
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::Players)) {
        PlayerCharacter* player = static_cast<PlayerCharacter*>(object);
        if (player == owner || object == lastPlayer || player->outOfPlay) continue;
        float t = 0.0f;
        glm::vec3 entry(0.0f);
        glm::vec3 normal(0.0f);
        if (!RayVsBoxXZ(player->hitBox, ray, t, entry, normal)) continue;
        // Players share best with the walls, so a player takes over the head only when it is
        // nearer than the nearest wall met.
        if (t < best && t <= limit + kGuidePlayerReach) {
            best = t;
            met = true;
            bestEntry = entry;
            lastPlayer = object;
        }
    }
    if (!met) return false;
    // std::trunc drops the fraction toward zero, so an entry at (12.7, 0, -3.9) puts the head at
    // (12, 0, -3); the next frame's reach is measured from there.
    desc.position = glm::vec3(std::trunc(bestEntry.x), std::trunc(bestEntry.y), std::trunc(bestEntry.z));
    hitSomething = 1;
    return true;
}

void LaserGuide::Fire() {
    if (finished || !owner) return;
    PlayerCharacter* shooter = owner;
    StopChargeSound();
    QueueSound("Shoot", 0.5f);
    // The rotation is negated to match the -yaw that the guide and the laser store in their own
    // rotation.
    SpawnProjectile(shooter, ProjectileType::Laser, muzzle, -shooter->desc.rotation, shooter->playerIndex,
                    shooter->loopNumber);
    Deactivate();
    body.Step(g_DeltaTime);
    BasicObject::Update();
    // Must come after Deactivate, which resets the state to Normal; otherwise the FiringLaser set
    // by Laser::Init would be lost while the beam runs.
    shooter->state = PlayerState::FiringLaser;
}

void LaserGuide::Deactivate() {
    if (finished) return;
    EndEffect(chargeEffect);
    if (owner) {
        if (owner->laserGuide == this) owner->laserGuide = nullptr;
        owner->state = PlayerState::Normal;
    }
    // The owner pointer keeps its value after this, so finished is what stops Update and Fire from
    // acting for a retired guide and makes a second Deactivate return at once.
    finished = 1;
    lastWall = nullptr;
    hitSomething = 0;
    rayPoints.clear();
    Park();
    body.velocity = glm::vec3(0.0f);
    QueueForPool(ObjectCategory::LaserGuides);
}

BasicObject* CreateLaserGuide(const void* record) {
    return CreateAndInit<LaserGuide, ProjectileDesc>(record);
}
