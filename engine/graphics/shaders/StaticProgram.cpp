#include "engine/graphics/shaders/StaticProgram.h"

bool StaticProgram::Init() {
    BindAttribute("inputPosition", 0);
    BindAttribute("inputTexCoord", 1);
    BindAttribute("inputNormal", 2);
    if (!LinkProgram()) return false;
    wvpMatrix = GetUniformLocation("wvpMatrix");
    worldMatrix = GetUniformLocation("worldMatrix");
    viewMatrix = GetUniformLocation("viewMatrix");
    color = GetUniformLocation("color");
    uvMatrix = GetUniformLocation("uvMatrix");
    eye = GetUniformLocation("eye");
    specularColor = GetUniformLocation("specularColor");
    specularPower = GetUniformLocation("specularPower");
    roughness = GetUniformLocation("roughness");
    FetchLightLocations(program, lights);
    shaderTexture = GetUniformLocation("shaderTexture");
    shadowTexture = GetUniformLocation("shadowTexture");
    emissiveMap = GetUniformLocation("emissiveMap");
    isReceiver = GetUniformLocation("isReceiver");
    isLightReceiver = GetUniformLocation("isLightReceiver");
    shadowMVP = GetUniformLocation("shadowMVP");
    return true;
}

void StaticProgram::SetDirectionalLight(const DirectionalLight& light) { UploadDirectionalLight(lights, light); }

void StaticProgram::SetPointLights(int count, const PointLight* const* pointLights) {
    UploadPointLights(lights, count, pointLights);
}
