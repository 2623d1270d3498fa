/*
 * Checks skeletal animation from single key tracks up to the joint palette. Small clips and
 * skeletons are built by hand and given to ComputeBoneTransforms, which turns seconds into ticks,
 * samples each node and combines joints with their parents; the interpolation functions are also
 * called directly. The last tests cover QuatSlerp, which switches between a linear and a spherical
 * blend at a threshold, and the sine table whose entry 439 is that threshold.
 */
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/graphics/assets/Animation.h"
#include "engine/graphics/assets/Interpolation.h"
#include "engine/graphics/assets/SineTable.h"
#include "engine/graphics/assets/Skeleton.h"

namespace {

// A track of `count` keys sampled 30 per tick, key k at tick k/30 holding (k, 0, 0).
KeyTrack<glm::vec3> SampledTrack(int count) {
    KeyTrack<glm::vec3> track;
    for (int k = 0; k < count; ++k) {
        track.times.push_back(k / 30.0);
        track.values.push_back({float(k), 0.0f, 0.0f});
    }
    return track;
}

// One key per track makes a node constant, here the identity. Tests then replace only the values
// they care about, and the single key time still matches.
AnimationNode StillNode() {
    AnimationNode node;
    node.rotation.times = {0.0};
    node.rotation.values = {glm::quat(1, 0, 0, 0)};
    node.scaling.times = {0.0};
    node.scaling.values = {glm::vec3(1.0f)};
    node.position.times = {0.0};
    node.position.values = {glm::vec3(0.0f)};
    return node;
}

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

TEST(Animation, ClipTimePicksKeyByTicks) {
    // 25 ticks per second, 30 ticks long: 2 s is tick fmod(50, 30) = 20, key 600.
    Animation clip;
    clip.ticksPerSecond = 25.0f;
    clip.duration = 30.0;
    clip.nodes = {StillNode()};
    // 901 keys reach from tick 0 to tick 900 / 30 = 30, the full length of the clip.
    clip.nodes[0].position = SampledTrack(901);
    Skeleton skeleton;
    skeleton.joints.resize(1);
    std::vector<glm::mat4> palette(1);

    Animation::ComputeBoneTransforms(clip, skeleton, palette, 2.0f);
    EXPECT_FLOAT_EQ(palette[0][3].x, 600.0f);
    EXPECT_FLOAT_EQ(InterpolatePosition(clip.nodes[0], 20.0f).x, 600.0f);
}

TEST(Animation, KeysAreChosenByStoredTimesAndClamped) {
    AnimationNode node;
    node.position.times = {5.0, 10.0, 20.0};
    node.position.values = {{0, 0, 0}, {10, 0, 0}, {30, 0, 0}};
    struct Case {
        float tick;
        float x;
    } cases[] = {{0.0f, 0.0f}, {5.0f, 0.0f}, {7.5f, 5.0f}, {15.0f, 20.0f}, {20.0f, 30.0f}, {1e6f, 30.0f}};
    // Tick 7.5 is halfway from 5 to 10 and gives 5; tick 15 is halfway from 10 to 20 and gives 10
    // + 0.5 * 20 = 20. Ticks before the first key or after the last give that key's value.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(InterpolatePosition(node, c.tick).x, c.x) << "tick " << c.tick;

    node.position.times = {0.0, 0.0, 0.0};  // equal times: no blend, no division by zero
    EXPECT_FLOAT_EQ(InterpolatePosition(node, 0.0f).x, 30.0f);
}

TEST(Animation, OneKeyTrackIsConstant) {
    AnimationNode node = StillNode();
    node.scaling.values = {{2, 3, 4}};
    node.position.times = {7.0};
    node.position.values = {{1, 2, 3}};
    // The ticks lie before, near and far beyond the only key, and none may change the result.
    for (float tick : {0.0f, 7.3f, 1e6f, -5.0f}) {
        EXPECT_EQ(InterpolatePosition(node, tick), glm::vec3(1, 2, 3));
        EXPECT_EQ(InterpolateScaling(node, tick), glm::vec3(2, 3, 4));
    }
}

TEST(Animation, JointWithoutScalingKeysKeepsBindPose) {
    Skeleton skeleton;
    skeleton.joints.resize(1);
    skeleton.joints[0].localTransform = glm::translate(glm::mat4(1.0f), glm::vec3(4, 5, 6));
    Animation clip;
    clip.ticksPerSecond = 30.0f;
    clip.duration = 10.0;
    clip.nodes = {StillNode()};
    clip.nodes[0].position.values = {{100, 0, 0}};
    // A single empty track makes the whole node fall back to the bind pose, so the position of 100
    // set above must not appear in the palette.
    clip.nodes[0].scaling = {};
    std::vector<glm::mat4> palette(1);

    Animation::ComputeBoneTransforms(clip, skeleton, palette, 0.1f);
    EXPECT_EQ(palette[0], skeleton.joints[0].localTransform);
}

TEST(Animation, TwoJointChainPalette) {
    // Root local translation (0, 1, 0); child identity local and offset; nodes without keys.
    Skeleton skeleton;
    skeleton.joints.resize(2);
    skeleton.joints[0].localTransform = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));
    skeleton.joints[1].parent = 0;
    const glm::mat4 expected = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));

    Animation clip;
    clip.ticksPerSecond = 25.0f;
    clip.duration = 30.0;
    clip.nodes.resize(2);
    std::vector<glm::mat4> palette(2);
    Animation::ComputeBoneTransforms(clip, skeleton, palette, 1.0f);
    EXPECT_EQ(palette[1], expected);

    // The same with no clip at all (a missing .anim beside the skeleton): the bind pose.
    Animation missing;
    // Zeroed first, so that the matrices of the previous call cannot pass for a new result.
    palette.assign(2, glm::mat4(0.0f));
    Animation::ComputeBoneTransforms(missing, skeleton, palette, 1.0f);
    EXPECT_EQ(palette[1], expected);
}

TEST(Animation, AnimatedLocalIsTranslationRotationScale) {
    Skeleton skeleton;
    skeleton.joints.resize(2);
    skeleton.joints[1].parent = 0;
    skeleton.joints[1].offset = glm::translate(glm::mat4(1.0f), glm::vec3(0, -2, 0));
    Animation clip;
    clip.ticksPerSecond = 1.0f;
    clip.duration = 1.0;
    clip.nodes = {StillNode(), StillNode()};
    clip.nodes[0].rotation.values = {AboutY(90.0f)};
    clip.nodes[0].scaling.values = {{2, 2, 2}};
    clip.nodes[0].position.values = {{0, 0, 5}};
    clip.nodes[1].position.values = {{1, 0, 0}};
    std::vector<glm::mat4> palette(2);
    Animation::ComputeBoneTransforms(clip, skeleton, palette, 0.0f);

    // Child joint origin (local (1,0,0)) under the root: scaled by 2, turned 90 degrees about y
    // (x becomes -z), moved by (0, 0, 5); the offset then applies first to model-space points.
    const glm::vec4 point = palette[1] * glm::vec4(0, 2, 0, 1);
    EXPECT_NEAR(point.x, 0.0f, 1e-5f);
    EXPECT_NEAR(point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(point.z, 3.0f, 1e-5f);
}

TEST(QuatSlerp, OppositeSignIsTheSameRotation) {
    const glm::quat q = AboutY(70.0f);
    for (float t : {0.0f, 0.3f, 1.0f}) {
        const glm::quat r = QuatSlerp(q, -q, t);
        // q and -q describe one rotation, but the dot product must be +1 and not -1, so the result
        // has to stay on the first key's side even at t = 1.
        EXPECT_NEAR(glm::dot(r, q), 1.0f, 1e-6f) << t;
    }
}

TEST(QuatSlerp, CloseKeysBlendLinearlyFarKeysSpherically) {
    const glm::quat a = AboutY(0.0f);
    // A quaternion holds half the angle: 10 degrees gives a dot product of cos 5 = 0.996, above
    // the threshold, while 90 degrees gives cos 45 = 0.707, below it.
    const glm::quat near = AboutY(10.0f);
    const glm::quat linear = QuatSlerp(a, near, 0.5f);
    const glm::quat lerp = a + (near - a) * 0.5f;
    EXPECT_EQ(linear, lerp);
    // The linear blend is not normalised, so its length falls slightly short of 1.
    EXPECT_LT(glm::length(linear), 1.0f);

    const glm::quat spherical = QuatSlerp(a, AboutY(90.0f), 0.5f);
    EXPECT_NEAR(glm::length(spherical), 1.0f, 0.01f);  // a linear blend would be cos 45 = 0.707
    AnimationNode node;
    node.rotation.times = {0.0, 1.0};
    node.rotation.values = {a, AboutY(90.0f)};
    const float angle = glm::degrees(glm::angle(InterpolateRotation(node, 0.5f)));
    EXPECT_NEAR(angle, 45.0f, 0.25f);  // the table holds eight sines per degree
}

TEST(QuatSlerp, ThresholdItselfTakesTheSphericalBranch) {
    // At eight entries per degree, entry 439 is the sine of 54.875 degrees.
    const float threshold = g_SineTable.entries[439];
    EXPECT_NEAR(threshold, 0.81790f, 1e-5f);
    const glm::quat a(1, 0, 0, 0);
    // Builds a unit quaternion whose dot product with a is exactly the given cosine.
    auto partner = [](float cosine) { return glm::quat(cosine, std::sqrt(1 - cosine * cosine), 0, 0); };
    EXPECT_NEAR(glm::length(QuatSlerp(a, partner(threshold), 0.5f)), 1.0f, 0.01f);
    // The next larger float is the smallest step over the threshold, and it must already give the
    // linear blend.
    const glm::quat justAbove = partner(std::nextafter(threshold, 2.0f));
    EXPECT_EQ(QuatSlerp(a, justAbove, 0.5f), a + (justAbove - a) * 0.5f);
}

TEST(SineTable, EntriesAndLookup) {
    EXPECT_EQ(g_SineTable.entries.size(), 2880u);
    EXPECT_EQ(g_SineTable.entries[0], 0.0f);
    // 2880 entries over 360 degrees put 90 degrees at entry 720.
    EXPECT_FLOAT_EQ(g_SineTable.entries[720], 1.0f);
    const float pi = 3.14159265f;
    EXPECT_FLOAT_EQ(g_SineTable.Sin(pi / 2), 1.0f);
    EXPECT_NEAR(g_SineTable.Sin(-pi / 2), -1.0f, 1e-5f);  // truncation toward zero: entry 2161
    EXPECT_FLOAT_EQ(g_SineTable.Cos(0.0f), 1.0f);
    EXPECT_NEAR(g_SineTable.Cos(2 * pi + pi), -1.0f, 1e-6f);
    // Neighbouring entries are 0.125 degree apart, about 0.0022 radian, so a lookup without
    // blending can be off by nearly that much.
    EXPECT_NEAR(g_SineTable.Sin(1000.0f), std::sin(1000.0f), 2e-3f);
    // NaN and infinity have no place in the table, and the lookup answers 0 for them.
    EXPECT_EQ(g_SineTable.Sin(NAN), 0.0f);
    EXPECT_EQ(g_SineTable.Sin(INFINITY), 0.0f);
}

}  // namespace
