/*
 * Rebuilds the whole beam in each update from the owner's position and heading. Update turns last
 * frame's bounce points and head into a reach, adds this frame's growth and hands over to Advance,
 * which repeats Step and Collide until the reach, the bounce allowance or the path ends. Collide
 * passes its result on through body.velocity: Bounce leaves the reflected vector there and Step
 * turns it into the next direction. A hit can end the beam in the middle of a trace, so parked is
 * tested on the way back up to Update.
 */
#include "game/objects/Laser.h"

#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/graphics/Renderer.h"
#include "engine/mathphysics/Collision.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/app/Application.h"
#include "game/level/Level.h"
#include "game/objects/Creators.h"
#include "game/objects/LaserColours.h"
#include "game/objects/PlayerCharacter.h"
#include "game/objects/Shield.h"
#include "game/objects/Shield360.h"
#include "game/objects/WeaponEffects.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kEffectLift = 11.0f;

// Where a character's laser or guide leaves it.
constexpr float kMuzzleForward = 19.5f;
constexpr float kMuzzleSide = 5.25f;

// Distance from the ray's origin to an entry point taken at height 1, as the reach is charged.
float ChargedDistance(const glm::vec3& origin, const glm::vec3& entry) {
    return glm::distance(origin, glm::vec3(entry.x, 1.0f, entry.z));
}

}  // namespace

glm::vec3 HeadingForward(float headingDegrees) {
    const float r = headingDegrees * kPi / 180.0f;
    return glm::vec3(std::sin(r), 0.0f, std::cos(r));
}

// Side is forward turned by 90 degrees in the ground plane. At heading 0 forward is (0, 0, 1) and
// side is (-1, 0, 0), so the muzzle lies at position + (-5.25, 0, 19.5).
glm::vec3 MuzzlePoint(const glm::vec3& position, float headingDegrees) {
    const glm::vec3 forward = HeadingForward(headingDegrees);
    return position + kMuzzleForward * forward + kMuzzleSide * glm::vec3(-forward.z, 0.0f, forward.x);
}

void Laser::Init(const ProjectileDesc& record) {
    deflector = nullptr;
    lastObstacle = nullptr;
    InitFromDesc(record.desc);
    descFlag = record.flag;
    playerIndex = record.playerIndex;
    owner = record.owner;
    if (owner) owner->state = PlayerState::FiringLaser;
    segmentStart = desc.position;
    stepLength = 5.25f;
    points.reserve(8);
    hitEffects.reserve(kLaserHitEffectCount);
}

void Laser::CreateBeamEffects(int32_t ownerIndex) {
    playerIndex = ownerIndex;
    const glm::vec4 tint = LaserEffectTint(owner ? owner->playerIndex : ownerIndex);
    hitEffects.clear();
    for (int32_t i = 0; i < kLaserHitEffectCount; ++i) {
        EmitterLink effect = StartEffect("LaserHit", kParkingSpot, 0.0f);
        TintEffect(effect, tint);
        hitEffects.push_back(effect);
    }
    tipEffectHead = StartEffect("LaserTip", kParkingSpot, 0.0f);
    tipEffectMuzzle = StartEffect("LaserTip", kParkingSpot, 0.0f);
}

void Laser::Update() {
    if (parked || !owner) return;
    const float dt = g_DeltaTime;
    stopped = 0;
    lastObstacle = nullptr;
    lastVictim = nullptr;
    deflector = nullptr;
    // Parking the hit effects first clears last frame's bounces; further down, as many are put
    // back as this frame has bounce points.
    for (const EmitterLink& effect : hitEffects) MoveEffect(effect, kParkingSpot);
    deflected = 0;
    bounced = 0;

    const glm::vec3 from = owner->desc.position;
    const float yaw = owner->desc.rotation.y;
    muzzle = MuzzlePoint(from, yaw);
    MoveEffect(tipEffectMuzzle, muzzle + glm::vec3(0.0f, kEffectLift, 0.0f));

    // Last frame's reach, measured along the beam from the owner.
    glm::vec3& head = desc.position;
    // The reach must be summed before points is cleared. With a bounce 100 units from the owner
    // and the head 50 beyond it, reach is 150; a 0.016 s frame adds 1250 * 0.016 = 20, so this
    // trace may cover 170. A beam cut short by an obstacle therefore grows again from the cut
    // length.
    float reach = 0.0f;
    glm::vec3 previous = from;
    for (const glm::vec3& point : points) {
        reach += glm::distance(previous, point);
        previous = point;
    }
    reach += glm::distance(previous, head);
    points.clear();

    direction = HeadingForward(yaw);
    // Tracing starts at the owner's position, whereas the drawn beam starts at the muzzle, so a
    // wall between the two is still met.
    head = from;
    desc.rotation.y = -yaw;
    length = reach + kLaserGrowthPerSecond * dt;

    Advance(owner->laserLevel);
    // The trace may have ended the beam (its owner stunned by it); nothing is left to draw then.
    if (parked) return;

    // The trace uses the velocity to carry reflected directions; it is cleared here so that
    // body.Step does not move the head with it.
    body.velocity.x = 0.0f;
    body.velocity.z = 0.0f;
    body.Step(dt);
    BasicObject::Update();

    for (size_t i = 0; i < hitEffects.size() && i < points.size(); ++i) {
        MoveEffect(hitEffects[i], points[i] + glm::vec3(0.0f, kEffectLift, 0.0f));
    }
    MoveEffect(tipEffectHead, head + glm::vec3(0.0f, kEffectLift, 0.0f));

    const glm::vec4 colour = GuideBeamColour(owner->playerIndex);
    const glm::vec4 tint = LaserEffectTint(owner->playerIndex);
    TintEffect(tipEffectHead, tint);
    TintEffect(tipEffectMuzzle, tint);
    LaserBeamRenderer& beams = g_Level->renderer->laserBeams;
    glm::vec3 pieceStart = muzzle;
    // n bounce points give n + 1 pieces, hence <=: with two points, muzzle to first, first to
    // second, second to head.
    for (size_t i = 0; i <= points.size(); ++i) {
        const glm::vec3 pieceEnd = i < points.size() ? points[i] : head;
        const glm::vec3 a(pieceStart.x, kLaserBeamHeight, pieceStart.z);
        const glm::vec3 b(pieceEnd.x, kLaserBeamHeight, pieceEnd.z);
        pieceStart = pieceEnd;
        // A piece of no length has no direction to draw along.
        if (a == b) continue;
        beams.AddBeam(a, b, colour, kLaserBeamWidth);
    }
}

// Up to budget + 1 steps run. With budget 1 the first wall reflects the beam and leaves n at 0,
// and the second ends it as n drops to -1. If a step meets nothing, the head is laid out at the
// end of the remaining length; otherwise it stays where Collide put it.
void Laser::Advance(int32_t budget) {
    int32_t n = budget;
    for (;;) {
        segmentStart = desc.position;
        const bool met = Step();
        if (parked) return;
        if (!met) {
            desc.position = segmentStart + length * direction;
            return;
        }
        if (length <= 0.0f || stopped) return;
        --n;
        if (n < 0) return;
    }
}

bool Laser::Step() {
    Ray ray;
    ray.origin = desc.position;
    ray.direction = direction;
    if (!Collide(ray)) return false;
    bounced = 1;
    const glm::vec3 v = body.velocity;
    if (glm::length(v) > 0.0f) direction = glm::normalize(v);
    body.velocity.x = 0.0f;
    body.velocity.z = 0.0f;
    return true;
}

bool Laser::Collide(const Ray& ray) {
    if (length < FLT_EPSILON || !owner) return false;
    const glm::vec3 o = ray.origin;
    const glm::vec3 d = ray.direction;
    const int32_t level = owner->laserLevel;
    // Copied before the loops, which overwrite lastObstacle as nearer candidates turn up. The next
    // ray starts on the obstacle that the last one bounced off, and without the skip it could meet
    // it again at once.
    BasicObject* const skip = lastObstacle;

    // Obstacles: walls, then 360-degree shields.
    float obstacleDistance = FLT_MAX;
    bool obstacleMet = false;
    glm::vec3 obstacleEntry(0.0f);
    glm::vec3 obstacleNormal = -d;
    for (BasicObject* wall : g_Level->objectLists.Active(ObjectCategory::Walls)) {
        if (wall == skip) continue;
        float t = 0.0f;
        glm::vec3 entry(0.0f);
        glm::vec3 normal = -d;
        if (!RayVsBoxXZ(wall->box, ray, t, entry, normal)) continue;
        if (t < obstacleDistance && t <= length && t != 0.0f) {
            obstacleDistance = t;
            obstacleMet = true;
            obstacleEntry = entry;
            obstacleNormal = normal;
            if (static_cast<int32_t>(points.size()) < level) lastObstacle = wall;
        }
    }
    // Shields are tested after the walls so that stopped is set only by a shield nearer than the
    // nearest wall. The owner's own shield is ignored until the beam has a bounce point, which
    // lets the beam leave it.
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::Shields360)) {
        if (object == skip) continue;
        Shield360* shield = static_cast<Shield360*>(object);
        if (shield->owner == owner && points.empty()) continue;
        float t = 0.0f;
        glm::vec3 entry(0.0f);
        glm::vec3 normal(0.0f);
        if (!RayVsSphere(ray, shield->sphere, t, &entry, &normal)) continue;
        if (t < obstacleDistance && t <= length) {
            obstacleDistance = t;
            obstacleMet = true;
            obstacleEntry = entry;
            obstacleNormal = normal;
            deflected = 1;
            stopped = 1;
            if (static_cast<int32_t>(points.size()) < level) lastObstacle = shield;
        }
    }

    // Characters: the nearest one the beam may reach.
    float victimDistance = FLT_MAX;
    PlayerCharacter* victim = nullptr;
    glm::vec3 victimEntry(0.0f);
    // The ray starts at the owner's position, so the owner is left out until the beam has met
    // something; after that its own beam can hit it.
    const bool ownerReachable = deflected || bounced;
    auto consider = [&](PlayerCharacter* c) {
        float t = 0.0f;
        glm::vec3 entry(0.0f);
        glm::vec3 normal(0.0f);
        if (!RayVsBoxXZ(c->hitBox, ray, t, entry, normal)) return;
        // Keeps the nearest candidate, so one step hits at most one character.
        if (t < victimDistance && t <= length && t != 0.0f) {
            victimDistance = t;
            victim = c;
            victimEntry = entry;
        }
    };
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::Players)) {
        PlayerCharacter* p = static_cast<PlayerCharacter*>(object);
        // A beam reaches characters of its own loop number or later: with team 2, loop 1 is passed
        // over and loops 2 and 3 can be hit. Ghosts are let through below without the health and
        // shield360 tests.
        if (p->outOfPlay || p->shield360 || team > p->loopNumber || p->health <= 0) continue;
        if (!ownerReachable && p == owner) continue;
        consider(p);
    }
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::Ghosts)) {
        PlayerCharacter* g = static_cast<PlayerCharacter*>(object);
        if (g->outOfPlay || team > g->loopNumber) continue;
        if (!ownerReachable && g == owner) continue;
        consider(g);
    }
    if (victim) lastVictim = victim;

    if (victim && victimDistance < obstacleDistance && !stopped) {
        const glm::vec3 forward = HeadingForward(victim->HeadingDegrees());
        // Facing decides: for a beam along (0, 0, 1), a victim at heading 180 gives a dot product
        // of -1 and turns it back, while one at heading 0 gives 1 and is hit from behind. Exactly
        // side-on, 0, counts as blocked.
        if (victim->shield && victim->shield->raised && glm::dot(d, forward) <= 0.0f) {
            // Turned back by the raised shield: the beam now belongs to the deflecting player's loop.
            desc.position = victimEntry;
            length -= ChargedDistance(o, victimEntry);
            body.velocity = d * length;
            Bounce(forward);
            deflected = 1;
            team = victim->loopNumber;
            victim->state = PlayerState::Deflecting;
            deflector = victim;
            return true;
        }
        if (victim->health > 0) {
            QueueSound("Hit", 1.0f);
            ApplyHit(victim);
            // A stunned owner has ended this beam: nothing is left to trace.
            if (parked) return false;
            if (deflected && deflector) deflector->state = PlayerState::Normal;
        }
    }

    // The beam passes through characters and ends or bounces at the nearest obstacle.
    if (!obstacleMet || obstacleDistance > length) return false;
    desc.position = obstacleEntry;
    length -= ChargedDistance(o, obstacleEntry);
    body.velocity = d * length;
    Bounce(obstacleNormal);
    return true;
}

// A stun is what remains for beams owned by ghosts, for the tutorial and for an owner struck by
// its own beam without a deflector. Stunning the owner can end the beam, so the caller must test
// parked afterwards.
void Laser::ApplyHit(PlayerCharacter* victim) {
    const bool fromPlayer = owner->playerIndex >= 0 && owner->playerIndex <= 3;
    if (fromPlayer && (victim != owner || deflector) && g_SelectedLevel != 0) {
        PlayerCharacter* credited = deflector ? deflector : owner;
        victim->lastAttacker = credited;
        // A beam that its own owner turned back scores for nobody.
        if (!(credited == owner && deflector)) credited->score += 1;
        victim->health -= kLaserDamage;
        if (victim->health < 1) victim->Kill();
        return;
    }
    victim->Stun(kLaserStunSeconds);
}

void Laser::Bounce(const glm::vec3& normal) {
    // The values written here are not followed: Advance's budget equals laserLevel and each
    // recorded point has used up one of it, so this step takes n below 0 and the trace returns.
    if (static_cast<int32_t>(points.size()) >= owner->laserLevel) {
        // Bounces used up: the trace ends at this obstacle.
        body.velocity.x = 1.0f;
        body.velocity.z = 1.0f;
        return;
    }
    points.push_back(desc.position);
    const glm::vec3 v = body.velocity;
    // Mirrors v about the normal and keeps its length: v = (3, 0, 4) with normal (-1, 0, 0) has
    // dot -3 and becomes (-3, 0, 4).
    const glm::vec3 reflected = v - 2.0f * glm::dot(normal, v) * normal;
    body.velocity = reflected;
    // Same convention as the -yaw in Update, in whole degrees from 0 to 359: a beam reflected
    // along +X, heading 90, gives 0 - 90 = -90, then 270.
    int32_t degrees = static_cast<int32_t>(std::atan2(reflected.z, reflected.x) * 180.0f / kPi - 90.0f) % 360;
    if (degrees < 0) degrees += 360;
    desc.rotation.y = static_cast<float>(degrees);
}

void Laser::Deactivate() {
    if (parked) return;
    for (EmitterLink& effect : hitEffects) EndEffect(effect);
    hitEffects.clear();
    EndEffect(tipEffectHead);
    EndEffect(tipEffectMuzzle);
    // The link is cleared only if it still points here, so a different beam held by the owner
    // keeps its link.
    if (owner && owner->laser == this) owner->laser = nullptr;
    if (deflector) deflector->state = PlayerState::Normal;
    if (lastVictim) lastVictim->state = PlayerState::Normal;
    deflector = nullptr;
    lastObstacle = nullptr;
    if (owner) owner->state = PlayerState::Normal;
    bounced = 0;
    deflected = 0;
    points.clear();
    Park();
    body.velocity = glm::vec3(0.0f);
    QueueForPool(ObjectCategory::Lasers);
    parked = 1;
}

BasicObject* CreateLaser(const void* record) {
    return CreateAndInit<Laser, ProjectileDesc>(record);
}
