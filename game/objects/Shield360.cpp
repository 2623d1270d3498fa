/*
 * Takes a shield from growing in, through following its position, to blinking out as its owner's
 * time runs low. Update does these in that order and ends by writing the resulting alpha to the
 * render instance. The finished flag makes Update and Deactivate return at once until Init clears
 * it.
 */
#include "game/objects/Shield360.h"

#include <algorithm>

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/objects/PlayerCharacter.h"

namespace {

constexpr float kGrowSeconds = 0.6f;
constexpr float kBlinkFromSeconds = 3.0f;  // owner's time left at which blinking starts
constexpr float kBlinkSpeedUp = 0.825f;    // each interval is this fraction of the one before
constexpr float kShownAlpha = 0.1f;

}  // namespace

void Shield360::Init(const ObjectDesc& description) {
    growTime = 0.0f;
    finished = 0;
    blinkTimer = 0.0f;
    blinking = 0;
    visible = 1;
    desc.Assign(description);
    sphere.centre = desc.position;
    sphere.radius = kShield360Radius;
}

void Shield360::Update() {
    if (finished) return;
    // The last growing frame can overshoot, so the ratio is capped: 0.59 s plus a 0.02 s frame
    // gives 0.61 s and scale 1.
    if (growTime <= kGrowSeconds) {
        growTime += g_DeltaTime;
        desc.scale = glm::vec3(std::min(growTime / kGrowSeconds, 1.0f));
    } else {
        growTime = kGrowSeconds;
    }
    sphere.centre = desc.position;
    body.Step(g_DeltaTime);
    BasicObject::Update();

    // A null owner counts as having no time left, so the shield blinks. Above 3 s the timer is
    // held at zero, so the first blinking frame toggles at once.
    if (owner != nullptr && owner->shield360Time > kBlinkFromSeconds) {
        blinkTimer = 0.0f;
        blinking = 0;
        visible = 1;
        blinkInterval = kShield360FirstBlinkInterval;
    } else {
        blinking = 1;
    }
    if (blinking) {
        blinkTimer -= g_DeltaTime;
        if (blinkTimer <= 0.0f) {
            blinkTimer = blinkInterval;
            visible = visible ? 0 : 1;
            // Shortened after the timer took the old value, so the waits run 0.45, 0.371, 0.306 s
            // and so on.
            blinkInterval *= kBlinkSpeedUp;
        }
    }
    desc.renderInstance->colour = glm::vec4(1.0f, 1.0f, 1.0f, visible ? kShownAlpha : 0.0f);
}

void Shield360::Deactivate() {
    if (finished) return;
    Park();
    body.Step(g_DeltaTime);
    BasicObject::Update();
    QueueForPool(ObjectCategory::Shields360);
    sphere.centre = desc.position;
    blinking = 0;
    visible = 1;
    finished = 1;
    growTime = 0.0f;
    blinkTimer = 0.0f;
}
