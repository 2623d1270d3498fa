#include "engine/mathphysics/RigidBody.h"

#include <cassert>
#include <cmath>

namespace {

constexpr float kGravity = 9.81f;
// Below this speed an axis that nothing drives comes to rest at once.
constexpr float kRestSpeed = 0.01f;

// One axis of ground friction: slows towards 0 by decel * dt and stops there rather than reversing.
float ApplyFriction(float v, float decel, float dt, bool pushed) {
    if (std::fabs(v) <= kRestSpeed) return pushed ? v : 0.0f;
    if (v < 0.0f) {
        v += decel * dt;
        return v > 0.0f ? 0.0f : v;
    }
    v -= decel * dt;
    return v < 0.0f ? 0.0f : v;
}

} // namespace

void RigidBody::Step(float dt) {
    assert(position != nullptr && "RigidBody::Step: body not linked to its owner's position");
    if (flags & kRigidBodyGroundFriction) {
        const float decel = friction * kGravity * 0.5f;
        velocity.x = ApplyFriction(velocity.x, decel, dt, pushed != 0);
        velocity.z = ApplyFriction(velocity.z, decel, dt, pushed != 0);
    }
    *position += velocity * dt;
    pushed = 0;
}
