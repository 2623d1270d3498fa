/*
 * Runs a pickup from its appearance to its return to the pool. Init or Place sets it on the ground
 * at scale zero, Update grows and lifts it and then hands over to Bob, and Deactivate parks it and
 * queues it for reuse. In other states Update runs just the base step, so a held pickup stays put.
 */
#include "game/objects/PowerUps.h"

#include <cmath>

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/mathphysics/FrameTime.h"

namespace {

constexpr float kGrowSeconds = 1.0f;
constexpr float kGrownScale = 1.5f;     // whatever the target scale was
constexpr float kBobHeight = 4.0f;
constexpr float kTwoPi = 2.0f * 3.1415927f;

}  // namespace

void PowerUps::Init(const PowerUpDesc& record) {
    desc.Assign(record.desc);
    // Saved before the scale is zeroed; a later Place relies on it.
    targetScale = desc.scale;
    desc.scale = glm::vec3(0.0f);
    kind = record.kind;
    state = kPowerUpGrowing;
    if (kind == static_cast<int32_t>(PowerUpKind::Emp)) spare = 0.0f;
    pickupBox = BoundingBox::FromCenterSize(desc.position, kPickupBoxSize);
    basePosition = desc.position;
    spawner = nullptr;
    desc.position.y = 0.0f;
    bobPhase = 0.0f;
    growTime = 0.0f;
}

void PowerUps::Place(int32_t newKind, const glm::vec3& position) {
    kind = newKind;
    desc.position = position;
    state = kPowerUpGrowing;
    pickupBox.SetCenter(position);
    basePosition = position;
    desc.position.y = 0.0f;
    bobPhase = 0.0f;
    desc.scale = glm::vec3(0.0f);
    BasicObject::Update();
    growTime = 0.0f;
    spawner = nullptr;
}

void PowerUps::Update() {
    if (state == kPowerUpGrowing) {
        if (growTime >= kGrowSeconds) {
            state = kPowerUpBobbing;
            desc.renderInstance->colour = glm::vec4(1.0f);
            desc.scale = glm::vec3(kGrownScale);
        } else {
            growTime += g_DeltaTime;
            const float t2 = growTime * growTime;
            // At 0.5 s the scale is 0.0625 of the target while alpha is already 0.5.
            desc.scale = targetScale * (t2 * t2);
            desc.renderInstance->colour = glm::vec4(1.0f, 1.0f, 1.0f, growTime);
            // Adds up to about the base height over the second; Bob then sets the height exactly.
            desc.position.y += basePosition.y * g_DeltaTime;
        }
    } else if (state == kPowerUpBobbing) {
        Bob();
    }
    BasicObject::Update();
}

void PowerUps::Bob() {
    bobPhase += g_DeltaTime;
    if (bobPhase > kTwoPi) bobPhase -= kTwoPi;
    desc.position.y = basePosition.y + kBobHeight * std::sin(bobPhase);
}

void PowerUps::Deactivate() {
    // Keeps a pickup from being queued twice.
    if (state == kPowerUpRemoved) return;
    Park();
    if (desc.renderInstance != nullptr) RebuildWorldMatrix();
    state = kPowerUpRemoved;
    QueueForPool(ObjectCategory::PowerUps);
}
