/*
 * Exercises RigidBody::Step, first with a table of flags, pushed states and start velocities, then
 * with a lower friction coefficient and a step of zero time. The body moves its position through a
 * pointer, so each test owns the glm::vec3 and reads the result there. Step applies friction to
 * the velocity before it moves the position, and it clears the pushed flag.
 */
#include "engine/mathphysics/RigidBody.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTolerance = 1e-4f;

struct StepCase {
    const char* name;
    uint32_t flags;
    bool pushed;
    glm::vec3 velocity;
    glm::vec3 velocityAfter;
};

// Friction 30 decelerates x and z by 147.15 units/s^2: 14.715 units/s over a 0.1 s step.
TEST(RigidBody, StepAppliesFrictionThenIntegrates) {
    // In the table -20 + 14.715 leaves -5.285, while 10 is less than 14.715 and so ends at 0.
    // Friction is not set on the body, so these numbers rest on its default being 30.
    const StepCase cases[] = {
        {"slow and not pushed: stops dead", 0x11, false, {0.005f, 0, 0}, {0, 0, 0}},
        {"slow and pushed: keeps its velocity", 0x11, true, {0.005f, 0, -0.005f}, {0.005f, 0, -0.005f}},
        {"exactly the rest speed: stops", 0x11, false, {0, 0, -0.01f}, {0, 0, 0}},
        {"10 falls to 0 and does not reverse", 0x11, false, {10, 0, 0}, {0, 0, 0}},
        {"-20 becomes -5.285", 0x11, false, {-20, 0, 0}, {-5.285f, 0, 0}},
        {"z is damped like x", 0x11, false, {0, 0, 20}, {0, 0, 5.285f}},
        {"pushed bodies still feel friction above the rest speed", 0x11, true, {20, 0, -10}, {5.285f, 0, 0}},
        {"y is never damped", 0x11, false, {0, -7, 0}, {0, -7, 0}},
        {"without bit 0x10 the velocity is kept exactly", 0x01, false, {10, 7, -0.005f}, {10, 7, -0.005f}},
        {"no flags at all", 0x00, true, {-20, 0, 3}, {-20, 0, 3}},
    };
    for (const StepCase& c : cases) {
        const glm::vec3 start(1.0f, 2.0f, 3.0f);
        glm::vec3 position = start;
        RigidBody body;
        body.flags = c.flags;
        body.velocity = c.velocity;
        body.position = &position;
        body.pushed = c.pushed ? 1 : 0;

        body.Step(0.1f);

        EXPECT_NEAR(c.velocityAfter.x, body.velocity.x, kTolerance) << c.name;
        EXPECT_NEAR(c.velocityAfter.y, body.velocity.y, kTolerance) << c.name;
        EXPECT_NEAR(c.velocityAfter.z, body.velocity.z, kTolerance) << c.name;
        // The position moves by the velocity after friction.
        const glm::vec3 expected = start + c.velocityAfter * 0.1f;
        EXPECT_NEAR(expected.x, position.x, kTolerance) << c.name;
        EXPECT_NEAR(expected.y, position.y, kTolerance) << c.name;
        EXPECT_NEAR(expected.z, position.z, kTolerance) << c.name;
        EXPECT_EQ(0, body.pushed) << c.name << ": pushed cleared by every step";
    }
}

TEST(RigidBody, DecelerationFollowsTheFrictionCoefficient) {
    glm::vec3 position(0.0f);
    RigidBody body;
    // Flags stay at their default, which must include bit 0x10 for the body to slow down. The step
    // takes 49.05 * 0.1 = 4.905 off 10, leaving 5.095, and the position then moves by 0.5095.
    body.friction = 10.0f; // 49.05 units/s^2
    body.velocity = {10.0f, 0.0f, 0.0f};
    body.position = &position;
    body.Step(0.1f);
    EXPECT_NEAR(5.095f, body.velocity.x, kTolerance);
    // A step of no time changes nothing but the pushed flag.
    body.pushed = 1;
    body.Step(0.0f);
    EXPECT_NEAR(5.095f, body.velocity.x, kTolerance);
    EXPECT_NEAR(0.5095f, position.x, kTolerance);
    EXPECT_EQ(0, body.pushed);
}

} // namespace
