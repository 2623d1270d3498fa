#include "engine/mathphysics/Collision.h"

#include "engine/mathphysics/FrameTime.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

// Where a coordinate lies against a slab [lo, hi].
enum class SlabSide { Below, Within, Above };

SlabSide ClassifyAxis(float value, float lo, float hi) {
    if (value < lo) return SlabSide::Below;
    if (value > hi) return SlabSide::Above;
    return SlabSide::Within;
}

bool InRange(float value, float lo, float hi) {
    return lo <= value && value <= hi;
}

// The six faces of a box with outward normals, in the order the swept test uses.
void BuildBoxFaces(const BoundingBox& box, BoxFace faces[6]) {
    const glm::vec3& lo = box.min;
    const glm::vec3& hi = box.max;
    // Each face is p0, p1, p2, p3 around its rectangle with (p0 - p1) x (p2 - p1) pointing out of the box.
    faces[0] = BoxFace::FromCorners({hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z});
    faces[1] = BoxFace::FromCorners({hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z});
    faces[2] = BoxFace::FromCorners({lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z});
    faces[3] = BoxFace::FromCorners({lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z});
    faces[4] = BoxFace::FromCorners({lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z});
    faces[5] = BoxFace::FromCorners({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z});
}

// Signed distance of q from a side line through corner, truncated toward zero: 0 means less than one unit away.
bool IsWithinOneUnitOfSide(const glm::vec3& sideNormal, const glm::vec3& corner, const glm::vec3& q) {
    return std::trunc(glm::dot(sideNormal, corner - q)) == 0.0f;
}

} // namespace

bool SphereIntersectsBox(const BoundingSphere& sphere, const BoundingBox& box) {
    const glm::vec3& c = sphere.centre;
    const float r = sphere.radius;
    if (box.min.x < c.x && c.x < box.max.x && box.min.y < c.y && c.y < box.max.y && box.min.z < c.z &&
        c.z < box.max.z) {
        return true;
    }

    // Gap from the box on each axis where the centre lies outside it; edges and corners compare squares.
    int outsideCount = 0;
    float gap = 0.0f;
    float gapSquaredSum = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const SlabSide side = ClassifyAxis(c[axis], box.min[axis], box.max[axis]);
        if (side == SlabSide::Within) continue;
        gap = (side == SlabSide::Below) ? box.min[axis] - c[axis] : c[axis] - box.max[axis];
        gapSquaredSum += gap * gap;
        ++outsideCount;
    }
    if (outsideCount == 0) return true; // the centre lies on the box's surface
    if (outsideCount == 1) return gap <= r;
    return gapSquaredSum <= r * r;
}

bool MovingSphereVsPlane(const BoundingSphere& sphere, const BoxFace& face, const glm::vec3& velocity,
                         float& contactTime, glm::vec3& contactPoint) {
    const glm::vec3& c = sphere.centre;
    const float r = sphere.radius;
    const float dist = glm::dot(face.n, c) + face.d;
    if (std::fabs(dist) <= r) {
        contactTime = 0.0f;
        contactPoint = c;
        return true;
    }
    const float denom = glm::dot(face.n, velocity);
    if (denom * dist >= 0.0f) return false; // moving away from the plane or along it

    const float rr = dist > 0.0f ? r : -r;
    contactTime = (rr - dist) / denom;
    contactPoint = c + contactTime * velocity - rr * face.n;
    return true;
}

bool PointInBoxFace(const glm::vec3& point, const BoxFace& face, float radius, int faceIndex) {
    const glm::vec3 lo = glm::min(glm::min(face.p0, face.p1), glm::min(face.p2, face.p3));
    const glm::vec3 hi = glm::max(glm::max(face.p0, face.p1), glm::max(face.p2, face.p3));
    const float r = radius;
    switch (faceIndex) {
    case 0:
    case 2:
        return InRange(point.x, lo.x - r, hi.x + r) && InRange(point.y, lo.y - r, hi.y + r);
    case 1:
    case 3:
        return InRange(point.y, lo.y - r, hi.y + r) && InRange(point.z, lo.z - r, hi.z + r);
    case 4:
    case 5:
        return InRange(point.x, lo.x, hi.x) && InRange(point.z, lo.z, hi.z);
    default:
        assert(!"PointInBoxFace: face index out of 0-5");
        return false;
    }
}

bool SweptSphereVsBox(const BoundingBox& box, const BoundingSphere& sphere, const glm::vec3& velocity,
                      float& contactTime, glm::vec3& contactNormal) {
    // Before the first frame the rate is 0: sweep over no time rather than an infinite frame.
    const float frameLength = g_FramesPerSecond > 0.0f ? 1.0f / g_FramesPerSecond : 0.0f;

    BoxFace faces[6];
    BuildBoxFaces(box, faces);

    float bestTime = FLT_MAX;
    int bestFace = -1;
    for (int k = 0; k < 6; ++k) {
        float t = 0.0f;
        glm::vec3 point;
        if (!MovingSphereVsPlane(sphere, faces[k], velocity, t, point)) continue;
        if (t >= 0.0f && t <= frameLength && t < bestTime) { // strict: the lower index keeps a tie
            bestTime = t;
            bestFace = k;
        }
    }

    if (bestFace < 0) {
        contactTime = 0.0f;
        return SphereIntersectsBox(sphere, box); // it may already overlap the box
    }
    contactTime = bestTime;
    contactNormal = faces[bestFace].n;
    const glm::vec3 moved = sphere.centre + bestTime * velocity;
    return PointInBoxFace(moved, faces[bestFace], sphere.radius, bestFace);
}

bool RayVsSphere(const Ray& ray, const BoundingSphere& sphere, float& distance, glm::vec3* point,
                 glm::vec3* normal) {
    const glm::vec3 m = ray.origin - sphere.centre;
    const float b = glm::dot(m, ray.direction);
    const float cc = glm::dot(m, m) - sphere.radius * sphere.radius;
    if (cc > 0.0f && b > 0.0f) return false; // outside and pointing away
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;

    const float t = -b - std::sqrt(disc);
    distance = std::max(t, 0.0f);
    if (point || normal) {
        const glm::vec3 p = ray.origin + std::trunc(t) * ray.direction;
        if (point) *point = p;
        if (normal) *normal = p - sphere.centre;
    }
    return true;
}

bool RayVsBoxXZ(const BoundingBox& box, const Ray& ray, float& distance, glm::vec3& entryPoint, glm::vec3& normal) {
    const glm::vec3 lo(box.min.x, 0.0f, box.min.z);
    const glm::vec3 hi(box.max.x, 0.0f, box.max.z);
    const glm::vec3 o(ray.origin.x, 0.0f, ray.origin.z);
    // NOTE: not renormalised after y is dropped, so distances are in units of the 3-D direction.
    glm::vec3 dir = ray.direction / glm::length(ray.direction);
    dir.y = 0.0f;

    float tmin = 0.0f;
    float tmax = FLT_MAX;
    distance = tmin;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(dir[axis]) < kParallelEpsilon) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / dir[axis];
        float t2 = (hi[axis] - o[axis]) / dir[axis];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        distance = tmin;
        if (tmin > tmax) return false;
    }

    glm::vec3 q = o + dir * tmin;
    q.y = 0.0f;

    // Sides A->B (x = min.x), B->C (z = max.z), C->D (x = max.x), D->A (z = min.z), each tried only when it
    // faces the ray; the first lying less than one unit from q is the one struck.
    const glm::vec3 cornerA(lo.x, 0.0f, lo.z);
    const glm::vec3 cornerB(lo.x, 0.0f, hi.z);
    const glm::vec3 cornerC(hi.x, 0.0f, hi.z);
    const glm::vec3 cornerD(hi.x, 0.0f, lo.z);
    const glm::vec3 sideNormals[4] = {{-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
    const glm::vec3 sideStarts[4] = {cornerA, cornerB, cornerC, cornerD};
    const bool sideFacesRay[4] = {dir.x >= 0.0f, dir.z <= 0.0f, dir.x <= 0.0f, dir.z >= 0.0f};

    int struck = -1;
    for (int side = 0; side < 4 && struck < 0; ++side) {
        if (sideFacesRay[side] && IsWithinOneUnitOfSide(sideNormals[side], sideStarts[side], q)) struck = side;
    }
    if (struck >= 0) {
        normal = sideNormals[struck];
        // Move q onto the side along the ray's line in the plane. A ray parallel to the side cannot reach it
        // along that line, so q then keeps its other coordinate.
        const bool alongZ = std::fabs(dir.x) < kParallelEpsilon;
        if (struck == 0 || struck == 2) {
            q.x = sideStarts[struck].x;
            if (!alongZ) {
                const float slope = dir.z / dir.x;
                q.z = std::fabs(slope) < kParallelEpsilon ? o.z : o.z + slope * (q.x - o.x);
            }
        } else {
            q.z = sideStarts[struck].z;
            if (alongZ) {
                q.x = o.x;
            } else {
                const float slope = dir.z / dir.x;
                if (std::fabs(slope) >= kParallelEpsilon) q.x = (q.z - o.z + slope * o.x) / slope;
            }
        }
    }
    entryPoint = q;
    return true;
}

bool SphereVsCylinder(const BoundingSphere& sphere, const Cylinder& cylinder, float* distance) {
    const float centreToBase = glm::length(sphere.centre - cylinder.base);
    if (distance) *distance = centreToBase;

    const float sphereBottom = sphere.centre.y - sphere.radius;
    const float sphereTop = sphere.centre.y + sphere.radius;
    const float cylinderBottom = cylinder.base.y;
    const float cylinderTop = cylinder.base.y + cylinder.axis.y * cylinder.height;
    if (sphereTop < cylinderBottom || sphereBottom > cylinderTop) return false;
    // NOTE: measured to the base point itself, vertical offset included.
    if (centreToBase > cylinder.radius + sphere.radius) return false;

    if (distance) *distance = 0.0f;
    return true;
}

bool CylinderVsCylinder(const Cylinder& a, const Cylinder& b) {
    const float dy = b.base.y - a.base.y;
    if (std::fabs(dy) > (a.height + b.height) * 0.5f) return false;
    return glm::length(b.base - a.base) <= a.radius + b.radius;
}

bool CircleVsSegmentXZ(const BoundingSphere& circle, const Segment& segment) {
    const float x = circle.centre.x;
    const float z = circle.centre.z;
    const glm::vec3& s = segment.start;
    const glm::vec3& dir = segment.direction;

    // A segment of no length in the plane is measured to its start point.
    const float length = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    float u = 0.0f;
    if (length > 0.0f) {
        u = ((x - s.x) * dir.x / length + (z - s.z) * dir.z / length) / length;
        u = std::clamp(u, 0.0f, 1.0f);
    }
    const float dx = s.x + u * dir.x - x;
    const float dz = s.z + u * dir.z - z;
    return std::sqrt(dx * dx + dz * dz) <= circle.radius;
}

glm::vec3 PushCircleOutOfBoxXZ(const Cylinder& circle, const BoundingBox& box, glm::vec3& velocity) {
    glm::vec3 result = circle.base;
    const float x = circle.base.x;
    const float z = circle.base.z;
    const float midX = (box.max.x + box.min.x) * 0.5f;
    const float midZ = (box.max.z + box.min.z) * 0.5f;
    const float margin = circle.radius + kPushOutMargin;

    // Beyond a corner: out along the line from that corner; the velocity is kept.
    bool atCorner = true;
    glm::vec3 corner(0.0f);
    if (x < box.min.x && z < box.min.z) corner = {box.min.x, 0.0f, box.min.z};
    else if (x > box.max.x && z < box.min.z) corner = {box.max.x, 0.0f, box.min.z};
    else if (x > box.max.x && z > box.max.z) corner = {box.max.x, 0.0f, box.max.z};
    else if (x < box.min.x && z > box.max.z) corner = {box.min.x, 0.0f, box.max.z};
    else atCorner = false;
    if (atCorner) {
        const glm::vec3 away = glm::normalize(glm::vec3(x - corner.x, 0.0f, z - corner.z));
        return {corner.x + margin * away.x, kPushOutHeight, corner.z + margin * away.z};
    }

    // Facing a side: out through the nearer half of the box, stopping motion across that side.
    const bool withinX = box.min.x < x && x < box.max.x;
    const bool withinZ = box.min.z < z && z < box.max.z;
    if (withinX && z < midZ) {
        result.z = box.min.z - margin;
        velocity.z = 0.0f;
    } else if (withinZ && x > midX) {
        result.x = box.max.x + margin;
        velocity.x = 0.0f;
    } else if (withinX && z > midZ) {
        result.z = box.max.z + margin;
        velocity.z = 0.0f;
    } else if (withinZ && x < midX) {
        result.x = box.min.x - margin;
        velocity.x = 0.0f;
    } else {
        return result;
    }
    result.y = kPushOutHeight;
    return result;
}
