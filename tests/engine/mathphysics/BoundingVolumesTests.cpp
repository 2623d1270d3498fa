/*
 * Checks the plain geometry types by building them from easy numbers and comparing their stored
 * fields. These fields are redundant, such as a box's corners beside its centre and size, so the
 * tests look at the whole set after a build or change.
 */
#include "engine/mathphysics/BoundingVolumes.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstddef>

namespace {

void ExpectVec3Eq(const glm::vec3& expected, const glm::vec3& actual) {
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.z, actual.z);
}

TEST(BoundingBox, FieldsAreTwelveFloatsInOrderMaxMinCentreSize) {
    // Checked at compile time: four vec3 fields of 12 bytes each, without padding, start at 0, 12,
    // 24 and 36.
    static_assert(sizeof(BoundingBox) == 12 * sizeof(float), "box is twelve packed floats");
    static_assert(offsetof(BoundingBox, max) == 0 && offsetof(BoundingBox, min) == 12 &&
                      offsetof(BoundingBox, centre) == 24 && offsetof(BoundingBox, size) == 36,
                  "field order max, min, centre, size");
}

TEST(BoundingBox, BuildersKeepTheFourFieldsConsistent) {
    // Half the size is (2, 3, 4), so the corners are the centre plus and minus that: 1 + 2 = 3 and
    // 1 - 2 = -1 in x.
    BoundingBox box = BoundingBox::FromCenterSize({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 8.0f});
    ExpectVec3Eq({3.0f, 5.0f, 7.0f}, box.max);
    ExpectVec3Eq({-1.0f, -1.0f, -1.0f}, box.min);
    ExpectVec3Eq({1.0f, 2.0f, 3.0f}, box.centre);
    ExpectVec3Eq({4.0f, 6.0f, 8.0f}, box.size);

    // Moving the centre keeps the size and must carry both corners along.
    box.SetCenter({10.0f, 0.0f, -10.0f});
    ExpectVec3Eq({12.0f, 3.0f, -6.0f}, box.max);
    ExpectVec3Eq({8.0f, -3.0f, -14.0f}, box.min);
    ExpectVec3Eq({10.0f, 0.0f, -10.0f}, box.centre);
    ExpectVec3Eq({4.0f, 6.0f, 8.0f}, box.size);

    BoundingBox copy;
    copy.Assign(box);
    ExpectVec3Eq(box.max, copy.max);
    ExpectVec3Eq(box.min, copy.min);
    ExpectVec3Eq(box.centre, copy.centre);
    ExpectVec3Eq(box.size, copy.size);
}

TEST(Segment, SetDerivesDirectionAndQuarterTurnSide) {
    Segment segment;
    // The direction is end minus start, (3, 5, -4). The side swaps x and z with one sign changed
    // and keeps y, which gives (4, 5, 3).
    segment.Set({1.0f, 2.0f, 3.0f}, {4.0f, 7.0f, -1.0f});
    ExpectVec3Eq({1.0f, 2.0f, 3.0f}, segment.start);
    ExpectVec3Eq({4.0f, 7.0f, -1.0f}, segment.end);
    ExpectVec3Eq({3.0f, 5.0f, -4.0f}, segment.direction);
    ExpectVec3Eq({4.0f, 5.0f, 3.0f}, segment.side);
    // The side is perpendicular to the direction in the ground plane.
    EXPECT_FLOAT_EQ(0.0f, segment.direction.x * segment.side.x + segment.direction.z * segment.side.z);
}

TEST(BoxFace, FromCornersGivesUnitNormalAndPlaneOffset) {
    // Face z = 5 wound so that (p0 - p1) x (p3 - p1) points along +z.
    const BoxFace face =
        BoxFace::FromCorners({4.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 5.0f}, {0.0f, 2.0f, 5.0f}, {4.0f, 2.0f, 5.0f});
    ExpectVec3Eq({0.0f, 0.0f, 1.0f}, face.n);
    // The offset is minus the dot product of the normal and a point on the face, so a point p on
    // the plane satisfies dot(n, p) + d = 0.
    EXPECT_FLOAT_EQ(-5.0f, face.d);
    EXPECT_FLOAT_EQ(0.0f, glm::dot(face.n, face.p2) + face.d);
    ExpectVec3Eq({0.0f, 2.0f, 5.0f}, face.p2);
}

} // namespace
