#include "engine/graphics/shaders/AnimatedProgram.h"

bool AnimatedProgram::Init() {
    BindAttribute("inputPosition", 0);
    BindAttribute("inputTexCoord", 1);
    BindAttribute("inputNormal", 2);
    BindAttribute("inputBoneIDs", 3);
    BindAttribute("inputWeights", 4);
    if (!LinkProgram()) return false;
    wvpMatrix = GetUniformLocation("wvpMatrix");
    gBones = GetUniformLocation("gBones[0]");
    worldMatrix = GetUniformLocation("worldMatrix");
    viewMatrix = GetUniformLocation("viewMatrix");
    uvMatrix = GetUniformLocation("uvMatrix");
    colorOverlay = GetUniformLocation("colorOverlay");
    eye = GetUniformLocation("eye");
    specularColor = GetUniformLocation("specularColor");
    specularPower = GetUniformLocation("specularPower");
    roughness = GetUniformLocation("roughness");
    FetchLightLocations(program, lights);
    shaderTexture = GetUniformLocation("shaderTexture");
    shadowTexture = GetUniformLocation("shadowTexture");
    emissiveMap = GetUniformLocation("emissiveMap");
    shadowMVP = GetUniformLocation("shadowMVP");
    return AllFound({wvpMatrix, gBones, shaderTexture});
}

void AnimatedProgram::SetDirectionalLight(const DirectionalLight& light) { UploadDirectionalLight(lights, light); }

void AnimatedProgram::SetPointLights(int count, const PointLight* const* pointLights) {
    UploadPointLights(lights, count, pointLights);
}
