#include "engine/graphics/scene/LaserBeam.h"

namespace {

// Below these the beam's direction, or the direction from its axis to the eye, is lost in rounding.
constexpr float kMinBeamLength = 1e-5f;
constexpr float kMinEyeDistance = 1e-5f;

}  // namespace

bool BuildBeamQuadMatrices(const glm::vec3& endA, const glm::vec3& endB, const glm::vec3& eye, float width,
                           glm::mat4 quads[3]) {
    const glm::vec3 beam = endB - endA;
    const float length = glm::length(beam);
    if (!(length > kMinBeamLength)) return false;
    const glm::vec3 along = beam / length;

    // The direction from the beam's axis toward the eye.
    const glm::vec3 toEye = eye - endA;
    const glm::vec3 across = toEye - along * (glm::dot(toEye, along) / glm::dot(along, along));
    const float acrossLength = glm::length(across);
    if (!(acrossLength > kMinEyeDistance)) return false;
    const glm::vec3 facing = across / acrossLength;
    const glm::vec3 side = glm::cross(along, facing);

    for (int j = 0; j < 3; ++j) {
        quads[j][0] = glm::vec4(side * width, 0.0f);
        quads[j][1] = glm::vec4(along * width, 0.0f);
        quads[j][2] = glm::vec4(facing * width, 0.0f);
    }
    quads[0][3] = glm::vec4(endA + beam * (0.5f / length), 1.0f);
    quads[1][1] = glm::vec4(along * (length - width), 0.0f);
    quads[1][3] = glm::vec4((endA + endB) * 0.5f, 1.0f);
    quads[2][3] = glm::vec4(endA + beam * (1.0f - 0.5f / length), 1.0f);
    return true;
}
