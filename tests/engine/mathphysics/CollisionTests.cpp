/*
 * Runs the collision queries on tables of small cases whose answers can be worked out by hand,
 * mostly one at the exact limit beside one just past it. A loop passes each row to the function
 * and labels failures with the row's name. Output values start at marker values, so a test can
 * tell a written result from one left alone. The swept sphere tests also depend on the global
 * frame rate, which their fixture sets and restores.
 */
#include "engine/mathphysics/Collision.h"

#include "engine/mathphysics/FrameTime.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kTolerance = 1e-4f;

// The label is added to the failure message, so a failing row of a table can be found.
void ExpectNear(const glm::vec3& expected, const glm::vec3& actual, const std::string& where) {
    EXPECT_NEAR(expected.x, actual.x, kTolerance) << where;
    EXPECT_NEAR(expected.y, actual.y, kTolerance) << where;
    EXPECT_NEAR(expected.z, actual.z, kTolerance) << where;
}

// False when a component is infinite or NaN, the results of dividing by zero.
bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The centre is the midpoint and the size the difference, so lo must not exceed hi on an axis or
// the size turns negative.
BoundingBox BoxFromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    return BoundingBox::FromCenterSize((lo + hi) * 0.5f, hi - lo);
}

// The unit cube scaled to [0, 10] on every axis.
const BoundingBox kBox = BoxFromMinMax({0.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 10.0f});

// ---------------------------------------------------------------------------------------------------------------

struct SphereBoxCase {
    const char* name;
    glm::vec3 centre;
    float radius;
    bool expected;
};

// The gap on an axis is how far the centre lies outside the box there, and 0 when it lies within.
// The squared gaps are summed and compared with the squared radius, a tie counting as contact.
TEST(SphereIntersectsBox, InclusiveGapsOnFacesEdgesAndCorners) {
    // For the edge row with radius 4 the gaps are 3 and 3: each is below 4, but 9 + 9 = 18 exceeds
    // 16, so there is no contact.
    const SphereBoxCase cases[] = {
        {"strictly inside", {5, 5, 5}, 0.0f, true},
        {"centre on a face, radius 0", {10, 5, 5}, 0.0f, true},
        {"centre on a corner, radius 0", {0, 10, 0}, 0.0f, true},
        {"face gap equal to radius", {12, 5, 5}, 2.0f, true},
        {"face gap just above radius", {12, 5, 5}, 1.99f, false},
        {"below min face gap equal", {5, -3, 5}, 3.0f, true},
        {"edge: squared gap equal (9 + 16 = 25)", {13, 14, 5}, 5.0f, true},
        {"edge: squared gap above", {13, 14, 5}, 4.99f, false},
        {"edge: each gap alone within radius but not together", {13, 13, 5}, 4.0f, false},
        {"corner (min.x, min.y, max.z): 1 + 4 + 4 = 9", {-1, -2, 12}, 3.0f, true},
        {"corner (min.x, min.y, max.z) just out", {-1, -2, 12}, 2.99f, false},
        {"far away", {50, 50, 50}, 5.0f, false},
    };
    for (const SphereBoxCase& c : cases) {
        EXPECT_EQ(c.expected, SphereIntersectsBox({c.centre, c.radius}, kBox)) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------------------------

// Plane z = 0 facing +z.
const BoxFace kFloorZ = BoxFace::FromCorners({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0});

struct PlaneCase {
    const char* name;
    glm::vec3 centre;
    glm::vec3 velocity;
    bool expected;
    // Compared only in rows that expect a hit; the same goes for the point.
    float time;
    glm::vec3 point;
};

TEST(MovingSphereVsPlane, TouchingNowApproachingAndMovingAway) {
    // In the first row the centre is 5 from the plane with radius 1 and closes at speed 2, so
    // contact comes after (5 - 1) / 2 = 2 s. The centre is then at z = 1 and the contact point one
    // radius further, at z = 0. A sphere that already touches the plane reports time 0 and its own
    // centre, whatever its velocity.
    const PlaneCase cases[] = {
        {"approach from the front", {3, 4, 5}, {0, 0, -2}, true, 2.0f, {3, 4, 0}},
        {"approach from behind", {3, 4, -5}, {0, 0, 2}, true, 2.0f, {3, 4, 0}},
        {"straddling: time 0 at the centre", {3, 4, 0.5f}, {0, 0, 9}, true, 0.0f, {3, 4, 0.5f}},
        {"touching exactly: time 0", {3, 4, -1}, {0, 0, -9}, true, 0.0f, {3, 4, -1}},
        {"moving away", {3, 4, 5}, {0, 0, 2}, false, 0.0f, {}},
        {"parallel", {3, 4, 5}, {7, 1, 0}, false, 0.0f, {}},
    };
    for (const PlaneCase& c : cases) {
        float time = -1.0f;
        glm::vec3 point(-1.0f);
        const bool hit = MovingSphereVsPlane({c.centre, 1.0f}, kFloorZ, c.velocity, time, point);
        EXPECT_EQ(c.expected, hit) << c.name;
        // The time and point of a row that expects a miss are fillers, so they are not compared.
        if (!hit || !c.expected) continue;
        EXPECT_NEAR(c.time, time, kTolerance) << c.name;
        ExpectNear(c.point, point, c.name);
    }
}

// ---------------------------------------------------------------------------------------------------------------

struct FaceCase {
    const char* name;
    // Position in the order z, x, z, x, top, bottom. It tells the function which axis to ignore
    // and whether to widen the face.
    int face;
    glm::vec3 point;
    bool expected;
};

TEST(PointInBoxFace, SideFacesWidenedByRadiusTopAndBottomNot) {
    const BoxFace anyZFace = BoxFace::FromCorners({10, 0, 10}, {0, 0, 10}, {0, 10, 10}, {10, 10, 10});
    const BoxFace anyXFace = BoxFace::FromCorners({10, 10, 0}, {10, 0, 0}, {10, 0, 10}, {10, 10, 10});
    const BoxFace anyYFace = BoxFace::FromCorners({0, 10, 10}, {0, 10, 0}, {10, 10, 0}, {10, 10, 10});
    // The coordinate along the face's normal is ignored, so one face can stand in for the opposite
    // one as well: the same z face serves indices 0 and 2.
    const BoxFace* faces[6] = {&anyZFace, &anyXFace, &anyZFace, &anyXFace, &anyYFace, &anyYFace};
    // With radius 2 a side face spans -2 to 12, both limits included, while the top and bottom
    // keep 0 to 10.
    const FaceCase cases[] = {
        {"z face: inside the widened rectangle edge", 0, {12, -2, 99}, true},
        {"z face: beyond the widened x range", 2, {12.01f, 5, 0}, false},
        {"z face: beyond the widened y range", 0, {5, -2.01f, 0}, false},
        {"x face: widened y and z, x ignored", 1, {-50, 12, -2}, true},
        {"x face: beyond the widened z range", 3, {0, 5, 12.01f}, false},
        {"top face: on the rectangle edge", 4, {10, 99, 0}, true},
        {"top face: not widened", 4, {10.5f, 10, 5}, false},
        {"bottom face: not widened", 5, {5, 0, -0.5f}, false},
    };
    for (const FaceCase& c : cases) {
        EXPECT_EQ(c.expected, PointInBoxFace(c.point, *faces[c.face], 2.0f, c.face)) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------------------------

class SweptSphereVsBoxTest : public ::testing::Test {
protected:
    // The sweep reads its frame length from this global, so the old value is saved and put back in
    // TearDown for the tests that run later in the same process.
    void SetUp() override {
        savedFps_ = g_FramesPerSecond;
        g_FramesPerSecond = 10.0f; // one frame = 0.1 s
    }
    void TearDown() override { g_FramesPerSecond = savedFps_; }

private:
    float savedFps_ = 0.0f;
};

struct SweptCase {
    const char* name;
    glm::vec3 centre;
    glm::vec3 velocity;
    bool expected;
    float time;
    // The expected value applies to misses too, since a face can be met in time and still be
    // missed.
    glm::vec3 normal; // kUntouched when the normal must keep its old value
};

// No face normal has a length other than 1, so this marker cannot be mistaken for a result.
const glm::vec3 kUntouched(7.0f, 7.0f, 7.0f);

// The sweep picks the earliest face plane reached within the frame, moves the centre by that time
// and asks whether it lies over the widened face. When no plane is reached, the box is tested
// against the sphere where it stands, with time 0.
TEST_F(SweptSphereVsBoxTest, FaceTimesTiesStraddlingAndFallback) {
    // At speed 10 the sphere needs (3 - 1) / 10 = 0.2 s, longer than the 0.1 s frame, so the
    // standing test decides, and a gap of 3 against radius 1 is a miss. In the row that misses the
    // face, the centre moves to (11, 5, 30), where z is beyond 10 + 1.
    const SweptCase cases[] = {
        // Plane x = 10 met after (3 - 1) / 32 s; the moved centre (11, 5, 5) lies over the face.
        {"hits x = max.x within the frame", {13, 5, 5}, {-32, 0, 0}, true, 0.0625f, {1, 0, 0}},
        {"hits z = min.z within the frame", {5, 5, -3}, {0, 0, 32}, true, 0.0625f, {0, 0, -1}},
        {"hits y = max.y (top) within the frame", {5, 13, 5}, {0, -32, 0}, true, 0.0625f, {0, 1, 0}},
        {"plane met but the moved centre misses the face", {13, 5, 30}, {-32, 0, 0}, false, 0.0625f, {1, 0, 0}},
        {"too slow to arrive this frame: static test, time 0", {13, 5, 5}, {-10, 0, 0}, false, 0.0f, kUntouched},
        {"moving along the face it is beside: no face time", {13, 5, 5}, {0, 0, -3}, false, 0.0f, kUntouched},
        {"already overlapping with no face time", {5, 5, 5}, {0, 0, 0}, true, 0.0f, kUntouched},
        // Equal times on z = max.z and x = max.x: face 0 (z = max.z) wins; (11, 5, 11) lies on its widened edge.
        {"tie goes to the lower face index", {13, 5, 13}, {-32, 0, -32}, true, 0.0625f, {0, 0, 1}},
        // Within the radius of plane x = 10 already: that face's time 0 beats the z face it would hit at 0.045 s,
        // and the centre (10.5, 5, 20) is not over the x face.
        {"straddling a plane wins with time 0", {10.5f, 5, 20}, {0, 0, -200}, false, 0.0f, {1, 0, 0}},
        {"straddling a plane over its face", {10.5f, 5, 5}, {0, 0, -200}, true, 0.0f, {1, 0, 0}},
    };
    for (const SweptCase& c : cases) {
        float time = -1.0f;
        glm::vec3 normal = kUntouched;
        // Time and normal are compared below for misses as well, because both are written once a
        // face has been chosen, even if the centre then lies beside it.
        EXPECT_EQ(c.expected, SweptSphereVsBox(kBox, {c.centre, 1.0f}, c.velocity, time, normal)) << c.name;
        EXPECT_NEAR(c.time, time, kTolerance) << c.name;
        ExpectNear(c.normal, normal, c.name);
    }
}

TEST_F(SweptSphereVsBoxTest, FrameLengthIsTheUnscaledFrameTime) {
    float time = 0.0f;
    glm::vec3 normal = kUntouched;
    // Contact after 0.0625 s: inside a 0.1 s frame, outside a 0.05 s frame.
    EXPECT_TRUE(SweptSphereVsBox(kBox, {{13, 5, 5}, 1.0f}, {-32, 0, 0}, time, normal));
    g_FramesPerSecond = 20.0f;
    // The first call wrote a normal, so the marker is restored before checking that the second
    // call leaves it alone.
    normal = kUntouched;
    EXPECT_FALSE(SweptSphereVsBox(kBox, {{13, 5, 5}, 1.0f}, {-32, 0, 0}, time, normal));
    ExpectNear(kUntouched, normal, "no face time in a 0.05 s frame");
}

TEST_F(SweptSphereVsBoxTest, ZeroFrameRateSweepsOverNoTime) {
    // One second divided by 0 would give an infinite frame, in which this sphere arrives after
    // (1000 - 10 - 1) / 1e6 s, about 0.001 s. The test requires an empty frame instead.
    g_FramesPerSecond = 0.0f; // before the first frame
    float time = -1.0f;
    glm::vec3 normal = kUntouched;
    // A far-away sphere at any speed does not reach the box...
    EXPECT_FALSE(SweptSphereVsBox(kBox, {{5, 5, 1000}, 1.0f}, {0, 0, -1e6f}, time, normal));
    EXPECT_EQ(0.0f, time);
    ExpectNear(kUntouched, normal, "no sweep at fps 0");
    // ...while a sphere already touching a face still reports that contact.
    EXPECT_TRUE(SweptSphereVsBox(kBox, {{5, 5, 10.5f}, 1.0f}, {0, 0, -5}, time, normal));
    EXPECT_EQ(0.0f, time);
    ExpectNear({0, 0, 1}, normal, "touching at fps 0");
}

// ---------------------------------------------------------------------------------------------------------------

struct RaySphereCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    bool expected;
    float distance;
    glm::vec3 point;
};

// The reported distance is exact, but the contact point is placed at a whole number of units along
// the ray, with the fraction cut off.
TEST(RayVsSphere, DistanceAndWholeNumberContactPoint) {
    // From x = -20.5 the sphere at x = -5 is 15.5 away, and the point is put at -20.5 + 15 = -5.5.
    // From inside, at x = 2.5, the near surface lies at -7.5 along the ray: the distance is raised
    // to 0, but the point uses -7 and lands at -4.5.
    const RaySphereCase cases[] = {
        {"hit at a whole distance", {-20, 0, 0}, {1, 0, 0}, true, 15.0f, {-5, 0, 0}},
        {"hit at 15.5: point at 15, half a unit short", {-20.5f, 0, 0}, {1, 0, 0}, true, 15.5f, {-5.5f, 0, 0}},
        {"tangent", {-20, 5, 0}, {1, 0, 0}, true, 20.0f, {0, 5, 0}},
        {"origin inside: distance 0, point behind the origin", {2.5f, 0, 0}, {1, 0, 0}, true, 0.0f, {-4.5f, 0, 0}},
        {"passes beside", {-20, 5.01f, 0}, {1, 0, 0}, false, 0.0f, {}},
        {"points away", {-20, 0, 0}, {-1, 0, 0}, false, 0.0f, {}},
    };
    for (const RaySphereCase& c : cases) {
        const Ray ray{c.origin, c.direction};
        const BoundingSphere sphere{{0, 0, 0}, 5.0f};
        float distance = -1.0f;
        glm::vec3 point(99.0f);
        glm::vec3 normal(99.0f);
        EXPECT_EQ(c.expected, RayVsSphere(ray, sphere, distance, &point, &normal)) << c.name;
        // On a miss the row holds no distance or point to compare.
        if (!c.expected) continue;
        EXPECT_NEAR(c.distance, distance, kTolerance) << c.name;
        ExpectNear(c.point, point, c.name);
        ExpectNear(c.point - sphere.centre, normal, c.name); // unnormalised
    }
}

// The point and normal are optional: the calls leave out both, then the normal alone.
TEST(RayVsSphere, OptionalOutValuesMayBeOmitted) {
    const Ray ray{{-20, 0, 3}, {1, 0, 0}};
    const BoundingSphere sphere{{0, 0, 3}, 5.0f};
    float distance = -1.0f;
    EXPECT_TRUE(RayVsSphere(ray, sphere, distance));
    EXPECT_FLOAT_EQ(15.0f, distance);
    glm::vec3 point(0.0f);
    EXPECT_TRUE(RayVsSphere(ray, sphere, distance, &point));
    ExpectNear({-5, 0, 3}, point, "point only");
}

// ---------------------------------------------------------------------------------------------------------------

struct RayBoxCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    bool expected;
    float distance;
    glm::vec3 point;
    glm::vec3 normal; // kUntouched when no side qualifies
};

// Treats the box as a rectangle seen from above and checks the entry distance, the point on the
// boundary and the side that was hit, including rays that start inside.
TEST(RayVsBoxXZ, EntryDistancePointAndSide) {
    // Box [0, 10] in x and z; its height is ignored.
    const BoundingBox box = BoxFromMinMax({0, -5, 0}, {10, 5, 10});
    // Entry distance for both corner rows: 10 units in x and 10 in z, so the square root of 100 +
    // 100.
    const float diagonal = std::sqrt(200.0f);
    // The slanted ray covers 5 in x and therefore 2.5 in z before x = 0, a length of sqrt(25 +
    // 6.25). In the 3-D row the unit direction has x = 1 / sqrt(2), so crossing 10 units of x
    // takes 10 * sqrt(2).
    const RayBoxCase cases[] = {
        {"from -x through x = min.x", {-5, 3, 5}, {1, 0, 0}, true, 5.0f, {0, 0, 5}, {-1, 0, 0}},
        {"from +z through z = max.z", {5, 0, 20}, {0, 0, -1}, true, 10.0f, {5, 0, 10}, {0, 0, 1}},
        {"from +x through x = max.x", {15, -40, 5}, {-1, 0, 0}, true, 5.0f, {10, 0, 5}, {1, 0, 0}},
        {"along z through z = min.z keeps the origin's x", {3, 0, -5}, {0, 0, 1}, true, 5.0f, {3, 0, 0}, {0, 0, -1}},
        {"slanted, snapped onto the side line", {-5, 0, 0}, {2, 0, 1}, true, std::sqrt(31.25f), {0, 0, 2.5f},
         {-1, 0, 0}},
        // The direction is divided by its 3-D length before y is dropped: distances grow by sqrt(2).
        {"3-D direction not renormalised in the plane", {-10, 0, 5}, {1, 1, 0}, true, 10.0f * std::sqrt(2.0f),
         {0, 0, 5}, {-1, 0, 0}},
        {"along z with x outside misses", {-0.5f, 0, -5}, {0, 0, 1}, false, 0.0f, {}, {}},
        {"along x with z outside misses", {-5, 0, 10.5f}, {1, 0, 0}, false, 0.0f, {}, {}},
        {"pointing away misses", {-5, 0, 5}, {-1, 0, 0}, false, 0.0f, {}, {}},
        {"passing outside the corner misses", {-5, 0, 4}, {1, 0, -1}, false, 0.0f, {}, {}},
        {"origin deep inside: distance 0, origin, normal untouched", {5, 0, 5}, {1, 0, 0}, true, 0.0f, {5, 0, 5},
         kUntouched},
        // Less than one unit inside x = min.x, moving away from it: that side behind the origin is still reported.
        {"origin 0.5 inside x = min.x, ray along +x", {0.5f, 0, 5}, {1, 0, 0}, true, 0.0f, {0, 0, 5}, {-1, 0, 0}},
        {"origin 1 unit inside: no side", {1, 0, 5}, {1, 0, 0}, true, 0.0f, {1, 0, 5}, kUntouched},
        {"through corner (min.x, min.z): x = min.x first", {-10, 0, -10}, {1, 0, 1}, true, diagonal, {0, 0, 0},
         {-1, 0, 0}},
        {"through corner (max.x, max.z): z = max.z first", {20, 0, 20}, {-1, 0, -1}, true, diagonal, {10, 0, 10},
         {0, 0, 1}},
    };
    for (const RayBoxCase& c : cases) {
        float distance = -1.0f;
        glm::vec3 point = kUntouched;
        glm::vec3 normal = kUntouched;
        EXPECT_EQ(c.expected, RayVsBoxXZ(box, {c.origin, c.direction}, distance, point, normal)) << c.name;
        // A miss must leave the point and the normal as the caller set them, so both are compared
        // with the marker.
        if (!c.expected) {
            ExpectNear(kUntouched, point, std::string(c.name) + " (point not written)");
            ExpectNear(kUntouched, normal, std::string(c.name) + " (normal not written)");
            continue;
        }
        EXPECT_NEAR(c.distance, distance, kTolerance) << c.name;
        ExpectNear(c.point, point, c.name);
        ExpectNear(c.normal, normal, c.name);
    }
}

// A ray parallel to the side it is reported against cannot be followed onto that side's line; the point must
// stay on the box rather than run off to infinity.
TEST(RayVsBoxXZ, RayParallelToTheReportedSideKeepsAFinitePoint) {
    // The height of this box plays no part; x and z run from 0 to 10.
    const BoundingBox box = BoxFromMinMax({0, 0, 0}, {10, 1, 10});
    struct Case {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
        glm::vec3 point;
        glm::vec3 normal;
    };
    // The first ray enters at (0.5, 0, 0), less than a unit from x = min.x, and that side is
    // reported although z = min.z was crossed. Reaching x = 0 along a ray with no x movement would
    // divide by zero, so x is set to the side's line and z stays at the entry point.
    const Case cases[] = {
        {"along +z, half a unit inside x = min.x", {0.5f, 0, -10}, {0, 0, 1}, {0, 0, 0}, {-1, 0, 0}},
        {"along +z, half a unit inside x = max.x", {9.5f, 0, -10}, {0, 0, 1}, {10, 0, 0}, {1, 0, 0}},
        {"along +x from inside, half a unit from z = max.z", {5, 0, 9.5f}, {1, 0, 0}, {5, 0, 10}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        glm::vec3 point = kUntouched;
        glm::vec3 normal = kUntouched;
        EXPECT_TRUE(RayVsBoxXZ(box, {c.origin, c.direction}, distance, point, normal)) << c.name;
        // Checked apart from the exact point so that a division by zero shows up as such in the
        // failure.
        EXPECT_TRUE(IsFinite(point)) << c.name;
        ExpectNear(c.point, point, c.name);
        ExpectNear(c.normal, normal, c.name);
    }
}

// ---------------------------------------------------------------------------------------------------------------

struct SphereCylinderCase {
    const char* name;
    glm::vec3 centre;
    float radius;
    float cylinderHeight;
    bool expected;
};

// Contact needs two things: the sphere's vertical range must meet the cylinder's, and its centre
// must be within the summed radii of the base point, measured in three dimensions.
TEST(SphereVsCylinder, VerticalOverlapAndDistanceToTheBasePoint) {
    // The cylinder's radius is 2 and the sphere's is 1, so the limit is 3. The sphere inside the
    // tall cylinder overlaps it in height, but its centre is 5 from the base point.
    const SphereCylinderCase cases[] = {
        {"beside the base at the summed radii", {3, 0, 0}, 1.0f, 10.0f, true},
        {"beside the base just beyond", {3.01f, 0, 0}, 1.0f, 10.0f, false},
        {"only touches the top", {0, 3, 0}, 1.0f, 2.0f, true},
        {"only touches the base from below", {0, -1, 0}, 1.0f, 2.0f, true},
        {"just below the base", {0, -1.01f, 0}, 1.0f, 2.0f, false},
        {"just above the top", {0, 3.01f, 0}, 1.0f, 2.0f, false},
        // Measured to the base point: a sphere inside the middle of a tall cylinder is not in contact.
        {"inside a tall cylinder, far above the base point", {0, 5, 0}, 1.0f, 10.0f, false},
    };
    for (const SphereCylinderCase& c : cases) {
        const Cylinder cylinder{{0, 0, 0}, {0, 1, 0}, 2.0f, c.cylinderHeight};
        float distance = -1.0f;
        EXPECT_EQ(c.expected, SphereVsCylinder({c.centre, c.radius}, cylinder, &distance)) << c.name;
        if (c.expected) {
            // A contact reports distance 0 exactly, not the depth of the overlap. The value after
            // a miss is not checked.
            EXPECT_EQ(0.0f, distance) << c.name;
        }
    }
    // The distance argument can be left out.
    EXPECT_TRUE(SphereVsCylinder({{3, 0, 0}, 1.0f}, {{0, 0, 0}, {0, 1, 0}, 2.0f, 1.0f}));
}

struct CylinderPairCase {
    const char* name;
    glm::vec3 otherBase;
    bool expected;
};

TEST(CylinderVsCylinder, HeightGapAndThreeDimensionalDistance) {
    // Heights 10 and 4: bases may differ by up to 7; radii 5 and 5.
    const Cylinder a{{0, 0, 0}, {0, 1, 0}, 5.0f, 10.0f};
    // The height limit is (10 + 4) / 2 = 7 and the distance limit 5 + 5 = 10, both inclusive. The
    // base at (6, 0, 8) is exactly 10 away.
    const CylinderPairCase cases[] = {
        {"bases exactly half the summed heights apart", {3, 7, 0}, true},
        {"below by exactly half the summed heights", {3, -7, 0}, true},
        {"bases just beyond that", {3, 7.01f, 0}, false},
        {"same height at the summed radii", {6, 0, 8}, true},
        {"same height just beyond the summed radii", {6, 0, 8.01f}, false},
        // The base distance includes the height difference: sqrt(81 + 36) > 10.
        {"heights overlap but 3-D distance too long", {9, 6, 0}, false},
    };
    for (const CylinderPairCase& c : cases) {
        const Cylinder b{c.otherBase, {0, 1, 0}, 5.0f, 4.0f};
        EXPECT_EQ(c.expected, CylinderVsCylinder(a, b)) << c.name;
        // The answer must not depend on which cylinder comes first, even though the heights
        // differ.
        EXPECT_EQ(c.expected, CylinderVsCylinder(b, a)) << c.name << " (swapped)";
    }
}

// ---------------------------------------------------------------------------------------------------------------

struct CircleSegmentCase {
    const char* name;
    glm::vec3 start;
    glm::vec3 end;
    glm::vec3 centre;
    float radius;
    bool expected;
};

// The circle's centre is projected onto the segment in the ground plane, the projection is held
// between the two ends, and the distance to that point is compared with the radius, a tie
// included. Heights play no part: the first row puts the circle at y = 50.
TEST(CircleVsSegmentXZ, NearestPointClampedToTheEnds) {
    const glm::vec3 s(0, 0, 0);
    const glm::vec3 e(10, 0, 0);
    // For the slanted segment the nearest point to (0, 10) is (5, 5), at distance sqrt(50), about
    // 7.071, so radius 7.08 touches and 7.06 does not. Before the start, the centre is sqrt(9 +
    // 16) = 5 from the start point, beyond 4.5.
    const CircleSegmentCase cases[] = {
        {"beside the middle at the radius", s, e, {5, 50, 2}, 2.0f, true},
        {"beside the middle beyond the radius", s, e, {5, 0, 2}, 1.99f, false},
        // Beyond the end the distance is to the end point (5), not to the line (4).
        {"beyond the end: measured to the end", s, e, {13, 0, 4}, 5.0f, true},
        {"beyond the end: within the line distance only", s, e, {13, 0, 4}, 4.5f, false},
        {"before the start: measured to the start", s, e, {-3, 0, -4}, 4.5f, false},
        {"slanted segment, nearest point (5, 5)", {0, 0, 0}, {10, 3, 10}, {0, 0, 10}, 7.08f, true},
        {"slanted segment, just beyond", {0, 0, 0}, {10, 3, 10}, {0, 0, 10}, 7.06f, false},
        // No length in the ground plane: measured to the start point, never a division by zero.
        {"zero-length segment, within", {1, 0, 1}, {1, 0, 1}, {1, 0, 3}, 2.0f, true},
        {"zero-length segment, beyond", {1, 0, 1}, {1, 0, 1}, {1, 0, 3}, 1.5f, false},
        {"vertical segment", {1, 0, 1}, {1, 9, 1}, {2, 0, 1}, 1.0f, true},
    };
    for (const CircleSegmentCase& c : cases) {
        Segment segment;
        // Set also fills in the derived direction, so the segment is built through it and not
        // field by field.
        segment.Set(c.start, c.end);
        EXPECT_EQ(c.expected, CircleVsSegmentXZ({c.centre, c.radius}, segment)) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------------------------

struct PushCase {
    const char* name;
    glm::vec3 base;
    glm::vec3 expected;
    // A push through a side clears the velocity along that side's axis; a corner push or no push
    // leaves it as it was.
    glm::vec3 velocityAfter;
};

// A circle beyond two sides is pushed straight away from the corner, and otherwise it leaves
// through one side, chosen by where it lies relative to the centre lines.
TEST(PushCircleOutOfBoxXZ, CornersSidesAndCentreLines) {
    // Box x [0, 10], z [0, 20]: centre lines x = 5, z = 10. Radius 1, so the margin is 1.1.
    const BoundingBox box = BoxFromMinMax({0, 0, 0}, {10, 4, 20});
    // Three different non-zero values, so a cleared or swapped component shows up.
    const glm::vec3 v(7, 3, 9);
    // At the first corner the offset (-3, -4) has length 5 and is scaled to the margin 1.1, giving
    // (-0.66, -0.88). The side is not simply the nearest: (3, 15) is 3 from x = min.x and 5 from z
    // = max.z, yet leaves through z = max.z to 20 + 1.1. Pushed rows end at y = 1, while unchanged
    // rows keep y = 2.
    const PushCase cases[] = {
        {"corner (min.x, min.z)", {-3, 2, -4}, {-0.66f, 1, -0.88f}, v},
        {"corner (max.x, min.z)", {13, 2, -4}, {10.66f, 1, -0.88f}, v},
        {"corner (max.x, max.z)", {13, 2, 24}, {10.66f, 1, 20.88f}, v},
        {"corner (min.x, max.z)", {-3, 2, 24}, {-0.66f, 1, 20.88f}, v},
        {"lower half, out through z = min.z", {3, 2, 1}, {3, 1, -1.1f}, {7, 3, 0}},
        {"outside below z = min.z", {3, 2, -0.5f}, {3, 1, -1.1f}, {7, 3, 0}},
        {"right half, out through x = max.x", {8, 2, 15}, {11.1f, 1, 15}, {0, 3, 9}},
        {"upper half, out through z = max.z", {3, 2, 15}, {3, 1, 21.1f}, {7, 3, 0}},
        {"left half, out through x = min.x", {-0.5f, 2, 5}, {-1.1f, 1, 5}, {0, 3, 9}},
        {"on both centre lines: unchanged", {5, 2, 10}, {5, 2, 10}, v},
        {"on the x centre line only: pushed through z = max.z", {5, 2, 15}, {5, 1, 21.1f}, {7, 3, 0}},
        {"on the side line x = min.x beyond z: unchanged", {0, 2, -3}, {0, 2, -3}, v},
    };
    for (const PushCase& c : cases) {
        const Cylinder circle{c.base, {0, 1, 0}, 1.0f, 5.0f};
        // The function changes the velocity it is given, so each row works on a fresh copy.
        glm::vec3 velocity = v;
        const glm::vec3 result = PushCircleOutOfBoxXZ(circle, box, velocity);
        ExpectNear(c.expected, result, c.name);
        ExpectNear(c.velocityAfter, velocity, c.name);
    }
}

} // namespace
