#pragma once
// The tiny body every moving game object embeds: integrates its velocity into the owner's position,
// with ground friction on x and z.

#include <glm/vec3.hpp>

#include <cstdint>

// Flag bit: apply ground friction to the x and z velocity.
constexpr uint32_t kRigidBodyGroundFriction = 0x10;
// The flags the game gives every body (bit 0x01 is read by nothing).
constexpr uint32_t kRigidBodyDefaultFlags = 0x11;

struct RigidBody {
    float friction = 30.0f;                  // ground friction coefficient
    glm::vec3 velocity{0.0f};                // units per second
    uint32_t flags = kRigidBodyDefaultFlags; // kRigidBodyGroundFriction and unused bits
    glm::vec3* position = nullptr;           // the owner's position, moved by Step; set by the owner
    uint8_t pushed = 0;                      // set by whoever drives the body this frame; cleared by Step

    // Advances the body by dt seconds: friction (decelerating to rest, never reversing; small speeds snap to 0
    // unless pushed), then position += velocity * dt, then pushed is cleared.
    void Step(float dt);
};
