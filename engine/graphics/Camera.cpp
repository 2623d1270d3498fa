/*
 * Turns a camera's transform into its eye position and view matrix without a general matrix
 * inverse.
 */
#include "engine/graphics/Camera.h"

glm::vec3 GetEyePosition(const Camera& camera) {
    return -glm::vec3(camera.transform[3]);
}

glm::mat4 ComputeViewMatrix(const Camera& camera) {
    const glm::mat4& t = camera.transform;
    glm::mat4 rotation = t;
    rotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Transposing inverts only orthonormal axes, so the transform must carry no scale.
    glm::mat4 view = glm::transpose(rotation);
    // R^T x (-t, w), then negated: R^T x t.
    glm::vec4 moved = view * glm::vec4(-glm::vec3(t[3]), t[3][3]);
    view[3] = glm::vec4(-moved.x, -moved.y, -moved.z, moved.w);
    return view;
}
