/*
 * Links the tone-mapping program on the shared mesh inputs and looks up its uniforms. Locations
 * may be -1 after a successful Init, which glUniform calls silently ignore.
 */
#include "engine/graphics/shaders/HDRProgram.h"

bool HDRProgram::Init() {
    BindMeshAttributes();
    if (!LinkProgram()) return false;
    gHDRMap = GetUniformLocation("gHDRMap");
    gLumMap = GetUniformLocation("gLumMap");
    gPrevLumMap = GetUniformLocation("gPrevLumMap");
    worldViewProjectionTransform = GetUniformLocation("worldViewProjectionTransform");
    exposure = GetUniformLocation("exposure");
    g_fMiddleGrey = GetUniformLocation("g_fMiddleGrey");
    g_fMaxLuminance = GetUniformLocation("g_fMaxLuminance");
    halfScreen = GetUniformLocation("halfScreen");
    return true;
}
