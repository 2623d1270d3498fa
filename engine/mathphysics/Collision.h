#pragma once
// Collision tests between the volume records of BoundingVolumes.h. Free functions: each takes its records by
// reference, writes only its out-values and keeps no state. SweptSphereVsBox alone also reads g_FramesPerSecond.
// Distances and times are 32-bit floats; the ground plane is xz.

#include "engine/mathphysics/BoundingVolumes.h"

#include <glm/vec3.hpp>

// Direction components below this magnitude count as zero (a ray parallel to an axis or side).
constexpr float kParallelEpsilon = 1.1920929e-07f;
// PushCircleOutOfBoxXZ leaves this gap between the circle and the box, and puts the result at this height.
constexpr float kPushOutMargin = 0.1f;
constexpr float kPushOutHeight = 1.0f;

// True when the sphere touches or overlaps the box (gaps compared inclusively).
bool SphereIntersectsBox(const BoundingSphere& sphere, const BoundingBox& box);

// Sweeps the sphere along velocity (units per second) for one unscaled frame, 1 / g_FramesPerSecond seconds
// (no time at all before the first frame). Faces are tried in the order z = max.z, x = max.x, z = min.z,
// x = min.x, y = max.y, y = min.y; the earliest contact wins, the lower index on ties. On a face contact it
// writes the time and the face's outward normal and answers whether the moved centre lies over that face.
// With no face contact in the frame it writes time 0, leaves the normal and answers SphereIntersectsBox.
bool SweptSphereVsBox(const BoundingBox& box, const BoundingSphere& sphere, const glm::vec3& velocity,
                      float& contactTime, glm::vec3& contactNormal);

// True when the point lies over the face's rectangle on the two axes other than the face's own (inclusive).
// faceIndex is the face's place in SweptSphereVsBox's order; the side faces 0-3 are widened by radius,
// the top and bottom faces 4 and 5 are not.
bool PointInBoxFace(const glm::vec3& point, const BoxFace& face, float radius, int faceIndex);

// True when the sphere touches the face's plane now (time 0, point = centre) or will while moving along
// velocity; then writes the time (in units of velocity) and the point of contact on the plane.
bool MovingSphereVsPlane(const BoundingSphere& sphere, const BoxFace& face, const glm::vec3& velocity,
                         float& contactTime, glm::vec3& contactPoint);

// True when the ray (unit direction expected) meets the sphere; writes the entry distance, 0 when the origin
// is inside. NOTE: the optional point lies at the entry distance truncated to a whole number (up to one unit
// short of the surface, behind the origin when it is inside); the optional normal is point - centre, unnormalised.
bool RayVsSphere(const Ray& ray, const BoundingSphere& sphere, float& distance, glm::vec3* point = nullptr,
                 glm::vec3* normal = nullptr);

// True when the ray meets the box in the ground plane (box and ray flattened to y = 0; the direction is divided
// by its 3-D length, then its y dropped). Writes the entry distance (0 when the origin is inside), the entry
// point and the normal of the first front-facing side (order x = min.x, z = max.z, x = max.x, z = min.z) that
// lies less than one unit from the point, which is then moved onto that side. NOTE: when no side is that close
// the answer is still true and the normal is left as the caller set it. On a miss only the distance is written.
bool RayVsBoxXZ(const BoundingBox& box, const Ray& ray, float& distance, glm::vec3& entryPoint, glm::vec3& normal);

// True when the vertical ranges overlap (inclusive) and the 3-D distance from the sphere's centre to the
// cylinder's base point is at most the summed radii. The optional distance is 0 on contact, else that distance.
bool SphereVsCylinder(const BoundingSphere& sphere, const Cylinder& cylinder, float* distance = nullptr);

// True when the base heights differ by at most half the summed heights and the 3-D distance between the base
// points is at most the summed radii.
bool CylinderVsCylinder(const Cylinder& a, const Cylinder& b);

// True when the segment passes within the circle (the sphere's centre x, z and radius) in the ground plane.
bool CircleVsSegmentXZ(const BoundingSphere& circle, const Segment& segment);

// Returns the circle's base point pushed just outside the box in the ground plane (at height kPushOutHeight),
// by the nearest corner or by the side facing it; pushing off a side zeroes that axis of velocity. A circle on
// the box's centre line, or in none of the cases, keeps its base point. Call it after a contact was found.
glm::vec3 PushCircleOutOfBoxXZ(const Cylinder& circle, const BoundingBox& box, glm::vec3& velocity);
