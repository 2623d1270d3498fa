#pragma once
// What the two lit programs ("static" and "animated") share: the mesh attributes, the surface,
// camera and shadow uniforms, and the lights. Each subclass binds its own extra attributes,
// fetches its own extra uniforms and keeps its own Init rule.

#include "engine/graphics/shaders/LightUniforms.h"
#include "engine/graphics/shaders/ShaderProgram.h"

class LitShaderProgram : public ShaderProgram {
public:
    // Upload the renderer's lights; the program must be current.
    void SetDirectionalLight(const DirectionalLight& light);
    void SetPointLights(int count, const PointLight* const* lights);

    // Uniform locations, -1 when the linked program has no such uniform.
    GLint wvpMatrix = -1;      // mat4: the instance's world-view-projection
    GLint worldMatrix = -1;    // mat4: the instance's world matrix
    GLint viewMatrix = -1;     // fetched for shaders that declare it; no pass needs a view matrix apart from wvp
    GLint uvMatrix = -1;       // mat3: the instance's texture-coordinate transform
    GLint eye = -1;            // vec3: the camera position in world space
    LightLocations lights;     // gDirLight, gNumPointLights, gPointLights[0..4]
    GLint specularColor = -1;  // vec4: specular colour x specular intensity
    GLint specularPower = -1;  // float
    GLint roughness = -1;      // float
    GLint shaderTexture = -1;  // sampler: unit 0, the colour texture
    GLint shadowTexture = -1;  // sampler: unit 2, the shadow depth map
    GLint emissiveMap = -1;    // sampler: unit 3, the emissive texture
    GLint shadowMVP = -1;      // mat4: biased light view-projection x world

protected:
    // Fetches every location above (after a successful link).
    void FetchLitLocations();
};
