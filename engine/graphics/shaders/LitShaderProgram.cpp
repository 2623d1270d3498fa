/*
 * Passes lights on to the shared upload functions and fetches the uniform locations that both lit
 * programs use; until that fetch has run, the locations are -1 and light uploads are skipped.
 */
#include "engine/graphics/shaders/LitShaderProgram.h"

void LitShaderProgram::SetDirectionalLight(const DirectionalLight& light) { UploadDirectionalLight(lights, light); }

void LitShaderProgram::SetPointLights(int count, const PointLight* const* pointLights) {
    UploadPointLights(lights, count, pointLights);
}

// Needs a linked program. A new link may move uniforms, so the locations have to be fetched again
// after each one.
void LitShaderProgram::FetchLitLocations() {
    wvpMatrix = GetUniformLocation("wvpMatrix");
    worldMatrix = GetUniformLocation("worldMatrix");
    viewMatrix = GetUniformLocation("viewMatrix");
    uvMatrix = GetUniformLocation("uvMatrix");
    eye = GetUniformLocation("eye");
    specularColor = GetUniformLocation("specularColor");
    specularPower = GetUniformLocation("specularPower");
    roughness = GetUniformLocation("roughness");
    FetchLightLocations(program, lights);
    shaderTexture = GetUniformLocation("shaderTexture");
    shadowTexture = GetUniformLocation("shadowTexture");
    emissiveMap = GetUniformLocation("emissiveMap");
    shadowMVP = GetUniformLocation("shadowMVP");
}
