/*
 * Fills the derived fields of the collision volumes so that they agree with their inputs; writing
 * a field directly skips this.
 */
#include "engine/mathphysics/BoundingVolumes.h"

#include <glm/geometric.hpp>

BoundingBox BoundingBox::FromCenterSize(const glm::vec3& centre, const glm::vec3& size) {
    BoundingBox box;
    box.centre = centre;
    box.size = size;
    box.max = centre + size * 0.5f;
    box.min = centre - size * 0.5f;
    return box;
}

void BoundingBox::SetCenter(const glm::vec3& newCentre) {
    centre = newCentre;
    max = newCentre + size * 0.5f;
    min = newCentre - size * 0.5f;
}

void BoundingBox::Assign(const BoundingBox& other) {
    *this = other;
}

void Segment::Set(const glm::vec3& newStart, const glm::vec3& newEnd) {
    start = newStart;
    end = newEnd;
    direction = newEnd - newStart;
    // Direction (3, 0, 4) gives side (-4, 0, 3), perpendicular in the ground plane.
    side = glm::vec3(-direction.z, direction.y, direction.x);
}

BoxFace BoxFace::FromCorners(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3) {
    BoxFace face;
    face.p0 = p0;
    face.p1 = p1;
    face.p2 = p2;
    face.p3 = p3;
    // Corner order decides which way the normal points: p0 (1,0,0), p1 (0,0,0), p3 (0,1,0) give
    // (0,0,1). p2 plays no part in the plane.
    face.n = glm::normalize(glm::cross(p0 - p1, p3 - p1));
    face.d = -glm::dot(face.n, p0);
    return face;
}
