/*
 * Moves and fades a floating text, then removes it. Start gives the lifetime and kind, Update
 * counts the life down, and the kind decides which pool Deactivate queues the text for.
 */
#include "game/objects/PowerUpsText.h"

#include <cstdio>
#include <optional>

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/mathphysics/FrameTime.h"

namespace {

constexpr float kRiseSpeed = 12.5f;
constexpr float kBrightWhite = 11.0f;  // over-bright so that bloom makes it glow

std::optional<ObjectCategory> CategoryOfText(int32_t kind) {
    switch (kind) {
        case 0: return ObjectCategory::ShieldTexts;
        case 1: return ObjectCategory::EmpTexts;
        case 2: return ObjectCategory::LaserTexts;
        case 3: return ObjectCategory::StunLinkTexts;
        default: return std::nullopt;
    }
}

}  // namespace

void PowerUpsText::Init(const ObjectDesc& description) {
    desc.Assign(description);
    removed = 0;
}

void PowerUpsText::Start(float lifeSeconds, int32_t kind) {
    life = lifeSeconds;
    textKind = kind;
    removed = 0;
}

void PowerUpsText::Update() {
    if (life > 0.0f) {
        life -= g_DeltaTime;
        // Alpha is half the remaining seconds: 2 s left gives 1, 1 s gives 0.5.
        desc.renderInstance->colour = glm::vec4(kBrightWhite, kBrightWhite, kBrightWhite, life * 0.5f);
        desc.position.y += kRiseSpeed * g_DeltaTime;
    } else {
        Deactivate();
    }
    BasicObject::Update();
}

void PowerUpsText::Deactivate() {
    // Guards against queueing twice; Init or Start clears the mark for the next use.
    if (removed) return;
    removed = 1;
    const std::optional<ObjectCategory> category = CategoryOfText(textKind);
    // An unknown kind is only reported; the text is still parked.
    if (category) {
        QueueForPool(*category);
    } else {
        std::printf("Corwen: Error in freeing power text\n");
        std::fflush(stdout);
    }
    Park();
    BasicObject::Update();
}
