// The spawners of the weapons (charged shot, laser, laser guide) and of the EMP pulse and stun link.
#include "game/objects/ObjectFactory.h"

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/graphics/assets/UvMatrix.h"
#include "game/objects/EMP.h"
#include "game/objects/Laser.h"
#include "game/objects/LaserGuide.h"
#include "game/objects/PlayerCharacter.h"
#include "game/objects/Projectile.h"
#include "game/objects/StunLink.h"
#include "game/objects/WeaponEffects.h"
#include "game/spawn/SpawnRequest.h"

namespace {

constexpr int32_t kShotRefId = 36;
// Shared by the laser and the laser guide. They do not mix, since each has its own category and so
// its own pool.
constexpr int32_t kBeamRefId = 8;
// Shared by the EMP pulse and the stun link, which are likewise kept apart by category.
constexpr int32_t kPulseRefId = 53;

// Render-instance values of a new pulse or link: a translucent model outside the shadow passes.
void SetUpPulseInstance(RenderInstance& instance) {
    instance.isReceiver = 0;
    instance.castShadow = 0;
    instance.blended = 1;
    instance.colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.55f);
}

// Render-instance values of a new charged shot: a billboard on the first cell of its sprite sheet.
void SetUpShotInstance(RenderInstance& instance) {
    instance.billboard = 1;
    SpriteSheetUv(instance.uvMatrix);
    instance.isReceiver = 0;
    instance.castShadow = 0;
    instance.blended = 1;
    instance.colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    instance.specularIntensity = 20.0f;
    instance.specularPower = 0.0f;
    instance.roughness = 0.0f;
}

// Spawns a weapon of `kind`; a pooled one takes its new owner, position and rotation.
template <typename Weapon>
Weapon* TakeWeapon(PlayerCharacter* owner, ProjectileType kind, ObjectCategory category, const ProjectileDesc& record,
                   bool& isNew) {
    const int32_t refId = record.desc.refId;
    // The creator is looked up by projectile kind, so the ObjectType in the record plays no part
    // in choosing the class.
    const SpawnRequest request{category, PoolPick::Front, refId, refId, FindCreator(kind)};
    const Spawned spawned = SpawnObject(request, &record);
    // Written before the null test, so the caller's flag is set even when nothing was spawned.
    isNew = spawned.isNew;
    if (!spawned.object) return nullptr;
    // The cast is unchecked: Weapon, kind and category must all name the same class, or the pooled
    // object would be used as the wrong type.
    Weapon* weapon = static_cast<Weapon*>(spawned.object);
    if (!spawned.isNew) {
        weapon->owner = owner;
        weapon->desc.position = record.desc.position;
        weapon->desc.rotation = record.desc.rotation;
    }
    return weapon;
}

// The render instance is set up once, for a new shot. The player index, team and state flags are
// written each time, since a pooled shot carries those of its last use.
void SpawnShot(PlayerCharacter* owner, const ProjectileDesc& record, int32_t playerIndex, uint8_t team) {
    bool isNew = false;
    Projectile* shot =
        TakeWeapon<Projectile>(owner, ProjectileType::ChargedShot, ObjectCategory::Projectiles, record, isNew);
    if (!shot) return;
    if (isNew && shot->desc.renderInstance) SetUpShotInstance(*shot->desc.renderInstance);
    shot->playerIndex = playerIndex;
    shot->team = team;
    shot->parked = 0;
    shot->StartCharge(owner);
    shot->launched = 0;
}

void SpawnBeam(PlayerCharacter* owner, const ProjectileDesc& record, int32_t playerIndex, uint8_t team) {
    // A live beam would be orphaned by the new link: end it first.
    if (owner->laser) owner->laser->Deactivate();
    bool isNew = false;
    Laser* laser = TakeWeapon<Laser>(owner, ProjectileType::Laser, ObjectCategory::Lasers, record, isNew);
    if (!laser) return;
    // Runs for reused beams as well as new ones, with the player index of this spawn.
    laser->CreateBeamEffects(playerIndex);
    laser->team = team;
    laser->parked = 0;
    // Linked last, after the spawn has succeeded. The next SpawnBeam for this owner finds the beam
    // through this pointer and deactivates it.
    owner->laser = laser;
}

void SpawnGuide(PlayerCharacter* owner, const ProjectileDesc& record, int32_t playerIndex, uint8_t team) {
    // Same rule as for the beam: the owner points to one guide at a time, so the current one is
    // ended before it is replaced.
    if (owner->laserGuide) owner->laserGuide->Deactivate();
    bool isNew = false;
    LaserGuide* guide =
        TakeWeapon<LaserGuide>(owner, ProjectileType::LaserGuide, ObjectCategory::LaserGuides, record, isNew);
    if (!guide) return;
    guide->playerIndex = playerIndex;
    guide->team = team;
    guide->finished = 0;
    // Started at the guide's own position, which TakeWeapon has already updated if the guide came
    // from the pool.
    guide->chargeEffect = StartEffect("LaserCharge", guide->desc.position, 0.0f);
    owner->laserGuide = guide;
}

}  // namespace

// Fills the part of the record common to the three kinds, then each case adds its description and
// calls its own spawner. The record is a local variable, passed by reference and used during the
// call. A kind without a case spawns nothing.
void SpawnProjectile(PlayerCharacter* owner, ProjectileType kind, const glm::vec3& position, const glm::vec3& rotation,
                     int32_t playerIndex, uint8_t team) {
    if (!owner) return;
    ProjectileDesc record;
    record.flag = 1;
    record.playerIndex = playerIndex;
    record.owner = owner;
    switch (kind) {
    case ProjectileType::ChargedShot:
        record.desc = ObjectDesc(ObjectType::Object, kShotRefId, "Projectile", rotation, position, glm::vec3(0.0f));
        SpawnShot(owner, record, playerIndex, team);
        break;
    case ProjectileType::Laser:
        record.desc = ObjectDesc(static_cast<ObjectType>(1), kBeamRefId, "Laser", rotation, position, glm::vec3(0.0f));
        SpawnBeam(owner, record, playerIndex, team);
        break;
    case ProjectileType::LaserGuide:
        record.desc =
            ObjectDesc(static_cast<ObjectType>(2), kBeamRefId, "LaserGuide", rotation, position, glm::vec3(0.0f));
        SpawnGuide(owner, record, playerIndex, team);
        break;
    }
}

// The five arguments travel twice: in the record for the creator, and again through Start, which
// runs for new and reused pulses. A new parameter has to be added on both routes to reach a pooled
// pulse. The user and the owner player fill sparedA and sparedB, and the ghost fills carrier.
BasicObject* SpawnEMP(const glm::vec3& position, uint8_t team, PlayerCharacter* user, PlayerCharacter* ownerPlayer,
                      PlayerCharacter* emittingGhost) {
    EmpDesc record;
    record.desc = ObjectDesc(ObjectType::Emp, kPulseRefId, "EMP", glm::vec3(0.0f), position, glm::vec3(10.0f));
    record.team = team;
    record.sparedA = user;
    record.sparedB = ownerPlayer;
    record.carrier = emittingGhost;
    const SpawnRequest request{ObjectCategory::Emps, PoolPick::Front, kPulseRefId, kPulseRefId, FindCreator(ObjectType::Emp)};
    const Spawned spawned = SpawnObject(request, &record);
    if (!spawned.object) return nullptr;
    EMP* pulse = static_cast<EMP*>(spawned.object);
    if (spawned.isNew && pulse->desc.renderInstance) SetUpPulseInstance(*pulse->desc.renderInstance);
    pulse->Start(position, team, user, ownerPlayer, emittingGhost);
    return pulse;
}

void SpawnStunLink(PlayerCharacter* owner, PlayerCharacter* endA, PlayerCharacter* endB, PlayerCharacter* spared) {
    // The owner's position is read for the record below, so a null owner must leave first. The two
    // ends and the spared player are passed on without a check.
    if (!owner) return;
    StunLinkDesc record;
    record.desc =
        ObjectDesc(ObjectType::StunLink, kPulseRefId, "Stunlink", glm::vec3(0.0f), owner->desc.position, glm::vec3(10.0f));
    record.owner = owner;
    record.endA = endA;
    record.endB = endB;
    record.spared = spared;
    const SpawnRequest request{ObjectCategory::StunLinks, PoolPick::Front, kPulseRefId, kPulseRefId,
                         FindCreator(ObjectType::StunLink)};
    const Spawned spawned = SpawnObject(request, &record);
    if (!spawned.object) return;
    StunLink* link = static_cast<StunLink*>(spawned.object);
    // A new link was made from the record, which already holds the owner, ends and spared player,
    // so only its look is set. A pooled one never saw the record and takes them field by field
    // below.
    if (spawned.isNew) {
        if (link->desc.renderInstance) SetUpPulseInstance(*link->desc.renderInstance);
        return;
    }
    link->owner = owner;
    link->endA = endA;
    link->endB = endB;
    link->spared = spared;
    // Clears the flag left from the link's previous use.
    link->destroyed = 0;
}
