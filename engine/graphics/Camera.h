#pragma once
// The renderer's view record. The renderer reads only `transform`: its three rotation columns are
// the camera's axes in world space and its translation column holds the eye position negated (a
// camera whose eye is at E stores -E). The match camera begins with a Camera, so a pointer to it
// can be installed as the renderer's current camera.

#include <glm/glm.hpp>

struct Camera {
    glm::mat4 transform{1.0f};  // column-major; translation = minus the eye position
};

// The eye position in world space: minus the transform's translation.
glm::vec3 GetEyePosition(const Camera& camera);

// The view matrix [R^T | R^T t] of a camera transform [R | t]: the rigid inverse of a camera
// placed at -t.
glm::mat4 ComputeViewMatrix(const Camera& camera);
