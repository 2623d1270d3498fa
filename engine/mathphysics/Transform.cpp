#include "engine/mathphysics/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// Below this length a direction is taken as none (its normalisation would divide by zero).
constexpr float kMinDirectionLength = 1e-6f;

// R about a unit axis through the origin leaves column 3 alone, so the transform turns about its own position.
void RotateAbout(glm::mat4& transform, float angleDegrees, const glm::vec3& axis) {
    transform = transform * glm::rotate(glm::mat4(1.0f), angleDegrees * kDegreesToRadians, axis);
}

} // namespace

void RotateAboutX(glm::mat4& transform, float angleDegrees) {
    RotateAbout(transform, angleDegrees, glm::vec3(1.0f, 0.0f, 0.0f));
}

void RotateAboutY(glm::mat4& transform, float angleDegrees) {
    RotateAbout(transform, angleDegrees, glm::vec3(0.0f, 1.0f, 0.0f));
}

void RotateAboutZ(glm::mat4& transform, float angleDegrees) {
    RotateAbout(transform, angleDegrees, glm::vec3(0.0f, 0.0f, 1.0f));
}

void FaceTowards(glm::mat4& transform, const glm::vec3& point) {
    const glm::vec3 position(transform[3]);
    const glm::vec3 towards = -point - position;
    const float towardsLength = glm::length(towards);
    if (!(towardsLength >= kMinDirectionLength)) return;
    const glm::vec3 f = towards / towardsLength;

    // x = (0, 1, 0) x f, horizontal. Along y that is zero: keep the old x axis, minus its part along f.
    glm::vec3 x(f.z, 0.0f, -f.x);
    if (glm::length(x) < kMinDirectionLength) {
        const glm::vec3 oldX(transform[0]);
        x = oldX - glm::dot(oldX, f) * f;
        if (glm::length(x) < kMinDirectionLength) x = glm::vec3(1.0f, 0.0f, 0.0f);
    }
    x = glm::normalize(x);
    const glm::vec3 y = glm::normalize(glm::cross(f, x));

    transform[0] = glm::vec4(x, 0.0f);
    transform[1] = glm::vec4(y, 0.0f);
    transform[2] = glm::vec4(f, 0.0f);
}

void ApplyScale(glm::mat4& transform, const glm::mat4& source) {
    for (int column = 0; column < 3; ++column) {
        const float scale = glm::length(transform[column]);
        transform[column] = scale * source[column];
    }
}
