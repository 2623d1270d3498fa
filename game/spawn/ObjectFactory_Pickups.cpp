// The spawners of pick-up texts, shields, pickups and markers.
#include <cstdio>

#include "engine/graphics/assets/RenderInstance.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/PowerUps.h"
#include "game/objects/PowerUpsText.h"
#include "game/objects/Shield.h"
#include "game/objects/Shield360.h"
#include "game/spawn/SpawnRequest.h"

namespace {

constexpr glm::vec3 kZero{0.0f};
constexpr glm::vec3 kOne{1.0f};
constexpr glm::vec3 kTextScale{150.0f, 32.0f, 5.0f};
constexpr float kTextLifeSeconds = 2.0f;
constexpr float kBrightSpecularIntensity = 20.0f;
constexpr int32_t kShieldRefId = 24;
constexpr int32_t kShield360RefId = 54;
constexpr int32_t kMarkerRefIds[4] = {25, 26, 27, 29};  // blue, red, green, yellow
constexpr glm::vec3 kPickupScale{1.5f};

// Pickup refId by kind: 360-degree shield, EMP, laser upgrade; any other kind draws template 0.
int32_t PickupRefId(int32_t kind) {
    switch (kind) {
        case 0: return 39;
        case 1: return 37;
        case 2: return 38;
        default: return 0;
    }
}

// Shared by the four text spawners. refId chooses the pooled object and templateRefId the picture,
// so the two may differ: the stun-link text is picked by 56 but drawn with 59. The look, position
// and timer are written on every spawn, so a reused text starts out like a new one.
void SpawnText(const char* name, int32_t refId, int32_t templateRefId, ObjectCategory category,
               PowerUpKind kind, const glm::vec3& position) {
    const ObjectDesc desc(ObjectType::PowerUpText, refId, name, kZero, position, kTextScale);
    const SpawnRequest request{category, PoolPick::ByRefId, refId, templateRefId, FindCreator(ObjectType::PowerUpText)};
    PowerUpsText* text = static_cast<PowerUpsText*>(SpawnObject(request, &desc).object);
    if (text == nullptr) return;
    RenderInstance& look = *text->desc.renderInstance;
    look.billboard = 1;
    look.castShadow = 0;
    look.isReceiver = 0;
    look.isLightReceiver = 0;
    look.blended = 1;
    look.colour = glm::vec4(1.0f);
    // The record's position reaches only a newly created text, so it is written again here for a
    // pooled one, and before the update so that the update sees it.
    text->desc.position = position;
    // The qualified name runs the BasicObject version of Update even if PowerUpsText overrides it.
    text->BasicObject::Update();
    text->Start(kTextLifeSeconds, static_cast<int32_t>(kind));
}

}  // namespace

void SpawnEMPText(const glm::vec3& position) {
    SpawnText("EMPText", 55, 55, ObjectCategory::EmpTexts, PowerUpKind::Emp, position);
}

void SpawnStunLinkText(const glm::vec3& position) {
    // Pooled by the shield text's refId, drawn with the stun-link picture.
    SpawnText("ShieldText", 56, 59, ObjectCategory::StunLinkTexts, PowerUpKind::StunLink, position);
}

void SpawnShieldText(const glm::vec3& position) {
    SpawnText("ShieldText", 56, 56, ObjectCategory::ShieldTexts, PowerUpKind::Shield360, position);
}

void SpawnLaserText(const glm::vec3& position) {
    SpawnText("LaserText", 57, 57, ObjectCategory::LaserTexts, PowerUpKind::LaserUpgrade, position);
}

// The record places the shield at the origin; the caller gets the object back, or null when
// nothing was spawned.
BasicObject* SpawnShield() {
    const ObjectDesc desc(ObjectType::Shield, kShieldRefId, "Shield", kZero, kZero, kOne);
    const SpawnRequest request{ObjectCategory::Shields, PoolPick::ByRefId, kShieldRefId, kShieldRefId,
                         FindCreator(ObjectType::Shield)};
    const Spawned spawned = SpawnObject(request, &desc);
    if (spawned.object == nullptr) return nullptr;
    RenderInstance& look = *spawned.object->desc.renderInstance;
    // Set once, because a reused shield keeps its render instance. The values below are written on
    // every spawn, so changes made to them during an earlier use do not carry over.
    if (spawned.isNew) look.specularIntensity = kBrightSpecularIntensity;
    look.blended = 1;
    look.castShadow = 0;
    look.isReceiver = 0;
    // Alpha 0 on a blended instance: the shield starts fully transparent, while the 360-degree one
    // below starts at 0.1.
    look.colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    return spawned.object;
}

// The record's scale is zero, unlike the unit scale of SpawnShield. The owner is not part of the
// record, so it is stored after the spawn, for new and reused shields alike.
BasicObject* SpawnShield360(PlayerCharacter* owner) {
    const ObjectDesc desc(ObjectType::Shield360, kShield360RefId, "360Shield", kZero, kZero, kZero);
    const SpawnRequest request{ObjectCategory::Shields360, PoolPick::ByRefId, kShield360RefId, kShield360RefId,
                         FindCreator(ObjectType::Shield360)};
    const Spawned spawned = SpawnObject(request, &desc);
    if (spawned.object == nullptr) return nullptr;
    Shield360* shield = static_cast<Shield360*>(spawned.object);
    RenderInstance& look = *shield->desc.renderInstance;
    if (spawned.isNew) look.specularIntensity = kBrightSpecularIntensity;
    look.blended = 1;
    look.castShadow = 0;
    look.isReceiver = 0;
    look.colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.1f);
    // A pooled shield still holds the timers and flags of its last use. All of them are reset
    // here, so a field added to Shield360 that changes during its life needs its reset here too.
    shield->growTime = 0.0f;
    shield->blinkTimer = 0.0f;
    shield->owner = owner;
    shield->blinkInterval = kShield360FirstBlinkInterval;
    shield->blinking = 0;
    shield->visible = 1;
    shield->finished = 0;
    return shield;
}

PowerUps* SpawnPowerUp(const glm::vec3& position, int32_t kind) {
    // One id serves as both pool key and template: kind 1 gives 37, so only a pooled pickup with
    // refId 37 is reused, and a new one is drawn with template id 37.
    const int32_t refId = PickupRefId(kind);
    PowerUpDesc record;
    // The description says type 7 while the creator is that of type 9; nothing reads it back.
    record.desc = ObjectDesc(ObjectType::Marker, refId, "PowerUps", kZero, position, kPickupScale);
    record.kind = kind;
    const SpawnRequest request{ObjectCategory::PowerUps, PoolPick::ByRefId, refId, refId, FindCreator(ObjectType::PowerUp)};
    const Spawned spawned = SpawnObject(request, &record);
    if (spawned.object == nullptr) return nullptr;
    PowerUps* pickup = static_cast<PowerUps*>(spawned.object);
    // New does not mean that the pool was empty, as the pick is by refId. If only a pickup of
    // refId 39 is pooled and kind 1 is asked for, a new one is made with poolWasEmpty false and
    // gets intensity 14.8; with an empty pool it gets 12.8.
    if (spawned.isNew) {
        RenderInstance& look = *pickup->desc.renderInstance;
        look.isReceiver = 0;
        look.castShadow = 0;
        look.blended = 1;
        // A pickup made while others wait in the pool shines a little differently.
        look.specularIntensity = spawned.poolWasEmpty ? 12.8f : 14.8f;
        look.specularColour = spawned.poolWasEmpty ? glm::vec4(0.08f, 0.7f, 0.45f, 1.0f)
                                                   : glm::vec4(0.08f, 0.6f, 0.45f, 1.0f);
    }
    // Runs for new and reused pickups, which is how a pooled one receives its new position.
    pickup->Place(kind, position);
    return pickup;
}

BasicObject* SpawnMarker(const glm::vec3& position, const glm::vec3& rotation, int32_t playerIndex) {
    // Keeps the index inside the four entries of kMarkerRefIds; index 2, for example, gives refId
    // 27.
    if (playerIndex < 0 || playerIndex > 3) {
        std::printf("Level error: no marker for player index %d\n", playerIndex);
        std::fflush(stdout);
        return nullptr;
    }
    const int32_t refId = kMarkerRefIds[playerIndex];
    const ObjectDesc desc(ObjectType::Marker, refId, "Marker", rotation, position, kOne);
    const SpawnRequest request{ObjectCategory::Markers, PoolPick::ByRefId, refId, refId, FindCreator(ObjectType::Marker)};
    const Spawned spawned = SpawnObject(request, &desc);
    // No null test is needed here: SpawnObject sets isNew only after the creator has returned an
    // object. The return below can still be null.
    if (spawned.isNew) {
        RenderInstance& look = *spawned.object->desc.renderInstance;
        look.castShadow = 0;
        look.isReceiver = 0;
        look.specularIntensity = kBrightSpecularIntensity;
    }
    return spawned.object;
}
