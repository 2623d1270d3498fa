#include "engine/graphics/shaders/SimpleProgram.h"

bool SimpleProgram::Init() {
    BindAttribute("inputPosition", 0);
    BindAttribute("inputTexCoord", 1);
    BindAttribute("inputNormal", 2);
    if (!LinkProgram()) return false;
    gHDRMap = GetUniformLocation("gHDRMap");
    worldViewProjectionTransform = GetUniformLocation("worldViewProjectionTransform");
    return true;
}
