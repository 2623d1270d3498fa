#pragma once
// The light uniforms shared by the two lit programs ("static" and "animated"): one directional
// light and five point-light slots. Colours are uploaded multiplied by their intensities; every
// upload whose location is -1 is skipped, so a lit shader may leave out any light uniform.

#include <GL/glew.h>

struct DirectionalLight;
struct PointLight;

constexpr int kMaxPointLights = 5;

struct PointLightLocations {
    GLint ambientColor = -1;  // "gPointLights[i].base.ambientColor"
    GLint diffuseColor = -1;  // "gPointLights[i].base.diffuseColor"
    GLint position = -1;      // "gPointLights[i].position"
    GLint attenuation = -1;   // "gPointLights[i].attenuation": constant, linear, exponent
};

struct LightLocations {
    GLint dirLightDirection = -1;     // "gDirLight.direction"
    GLint dirLightAmbientColor = -1;  // "gDirLight.base.ambientColor"
    GLint dirLightDiffuseColor = -1;  // "gDirLight.base.diffuseColor"
    GLint numPointLights = -1;        // "gNumPointLights"
    PointLightLocations pointLights[kMaxPointLights];
};

// Fetches the directional light, the point-light count and the five slots, in that order.
void FetchLightLocations(GLuint program, LightLocations& locations);
// Uploads the light to the current program.
void UploadDirectionalLight(const LightLocations& locations, const DirectionalLight& light);
// Uploads the first `count` lights to the current program with their count; the shaders hold five,
// so a larger count is clamped to five.
void UploadPointLights(const LightLocations& locations, int count, const PointLight* const* lights);
