/*
 * Links with the shared mesh attributes and fetches both uniform locations again, since relinking
 * may change them.
 */
#include "engine/graphics/shaders/SimpleProgram.h"

bool SimpleProgram::Init() {
    BindMeshAttributes();
    if (!LinkProgram()) return false;
    gHDRMap = GetUniformLocation("gHDRMap");
    worldViewProjectionTransform = GetUniformLocation("worldViewProjectionTransform");
    return true;
}
