#pragma once
// Volume records of the collision tests (Collision.h) and their builders. All plain values on glm types;
// the world's up axis is +Y and the ground plane is xz.

#include <glm/vec3.hpp>

// Axis-aligned box. The four fields are kept consistent by every builder: centre = (max + min) / 2,
// size = max - min. Field order is fixed (twelve floats: max, min, centre, size).
struct BoundingBox {
    glm::vec3 max{0.0f};
    glm::vec3 min{0.0f};
    glm::vec3 centre{0.0f};
    glm::vec3 size{0.0f};

    // A box of the given centre and size.
    static BoundingBox FromCenterSize(const glm::vec3& centre, const glm::vec3& size);
    // Moves the box to a new centre, keeping its size.
    void SetCenter(const glm::vec3& newCentre);
    // Copies all twelve floats of another box.
    void Assign(const BoundingBox& other);
};

struct BoundingSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// A segment with its unnormalised direction and that direction turned a quarter turn about +Y.
struct Segment {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    glm::vec3 direction{0.0f}; // end - start
    glm::vec3 side{0.0f};      // (-direction.z, direction.y, direction.x)

    // Sets both ends and derives direction and side.
    void Set(const glm::vec3& newStart, const glm::vec3& newEnd);
};

// One face of a box: four corners and the plane n . x + d = 0 through them.
struct BoxFace {
    glm::vec3 p0{0.0f};
    glm::vec3 p1{0.0f};
    glm::vec3 p2{0.0f};
    glm::vec3 p3{0.0f};
    glm::vec3 n{0.0f}; // unit normal: normalise((p0 - p1) x (p3 - p1))
    float d = 0.0f;    // -(n . p0)

    // A face through the four corners. NOTE: coincident corners give a NaN normal.
    static BoxFace FromCorners(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3);
};

// A ray; each test says whether it expects a unit direction.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};
};

// A vertical cylinder standing on its base point; its top is at base.y + axis.y * height (only axis.y is used).
struct Cylinder {
    glm::vec3 base{0.0f};
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float radius = 0.0f;
    float height = 0.0f;
};
