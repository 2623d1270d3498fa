// A character's defensive and situational behaviour: the shield's placement and fade, breaking it,
// picking up and using power-ups, the effect timers, stun, vibration, death, leaving play and the
// reset between loops.

#include "game/objects/PlayerCharacter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/mathphysics/Collision.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/app/Application.h"
#include "game/app/Settings.h"
#include "game/level/Level.h"
#include "game/level/MatchSettings.h"
#include "game/objects/EMP.h"
#include "game/objects/Ghost.h"
#include "game/objects/Laser.h"
#include "game/objects/LaserGuide.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/PowerUps.h"
#include "game/objects/PowerUpsSpawner.h"
#include "game/objects/Shield.h"
#include "game/objects/Shield360.h"
#include "game/objects/WeaponEffects.h"
#include "host/Pads.h"

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
constexpr float kShieldAlphaHeld = 0.7f;
constexpr float kShieldFadeIn = 1.5f;   // alpha per second while raised
constexpr float kShieldFadeOut = 3.0f;  // alpha per second while lowered
constexpr float kDeflectRumbleSeconds = 0.3f;
constexpr uint16_t kDeflectRumbleStrength = 45500;
constexpr uint16_t kStunRumbleStrength = 25500;
constexpr float kEffectSeconds = 10.0f;  // added by each use of a 360 shield or stun links
constexpr int32_t kMaxLaserLevel = 4;

// Power-up kinds.
constexpr int32_t kKindShield360 = 0;
constexpr int32_t kKindEmp = 1;
constexpr int32_t kKindLaserUpgrade = 2;
constexpr int32_t kKindStunLink = 3;
constexpr int32_t kPowerUpHeld = 2;  // PowerUps::state of a pickup in a player's hand

bool IsOut(const PlayerCharacter& c) { return (c.input.flags & (PlayerAction::Dead | PlayerAction::Celebrate)) != 0; }

// The floating text of a pickup's kind at (x clamped to the kind's band, y + 4, z - 5).
void SpawnPickupText(int32_t kind, const glm::vec3& at) {
    auto place = [&](float band) { return glm::vec3(std::clamp(at.x, -band, band), at.y + 4.0f, at.z - 5.0f); };
    switch (kind) {
    case kKindEmp: SpawnEMPText(place(160.0f)); break;
    case kKindShield360: SpawnShieldText(place(156.0f)); break;
    case kKindStunLink: SpawnStunLinkText(place(156.0f)); break;
    case kKindLaserUpgrade: SpawnLaserText(place(166.0f)); break;
    default: break;
    }
}

// The ghosts a power-up used by c acts through: every ghost of c but the newest (the one being
// recorded); for a replaying ghost c, the ghosts of its owner recorded before it (passed with that
// owner); c's only ghost when `recordingGhostServes`. False when there is no such source.
template <typename Action>
bool ForSourceGhosts(PlayerCharacter& c, bool recordingGhostServes, Action action) {
    // A single ghost needs its own branch: the loop at the end would visit nothing yet still
    // report true.
    const size_t count = c.ghosts.size();
    if (count == 1) {
        if (!recordingGhostServes) return false;
        action(*c.ghosts[0], nullptr);
        return true;
    }
    if (count == 0) {
        if (!IsGhostCharacter(c)) return false;
        PlayerCharacter* owner = static_cast<Ghost&>(c).owner;
        if (owner == nullptr) return false;
        for (Ghost* g : owner->ghosts) {
            // The owner's ghosts are stored oldest first, so stopping at c leaves just the earlier
            // ones. The oldest ghost finds none, and the call still returns true.
            if (g == &c) break;
            action(*g, owner);
        }
        return true;
    }
    // With three ghosts, indices 0 and 1 act and index 2, still recording, is left out. Writing i
    // + 1 < count avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < count; ++i) action(*c.ghosts[i], nullptr);
    return true;
}

void SendVibration(int32_t pad, uint16_t left) {
    // Keyboard controllers (4 and 5) are refused by the pad service; that is all that happens.
    host::SetPadVibration(pad, left, 0);
}

}  // namespace

void PlayerCharacter::PlaceShield(float dt) {
    if (shield == nullptr) return;
    const PlayerProperties& tuning = *g_PlayerProperties;
    const float heading = desc.rotation.y;
    const float theta = (heading + tuning.ShieldOffsetPlayerAngle) * kDegreesToRadians;
    const glm::vec3 offset(tuning.ShieldOffsetR * std::cos(theta), tuning.ShieldOffsetH,
                           -tuning.ShieldOffsetR * std::sin(theta));
    shield->desc.position = desc.position + offset;

    if (RenderInstance* instance = shield->desc.renderInstance) {
        instance->isReceiver = 0;
        float& alpha = instance->colour.a;
        // Block alone is not enough: in a state other than Normal or Deflecting the shield fades
        // out even with the flag set.
        const bool raising = (input.flags & PlayerAction::Block) &&
                             (state == PlayerState::Normal || state == PlayerState::Deflecting);
        if (raising) {
            // The limit is applied on the frame after it is passed, so alpha can exceed 0.7 by one
            // step. The rise from 0 takes about 0.47 s, the fall from 0.7 about 0.23 s.
            if (alpha >= kShieldAlphaHeld) {
                alpha = kShieldAlphaHeld;
            } else {
                alpha += dt * kShieldFadeIn;
            }
            blocked = 1;
        } else if (alpha > 0.0f) {
            alpha -= dt * kShieldFadeOut;
        } else {
            alpha = 0.0f;
        }
    }

    if (state == PlayerState::Deflecting) StartRumble(kDeflectRumbleSeconds, kDeflectRumbleStrength);
    shield->desc.rotation = glm::vec3(desc.rotation.x, heading + tuning.ShieldOffsetAngle, -90.0f);
}

// An active 360 shield takes the hit in place of the ordinary one, which stays whole. Otherwise
// the ordinary shield is marked broken until Respawn clears it; a missing or already broken one
// returns early, with no effect played.
void PlayerCharacter::BreakShield() {
    if (shield360Active) {
        shield360Active = 0;
        // The remaining time goes too; otherwise the next Use360Shield would add its 10 s to the
        // leftover.
        shield360Time = 0.0f;
        DropShield360();
    } else {
        if (shield == nullptr || shield->broken) return;
        shield->broken = 1;
        shield->raised = 0;
    }
    StartEffect("ShieldBroken", desc.position, 1.0f);
}

void PlayerCharacter::PickUpPowerUps() {
    if (g_Level == nullptr || (input.flags & PlayerAction::Celebrate)) return;
    cylinder.base = desc.position;
    const BoundingSphere sphere{cylinder.base, cylinder.radius};
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::PowerUps)) {
        PowerUps* p = static_cast<PowerUps*>(object);
        // Only the size comes from pickupBox; the centre is the pickup's current position, so the
        // test follows its rise and bobbing.
        const BoundingBox box = BoundingBox::FromCenterSize(p->desc.position, p->pickupBox.size);
        if (!SphereIntersectsBox(sphere, box)) continue;

        if (g_PowerUpManager != nullptr) g_PowerUpManager->delay = NextPowerUpDelay();
        if (heldPowerUp == nullptr || heldPowerUp->state == kPowerUpHeld) {
            if (heldPowerUp != nullptr) heldPowerUp->Deactivate();
            heldPowerUp = p;
            p->state = kPowerUpHeld;
            p->holder = this;
        }
        // ApplyPowerUpFlag has no case for the laser upgrade, so its flag is set here. Either way
        // the flag only requests the use; the matching Use method applies the effect.
        if (heldPowerUp->kind == kKindLaserUpgrade) {
            input.flags |= PlayerAction::UseLaserUpgrade;
        } else {
            ApplyPowerUpFlag();
        }

        // The text and effect stand where the pickup was, not where it is parked.
        const glm::vec3 where = p->desc.position;
        if (p->spawner != nullptr) p->spawner->occupied = 0;
        p->Park();
        p->RebuildWorldMatrix();
        SpawnPickupText(p->kind, where);
        QueueSound("PowerUp", 1.0f);
        if (g_PowerUpManager != nullptr) g_PowerUpManager->count = 0;
        StartEffect("ItemPick", desc.position, 0.5f);
    }
}

void PlayerCharacter::ApplyPowerUpFlag() {
    if (heldPowerUp == nullptr) return;
    switch (heldPowerUp->kind) {
    case kKindShield360: input.flags |= PlayerAction::UseShield360; break;
    case kKindEmp: input.flags |= PlayerAction::UseEmp; break;
    case kKindStunLink: input.flags |= PlayerAction::UseStunLink; break;
    default: break;
    }
}

void PlayerCharacter::ReleaseHeldPowerUp() {
    // A ghost replaying a recorded use holds nothing.
    if (heldPowerUp == nullptr) return;
    heldPowerUp->Deactivate();
    heldPowerUp = nullptr;
}

// Uses stack in time, not in objects: a second use 4 s into the first leaves 10 - 4 + 10 = 16 s on
// the same Shield360.
void PlayerCharacter::Use360Shield() {
    shield360Active = 1;
    shield360Time += kEffectSeconds;
    if (shield360 == nullptr) shield360 = static_cast<Shield360*>(SpawnShield360(this));
    ReleaseHeldPowerUp();
}

// At level 4 the pickup is still spent, without effect. Three uses take a character from level 1,
// where Kill leaves it, to the maximum.
void PlayerCharacter::UseLaserUpgrade() {
    if (laserLevel < kMaxLaserLevel) ++laserLevel;
    ReleaseHeldPowerUp();
}

// Runs EmitEMP on each source ghost and returns whether there was a source, not whether an EMP
// appeared. Unlike Use360Shield, it leaves the held pickup alone.
bool PlayerCharacter::UseEMP(PlayerCharacter* c) {
    // The only ghost is the one being recorded: it emits only on the tutorial level.
    return ForSourceGhosts(*c, g_SelectedLevel == 0, [c](Ghost& g, PlayerCharacter* ghostsOwner) {
        g.EmitEMP(c, ghostsOwner);
    });
}

void PlayerCharacter::EmitEMP(PlayerCharacter* user, PlayerCharacter* ownerPlayer) {
    if (IsOut(*this) || !IsGhostCharacter(*this)) return;
    Ghost* self = static_cast<Ghost*>(this);
    if (self->emp == nullptr) {
        self->emp = static_cast<EMP*>(SpawnEMP(desc.position, loopNumber, user, ownerPlayer, self));
    } else {
        self->emp->timer = 0.0f;
    }
}

void PlayerCharacter::UseStunLink() {
    if (!LinkGhosts(this)) {
        input.flags &= ~PlayerAction::UseStunLink;
        return;
    }
    ReleaseHeldPowerUp();
    stunLinkActive = 1;
    stunLinkTime += kEffectSeconds;
    // One use per pickup, but the flag stays until the frame is recorded (see Update), so the
    // ghost of this loop links at the same moment.
    stunLinkUsed = 1;
}

// Returns true once there is a source, even if no ghost was linked because each was dead or
// celebrating. A lone ghost is refused. A null ghostsOwner means the ghosts are c's own.
bool PlayerCharacter::LinkGhosts(PlayerCharacter* c) {
    return ForSourceGhosts(*c, false, [c](Ghost& g, PlayerCharacter* ghostsOwner) {
        if (IsOut(g)) return;
        SpawnStunLink(c, c, &g, ghostsOwner != nullptr ? ghostsOwner : c);
        std::printf("Created a link\n");
    });
}

void PlayerCharacter::UpdateEffectTimers(float dt) {
    if (shield360Active) {
        shield360Time -= dt;
        if (shield360Time <= 0.0f) {
            shield360Time = 0.0f;
            shield360Active = 0;
        }
    }
    if (stunLinkActive) {
        stunLinkTime -= dt;
        if (stunLinkTime <= 0.0f) {
            stunLinkTime = 0.0f;
            stunLinkActive = 0;
        }
    }
    // Placed after the countdown so that the Shield360 goes on the very frame its time runs out.
    // For stun links just the flag and time are reset here.
    if (shield360 != nullptr && !shield360Active) DropShield360();
}

void PlayerCharacter::DropShield360() {
    if (shield360 == nullptr) return;
    shield360->Deactivate();
    shield360 = nullptr;
}

// The new duration replaces what was left instead of adding to it, and vertical velocity is kept.
// A rumble already running, such as a deflection's 0.3 s, is not replaced by the stun's.
void PlayerCharacter::Stun(float seconds) {
    stunTime = seconds;
    body.velocity.x = 0.0f;
    body.velocity.z = 0.0f;
    stunned = 1;
    StartRumble(seconds, kStunRumbleStrength);
    CancelBeams();
}

// Requires a live laser; CancelBeams checks for null first.
void PlayerCharacter::EndLaser() {
    // The laser's Deactivate may clear this link itself.
    Laser* live = laser;
    live->Deactivate();
    live->body.Step(g_DeltaTime);
    // The qualified name calls the base version directly and skips the laser's own Update.
    live->BasicObject::Update();
    laser = nullptr;
    laserTime = 0.0f;
    guideTime = 0.0f;
}

void PlayerCharacter::CancelBeams() {
    if (laser != nullptr) EndLaser();
    if (laserGuide != nullptr) {
        LaserGuide* live = laserGuide;
        live->Deactivate();
        guideTime = 0.0f;
        laserGuide = nullptr;
    }
}

void PlayerCharacter::Kill() {
    input.flags |= PlayerAction::Dead;
    laserLevel = 1;
}

void PlayerCharacter::Deactivate() {
    // A ghost shows its exit once; later calls (end of recording, loop end, dropped) find it parked.
    if (IsGhostCharacter(*this) && !outOfPlay) {
        StartEffect("OstraDie", desc.position, 0.5f);
    }
    Park();
    CancelBeams();
    outOfPlay = 1;
    body.velocity = glm::vec3(0.0f);
    StepAndUpdate(g_DeltaTime);
}

// An index outside 0 to 3 leaves the caller's value unchanged, so both should be set beforehand.
// Clearing lastAttacker makes each hit count once.
void PlayerCharacter::TakeLastHit(int32_t& victimIndex, int32_t& killerIndex) {
    if (lastAttacker == nullptr) return;
    if (playerIndex >= 0 && playerIndex <= 3) victimIndex = playerIndex;
    if (lastAttacker->playerIndex >= 0 && lastAttacker->playerIndex <= 3) killerIndex = lastAttacker->playerIndex;
    lastAttacker = nullptr;
}

void PlayerCharacter::StartRumble(float seconds, uint16_t strength) {
    if (rumbling) return;
    rumbleTime = seconds;
    rumbleStrength = strength;
    rumbling = 1;
}

void PlayerCharacter::UpdateRumble() {
    const int32_t pad = Controller();
    if (rumbleOff) {
        SendVibration(pad, 0);
        return;
    }
    if (!rumbling) return;
    // The test precedes the subtraction, so the motor runs until the time is below zero: 0.3 s
    // with 0.2 s frames goes to 0.1, then -0.1, and the third call stops it.
    if (rumbleTime >= 0.0f) {
        rumbleTime -= g_DeltaTime;
        SendVibration(pad, rumbleStrength);
    } else {
        rumbleTime = 0.0f;
        rumbleStrength = 0;
        rumbling = 0;
        SendVibration(pad, 0);
    }
}

void PlayerCharacter::Respawn() {
    rumbleOff = 0;
    state = PlayerState::Normal;
    stunTime = 0.0f;
    stunned = 0;
    laser = nullptr;
    laserGuide = nullptr;
    laserTime = 0.0f;
    guideTime = 0.0f;
    desc.position = loopStartPosition;
    body.velocity = loopStartVelocity;
    desc.rotation = loopStartRotation;
    input.flags = 0;
    // A shot pressed before a death must not wind up and aim by itself in the next loop.
    primaryLatch = 0;
    secondaryLatch = 0;
    health = g_PlayerProperties->DefaultLife;
    outOfPlay = 0;
    rumbling = 0;
    ResetMeter();
    if (shield != nullptr) {
        shield->raised = 0;
        shield->broken = 0;
    }
    DropShield360();
    if (heldPowerUp != nullptr && heldPowerUp->state != kPowerUpHeld) heldPowerUp = nullptr;
    shield360Active = 0;
    shield360Time = 0.0f;
    stunLinkActive = 0;
    stunLinkTime = 0.0f;
    SendVibration(Controller(), 0);
}

void PlayerCharacter::SetDisabled(uint8_t flag) {
    disabled = flag;
    ResetMeter();
}

void PlayerCharacter::ResetMeter() {
    primaryRate = MeterRateOfRow(primaryWeapon);
    secondaryRate = MeterRateOfRow(secondaryWeapon);
    meter = 100.0f;
}
