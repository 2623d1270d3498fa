/*
 * Looks up a program's light uniforms by their GLSL names and writes light values through the
 * stored locations. FetchLightLocations needs a linked program; the uploads write to the current
 * program, which must be the one the locations came from. Locations of -1 are skipped, so a shader
 * may use just some of the fields.
 */
#include "engine/graphics/shaders/LightUniforms.h"

#include "engine/graphics/Lights.h"

#include <algorithm>
#include <cstdio>

namespace {

GLint SlotLocation(GLuint program, const char* pattern, int slot) {
    char name[128];
    // Each member of a GLSL struct array has its own location; slot 2 gives names such as
    // "gPointLights[2].position".
    std::snprintf(name, sizeof(name), pattern, slot);
    return glGetUniformLocation(program, name);
}

void UploadColor(GLint location, const glm::vec4& color, float intensity) {
    if (location == -1) return;
    // Alpha is scaled too: (1, 0.5, 0, 1) at intensity 2 is sent as (2, 1, 0, 2).
    const glm::vec4 scaled = color * intensity;
    glUniform4f(location, scaled.x, scaled.y, scaled.z, scaled.w);
}

}  // namespace

void FetchLightLocations(GLuint program, LightLocations& locations) {
    locations.dirLightDirection = glGetUniformLocation(program, "gDirLight.direction");
    locations.dirLightAmbientColor = glGetUniformLocation(program, "gDirLight.base.ambientColor");
    locations.dirLightDiffuseColor = glGetUniformLocation(program, "gDirLight.base.diffuseColor");
    locations.numPointLights = glGetUniformLocation(program, "gNumPointLights");
    for (int i = 0; i < kMaxPointLights; ++i) {
        PointLightLocations& slot = locations.pointLights[i];
        slot.ambientColor = SlotLocation(program, "gPointLights[%d].base.ambientColor", i);
        slot.diffuseColor = SlotLocation(program, "gPointLights[%d].base.diffuseColor", i);
        slot.position = SlotLocation(program, "gPointLights[%d].position", i);
        slot.attenuation = SlotLocation(program, "gPointLights[%d].attenuation", i);
    }
}

void UploadDirectionalLight(const LightLocations& locations, const DirectionalLight& light) {
    if (locations.dirLightDirection != -1) {
        glUniform3f(locations.dirLightDirection, light.direction.x, light.direction.y, light.direction.z);
    }
    UploadColor(locations.dirLightAmbientColor, light.ambientColor, light.ambientIntensity);
    UploadColor(locations.dirLightDiffuseColor, light.diffuseColor, light.diffuseIntensity);
}

void UploadPointLights(const LightLocations& locations, int count, const PointLight* const* lights) {
    // Keeps the loop inside the location array: a negative count becomes 0, and lights past
    // kMaxPointLights are dropped.
    const int used = std::clamp(count, 0, kMaxPointLights);
    if (locations.numPointLights != -1) glUniform1i(locations.numPointLights, used);
    // Slots from `used` on keep their earlier values, so the shader has to stop at the count sent
    // above.
    for (int i = 0; i < used; ++i) {
        // The first `used` pointers must not be null; with a count of 0 the array is not read.
        const PointLight& light = *lights[i];
        const PointLightLocations& slot = locations.pointLights[i];
        UploadColor(slot.ambientColor, light.ambientColor, light.ambientIntensity);
        UploadColor(slot.diffuseColor, light.diffuseColor, light.diffuseIntensity);
        if (slot.position != -1) glUniform3f(slot.position, light.position.x, light.position.y, light.position.z);
        if (slot.attenuation != -1) {
            glUniform3f(slot.attenuation, light.attenuationConstant, light.attenuationLinear,
                        light.attenuationExponent);
        }
    }
}
