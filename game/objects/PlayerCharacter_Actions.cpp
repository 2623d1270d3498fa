// Acting on the current input: the weapon states and firing, the cool-down meter, movement with its
// speed limit, turning, collisions with walls, the arena edge and other characters, and the choice of
// the animation clip.

#include "game/objects/PlayerCharacter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/mathphysics/Collision.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/app/Settings.h"
#include "game/level/Level.h"
#include "game/objects/Laser.h"
#include "game/objects/LaserGuide.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/Shield.h"
#include "game/objects/Shield360.h"

namespace {

// Divides a stick reading, so 32767 becomes just under 1 and full deflection gives the full
// MovementSpeed.
constexpr float kStickScale = 32767.5f;
constexpr float kBeamSeconds = 1.5f;        // a guide aims, and a laser fires, this long
constexpr float kMeterDrainPerSecond = 33.333332f;  // 100 points in 3 s
constexpr float kKeyTurnFactor = 0.75f;     // keys turn at this fraction of the stick's rate
constexpr float kContactRumbleSeconds = 0.3f;
constexpr uint16_t kContactRumbleStrength = 35500;
constexpr float kPi = 3.1415927f;

// Animation end values (seconds into the clip).
constexpr float kCelebratePeriod = 1.4733334f;
constexpr float kDeathEnd = 0.88f;
// The held values of Death, Stun and ShieldUp lie 0.01 s past their end values, so the end test
// passes again on the next update and the pose stays frozen.
constexpr float kDeathHeld = 0.89f;
constexpr float kStunEnd = 0.8140741f;
constexpr float kStunHeld = 0.82407409f;
constexpr float kWindUpEnd = 0.16481481f;
constexpr float kAimEnd = 0.39555556f;
// UpdateAnimation takes kClipEndMargin off this value, so the clip ends near 0.4185 s, practically
// where kShotEnd ends it without a margin.
constexpr float kShotEndWhileFiring = 0.42851853f;
constexpr float kShotEnd = 0.41851854f;
constexpr float kShieldUpEnd = 0.12185185f;
constexpr float kShieldUpHeld = 0.13185185f;
constexpr float kShieldDownEnd = 0.12185185f;
constexpr float kClipEndMargin = 0.01f;

// The row indexes g_WeaponTable without a check, so callers must pass a valid row.
ProjectileType ProjectileTypeOfRow(int8_t row) {
    return static_cast<ProjectileType>(g_WeaponTable[row].ProjectileType);
}

// The unit horizontal vector from `from` to `to`; world x when the two coincide, so no NaN reaches
// positions, matrices or the camera.
glm::vec3 HorizontalDirection(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d(to.x - from.x, 0.0f, to.z - from.z);
    const float length = glm::length(d);
    // The test is negated so that a NaN length, which fails every comparison, also takes the
    // fallback.
    if (!(length > 1e-6f)) return glm::vec3(1.0f, 0.0f, 0.0f);
    return d / length;
}

}  // namespace

// The order matters: firing and power-ups come first, then velocity and turning, then the stun,
// which undoes much of that, then the beam timers, and last the animation, which reads the
// resulting flags.
void PlayerCharacter::UpdateActions(float dt) {
    using namespace PlayerAction;
    // This is a reference, so bits cleared here are gone from input.flags for TurnByKeys,
    // UpdateAnimation and later readers.
    uint32_t& flags = input.flags;

    // Death does not return early: UpdateAnimation below must still run, because the end of the
    // death clip is what calls Deactivate.
    if (flags & Dead) {
        CancelBeams();
        rumbleOff = 1;
        state = PlayerState::Normal;
    } else if (!(flags & (PrimaryFire | SecondaryFire))) {
        if (shield != nullptr) shield->raised = (flags & Block) ? 1 : 0;
    } else if (state == PlayerState::Normal) {
        // A charged shot fires at once. Other weapons wait for the Aim clip, which UpdateAnimation
        // sets at the end of an earlier call, so the wind-up plays before anything is spawned.
        if (ProjectileTypeOfRow(primaryWeapon) == ProjectileType::ChargedShot) {
            Fire();
        } else if (desc.renderInstance != nullptr && desc.renderInstance->animationIndex == PlayerClip::Aim) {
            Fire();
            primaryLatch = 0;
            secondaryLatch = 0;
        }
    }

    // The chain lets at most one power-up act per update, with the EMP first.
    if (flags & PlayerAction::UseEmp) {
        if (UseEMP(this)) {
            ReleaseHeldPowerUp();
        } else {
            // UseEMP returns false when no ghost can serve as its source. The pickup is then kept
            // and only the request is dropped.
            flags &= ~PlayerAction::UseEmp;
        }
    } else if (flags & PlayerAction::UseStunLink) {
        UseStunLink();
    } else if (flags & PlayerAction::UseShield360) {
        Use360Shield();
    } else if (flags & PlayerAction::UseLaserUpgrade) {
        UseLaserUpgrade();
    }

    // This value is a divisor in the turning code, so a larger one turns the character more
    // slowly; it must not be zero.
    const float rotationValue =
        state == PlayerState::Deflecting ? g_PlayerProperties->BlockRot : g_PlayerProperties->NormalRot;
    const float push = g_PlayerProperties->MovementSpeed * dt;
    glm::vec3& velocity = body.velocity;
    const uint32_t moves[4] = {MoveUp, MoveDown, MoveLeft, MoveRight};
    const glm::vec3 pushes[4] = {{0.0f, 0.0f, -push}, {0.0f, 0.0f, push}, {-push, 0.0f, 0.0f}, {push, 0.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        if (!(flags & moves[i])) continue;
        velocity += pushes[i];
        body.pushed = 1;
        moved = 1;
    }

    // Once either axis leaves the dead zone, both axes are applied, including a small reading on
    // the other one.
    if (std::abs(static_cast<int32_t>(input.leftX)) >= kStickDeadZone ||
        std::abs(static_cast<int32_t>(input.leftY)) >= kStickDeadZone) {
        velocity.x += g_PlayerProperties->MovementSpeed * (input.leftX / kStickScale) * dt;
        // Subtracted so that a positive leftY pushes towards -z, the same way as MoveUp.
        velocity.z -= g_PlayerProperties->MovementSpeed * (input.leftY / kStickScale) * dt;
        body.pushed = 1;
        moved = 1;
    }

    float maxSpeed = g_PlayerProperties->MaxSpeed;
    if (state == PlayerState::Charging || state == PlayerState::Aiming) maxSpeed *= 0.5f;
    // Each axis is limited separately, so with a limit of 10 a diagonal can reach (10, 10), a
    // speed of about 14.1. The clamp also bounds keys and stick used together.
    velocity.x = std::clamp(velocity.x, -maxSpeed, maxSpeed);
    velocity.z = std::clamp(velocity.z, -maxSpeed, maxSpeed);

    if (input.rightX != 0 || input.rightY != 0) {
        // Both axes are negated first: a reading of (0, 1) goes in as (0, -1), atan2 gives -90,
        // less 90 is -180, and adding 360 makes the heading 180.
        TurnToward(StickHeadingDegrees(-static_cast<float>(input.rightX), -static_cast<float>(input.rightY)),
                   rotationValue, dt);
        turned = 1;
    }
    TurnByKeys(rotationValue, dt);

    if (state == PlayerState::FiringLaser) velocity = glm::vec3(0.0f);

    // Placed after movement so it cancels the velocity just added, and before the beam timers so
    // that CancelBeams leaves both pointers null and neither block can set the state again.
    if (flags & Stunned) {
        state = PlayerState::Normal;
        // Keeps only the stun, death and celebration bits; movement, fire, block and power-up
        // requests are all dropped.
        flags = Stunned | (flags & (Dead | Celebrate));
        velocity.x = 0.0f;
        velocity.z = 0.0f;
        primaryLatch = 0;
        secondaryLatch = 0;
        CancelBeams();
    }

    if (laser != nullptr) {
        laserTime += dt;
        // With dt of 0.5 the laser fires at 0.5 and 1.0 s and is ended on the update that reaches
        // 1.5.
        if (laserTime < kBeamSeconds) {
            state = PlayerState::FiringLaser;
        } else {
            EndLaser();
        }
    }
    if (laserGuide != nullptr) {
        guideTime += dt;
        if (guideTime < kBeamSeconds) {
            state = PlayerState::Aiming;
        } else {
            // The guide fires once when its time is up; clearing the pointer afterwards keeps this
            // block from firing it again.
            laserGuide->Fire();
            guideTime = 0.0f;
            laserGuide = nullptr;
        }
    }

    UpdateAnimation(dt);
}

void PlayerCharacter::Fire() {
    // The meter must have drained completely: from 100 that takes 3 s in UpdateMeterAndBounds.
    if (meter > 0.0f) return;
    if (primaryAmmo == 0) return;
    QueueSound("Charge", 0.5f);
    const glm::vec3 aim = -desc.rotation;
    // The secondary weapon wins when both fire bits are set. Its Charging state lasts until
    // UpdateMeterAndBounds finds the meter full.
    if (input.flags & PlayerAction::SecondaryFire) {
        SpawnProjectile(this, ProjectileTypeOfRow(secondaryWeapon), desc.position, aim, playerIndex, loopNumber);
        state = PlayerState::Charging;
        firedSecondary = 1;
        return;
    }
    laserTime = 0.0f;
    guideTime = 0.0f;
    state = PlayerState::Aiming;
    if (laserGuide != nullptr) {
        std::printf("Laserguide error\n");
    } else {
        SpawnProjectile(this, ProjectileTypeOfRow(primaryWeapon), desc.position, aim, playerIndex, loopNumber);
    }
    firedPrimary = 1;
}

void PlayerCharacter::UpdateMeterAndBounds(float dt) {
    hitBox.SetCenter(desc.position);

    if (state == PlayerState::FiringLaser) {
        // The meter may pass 100 for one update: 99 plus 5 gives 104, and the next call sets it to
        // 100. Charging ends on that next call too.
        if (meter < 100.0f) {
            meter += primaryRate * dt;
        } else {
            meter = 100.0f;
        }
    } else if (state == PlayerState::Charging) {
        if (meter < 100.0f) {
            meter += secondaryRate * dt;
        } else {
            meter = 100.0f;
            state = PlayerState::Normal;
        }
    } else if (meter > 0.0f) {
        // This can dip below zero, which already satisfies the test in Fire; the next call brings
        // it back to 0.
        meter -= dt * kMeterDrainPerSecond;
    } else if (meter < 0.0f) {
        meter = 0.0f;
    }

    CollideWithWalls();
    // Runs after the walls, since a push out of a wall may move the character past the arena edge.
    // Only the blocked axis loses its speed, so the character can slide along the edge.
    const uint8_t clamped = ClampToArena(*this, cylinder.radius);
    if (clamped & (kClampedMinX | kClampedMaxX)) body.velocity.x = 0.0f;
    if (clamped & (kClampedMaxZ | kClampedMinZ)) body.velocity.z = 0.0f;
    // The shields follow the position, so they are placed after every correction to it in this
    // method.
    PlaceShield(dt);
    if (shield360 != nullptr) {
        shield360->desc.position = desc.position + glm::vec3(0.0f, 10.5f, 0.0f);
    }
    UpdateEffectTimers(dt);
}

void PlayerCharacter::CollideWithWalls() {
    if (g_Level == nullptr) return;
    cylinder.base = desc.position;
    for (ObjectCategory category : {ObjectCategory::Walls, ObjectCategory::PlayerWalls}) {
        for (BasicObject* wall : g_Level->objectLists.Active(category)) {
            const BoundingBox box = BoundingBox::FromCenterSize(wall->desc.position, wall->box.size);
            const BoundingSphere sphere{cylinder.base, cylinder.radius};
            if (!SphereIntersectsBox(sphere, box)) continue;
            desc.position = PushCircleOutOfBoxXZ(cylinder, box, body.velocity);
            // Refreshed after each push so that the next wall is tested against the corrected
            // position.
            cylinder.base = desc.position;
        }
    }
}

void PlayerCharacter::CollideWithPlayers() {
    if (g_Level == nullptr) return;
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::Players)) {
        PlayerCharacter* other = static_cast<PlayerCharacter*>(object);
        if (other == this || (other->input.flags & PlayerAction::Dead)) continue;
        if (!ResolvePlayerCollision(*this, *other)) continue;
        other->StepAndUpdate(g_DeltaTime);
        StepAndUpdate(g_DeltaTime);
        // StartRumble ignores calls while a rumble is running, so lasting contact does not prolong
        // it.
        other->StartRumble(kContactRumbleSeconds, kContactRumbleStrength);
        StartRumble(kContactRumbleSeconds, kContactRumbleStrength);
    }
}

// The arguments are not interchangeable: a is moved out of the overlap while b keeps its place,
// then both exchange speed along the line between them.
bool PlayerCharacter::ResolvePlayerCollision(PlayerCharacter& a, PlayerCharacter& b) {
    if (!CylinderVsCylinder(b.cylinder, a.cylinder)) return false;

    const float reach = a.cylinder.radius + b.cylinder.radius;
    glm::vec3 n = HorizontalDirection(b.cylinder.base, a.cylinder.base);
    // Puts a exactly both radii away from b. As n is horizontal, a also takes the height of b's
    // base.
    a.desc.position = b.cylinder.base + reach * n;
    a.cylinder.base = a.desc.position;

    n = HorizontalDirection(b.cylinder.base, a.cylinder.base);
    // The friction field serves as mass here; both must be positive, as the impulse is divided by
    // each.
    const float massA = a.body.friction;
    const float massB = b.body.friction;
    if (massA + massB > 0.0f && massA > 0.0f && massB > 0.0f) {
        // An elastic exchange along n, which points from b to a. With masses of 1, a at -10 and b
        // at 0, the impulse is -10, leaving a at 0 and b at -10.
        const float impulse = 2.0f * massA * massB *
                              (glm::dot(a.body.velocity, n) - glm::dot(b.body.velocity, n)) / (massA + massB);
        a.body.velocity -= (impulse / massA) * n;
        b.body.velocity += (impulse / massB) * n;
    }

    // b is stepped before the clamp, so that the clamp shows whether its new speed drove it into
    // the arena edge.
    b.StepAndUpdate(g_DeltaTime);

    const uint8_t clamped = ClampToArena(b, b.cylinder.radius);
    const float gap = 2.0f * b.cylinder.radius;
    for (uint8_t flag : {kClampedMaxZ, kClampedMinZ, kClampedMinX, kClampedMaxX}) {
        if (!(clamped & flag)) continue;
        const glm::vec3 u = HorizontalDirection(b.desc.position, a.desc.position);
        if (flag == kClampedMaxZ || flag == kClampedMinZ) {
            a.body.velocity.z = 0.0f;
            // b cannot give way at the edge, so a is stopped and set back on that axis: with a gap
            // of 8 and u.z of 0.8, a ends 6.4 from b in z.
            a.desc.position.z = b.desc.position.z + gap * u.z;
        } else {
            a.body.velocity.x = 0.0f;
            a.desc.position.x = b.desc.position.x + gap * u.x;
        }
    }
    return true;
}

void PlayerCharacter::TurnByKeys(float rotationValue, float dt) {
    if (state == PlayerState::FiringLaser) return;
    float& heading = desc.rotation.y;
    const float step = (40.0f / rotationValue) * dt * kKeyTurnFactor;
    if (input.flags & PlayerAction::TurnLeft) {
        heading += step;
        // Wrapping goes through an integer and drops the fraction: 361.7 becomes 1.
        if (heading >= 360.0f) heading = static_cast<float>(static_cast<int32_t>(heading) % 360);
        turned = 1;
    } else if (input.flags & PlayerAction::TurnRight) {
        heading -= step;
        // The remainder keeps its sign, so -2.5 becomes -2 and then 358.
        if (heading < 0.0f) heading = 360.0f + static_cast<float>(static_cast<int32_t>(heading) % 360);
        turned = 1;
    }
}

// Gives whole degrees from 0 to 359, needed because TurnToward changes the stored heading without
// wrapping it: -90.5 gives 270.
float PlayerCharacter::HeadingDegrees() const {
    int32_t h = static_cast<int32_t>(desc.rotation.y) % 360;
    if (h < 0) h += 360;
    return static_cast<float>(h);
}

float StickHeadingDegrees(float x, float y) {
    // atan2 yields -180 to 180, so after the shift the lowest value is about -270 and adding 360
    // once is enough.
    float a = std::atan2(y, x) * 180.0f / kPi - 90.0f;
    if (a < 0.0f) a += 360.0f;
    return static_cast<float>(static_cast<int32_t>(a) % 360);
}

void PlayerCharacter::TurnToward(float targetDegrees, float rotationValue, float dt) {
    if (state == PlayerState::FiringLaser) return;
    const float c = HeadingDegrees();
    const float t = static_cast<float>(static_cast<int32_t>(targetDegrees) % 360);
    // The step has a fixed size and does not stop at the target, so without this tolerance the
    // heading would keep swinging around it.
    if (std::fabs(c - t) < 2.0f) return;
    const float step = (40.0f / rotationValue) * dt;
    // Picks the shorter way round: from 350 to 10 the difference is 340, so it turns up through
    // 360; from 10 to 350 it turns down. Exactly 180 turns up.
    const bool up = t >= c ? (t - c <= 180.0f) : !(c - t < 180.0f);
    desc.rotation.y += up ? step : -step;
}

// The branches run in order of priority and each returns, so celebration hides death, death hides
// stun, and moving or standing is reached only when nothing else applies.
void PlayerCharacter::UpdateAnimation(float dt) {
    using namespace PlayerAction;
    RenderInstance* instance = desc.renderInstance;
    if (instance == nullptr) return;
    int32_t& clip = instance->animationIndex;
    float& time = instance->animationTime;
    const uint32_t flags = input.flags;
    auto start = [&](int32_t k) {
        // Leaves a clip that is already playing alone, so it can be requested every update without
        // restarting.
        if (clip == k) return;
        clip = k;
        time = 0.0f;
    };
    auto advance = [&]() { time += dt; };
    auto play = [&](int32_t k, float end, float held) {
        start(k);
        if (time >= end) {
            time = held;
        } else {
            advance();
        }
    };

    if (flags & Celebrate) {
        start(PlayerClip::Celebrate);
        if (time >= kCelebratePeriod) {
            time = 0.0f;
        } else {
            advance();
        }
        return;
    }
    if (flags & Dead) {
        // The clip change marks the first update of the death, so the sound is queued once.
        if (clip != PlayerClip::Death) {
            QueueSound("Death", 1.0f);
            clip = PlayerClip::Death;
            time = 0.0f;
        }
        if (time >= kDeathEnd) {
            time = kDeathHeld;
            // This branch is reached again while the character stays dead; outOfPlay keeps it from
            // being deactivated repeatedly.
            if (!outOfPlay) Deactivate();
        } else {
            advance();
        }
        return;
    }
    if (flags & Stunned) {
        play(PlayerClip::Stun, kStunEnd, kStunHeld);
        return;
    }
    if (flags & (PrimaryFire | SecondaryFire)) {
        if (clip != PlayerClip::WindUp && clip != PlayerClip::Aim && clip != PlayerClip::Shot) {
            clip = PlayerClip::WindUp;
            time = 0.0f;
            return;
        }
        const float end = clip == PlayerClip::WindUp ? kWindUpEnd : clip == PlayerClip::Aim ? kAimEnd : kShotEndWhileFiring;
        if (time <= end - kClipEndMargin) {
            advance();
        } else if (clip == PlayerClip::WindUp) {
            // The time is not reset, so Aim carries on from about 0.155 s, where WindUp stopped,
            // to its own end at 0.396.
            clip = ProjectileTypeOfRow(primaryWeapon) == ProjectileType::ChargedShot ? PlayerClip::Shot : PlayerClip::Aim;
        } else if (clip == PlayerClip::Aim) {
            time = end;
        } else {
            clip = PlayerClip::Stand;
            time = 0.0f;
        }
        return;
    }
    // The fire bits are gone but the clip is still winding up or aiming: it plays to its end and
    // then goes to Shot.
    if (clip == PlayerClip::WindUp || clip == PlayerClip::Aim) {
        const float end = clip == PlayerClip::WindUp ? kWindUpEnd : kAimEnd;
        if (time > end - kClipEndMargin) {
            clip = PlayerClip::Shot;
            time = 0.0f;
        } else {
            advance();
        }
        return;
    }
    if (flags & Block) {
        play(PlayerClip::ShieldUp, kShieldUpEnd, kShieldUpHeld);
        return;
    }
    // Block has been released, so the lowering clip plays before the character can stand or move.
    if (clip == PlayerClip::ShieldUp) {
        clip = PlayerClip::ShieldDown;
        time = 0.0f;
        return;
    }
    if (clip == PlayerClip::ShieldDown || clip == PlayerClip::Shot) {
        const float end = clip == PlayerClip::ShieldDown ? kShieldDownEnd : kShotEnd;
        if (time >= end) {
            clip = PlayerClip::Stand;
            time = 0.0f;
        } else {
            advance();
        }
        return;
    }
    // Any stick reading other than zero selects Move here, even one inside the dead zone used for
    // movement.
    start((input.leftX != 0 || input.leftY != 0 || (flags & AnyMove)) ? PlayerClip::Move : PlayerClip::Stand);
    advance();
}
