#pragma once
// The scene's light records. The level file writes the directional light's values; light
// objects embed a PointLight and register its address with the renderer. The lit programs
// upload every colour multiplied by its intensity.

#include <glm/glm.hpp>

// The part common to both lights.
struct BaseLight {
    float ambientIntensity = 0.0f;
    glm::vec4 ambientColor{0.0f, 0.3f, 0.3f, 1.0f};
    float diffuseIntensity = 1.0f;
    glm::vec4 diffuseColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// The one scene-wide light: 13 floats.
struct DirectionalLight : BaseLight {
    glm::vec3 direction{-0.57f, -0.69f, -0.44f};
};

// A light at a point with constant, linear and squared-distance attenuation: 16 floats.
struct PointLight : BaseLight {
    glm::vec3 position{0.0f, 1.0f, 0.0f};
    float attenuationConstant = 1.0f;
    float attenuationLinear = 0.045f;
    float attenuationExponent = 0.0075f;
};
