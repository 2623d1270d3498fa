#pragma once
// Lit skinned meshes ("animated"): the static program's lighting on vertices posed by the bone
// palette. Every animated instance receives shadows and light.
// Init reports whether "wvpMatrix", "gBones[0]" and "shaderTexture" are found after a successful link.

#include "engine/graphics/shaders/LightUniforms.h"
#include "engine/graphics/shaders/ShaderProgram.h"

class AnimatedProgram : public ShaderProgram {
public:
    bool Init() override;

    // Upload the renderer's lights; the program must be current.
    void SetDirectionalLight(const DirectionalLight& light);
    void SetPointLights(int count, const PointLight* const* lights);

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;      // mat4: the instance's world-view-projection
    GLint gBones = -1;         // "gBones[0]", mat4 array: the bone palette, count = joints
    GLint worldMatrix = -1;    // mat4: the instance's world matrix
    GLint viewMatrix = -1;     // not set by the engine
    GLint uvMatrix = -1;       // mat3: the instance's texture-coordinate transform
    GLint colorOverlay = -1;   // vec4: the instance's colour
    GLint eye = -1;            // vec3: the camera position in world space
    LightLocations lights;     // gDirLight, gNumPointLights, gPointLights[0..4]
    GLint specularColor = -1;  // vec4: specular colour x specular intensity
    GLint specularPower = -1;  // float
    GLint roughness = -1;      // float
    GLint shaderTexture = -1;  // sampler: unit 0, the colour texture
    GLint shadowTexture = -1;  // sampler: unit 2, the shadow depth map
    GLint emissiveMap = -1;    // sampler: unit 3, the emissive texture
    GLint shadowMVP = -1;      // mat4: biased light view-projection x world
};
