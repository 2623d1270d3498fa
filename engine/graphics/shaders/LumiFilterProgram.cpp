#include "engine/graphics/shaders/LumiFilterProgram.h"

bool LumiFilterProgram::Init() {
    BindAttribute("inputPosition", 0);
    BindAttribute("inputTexCoord", 1);
    BindAttribute("inputNormal", 2);
    if (!LinkProgram()) return false;
    textureMap = GetUniformLocation("textureMap");
    worldViewProjectionTransform = GetUniformLocation("worldViewProjectionTransform");
    lumnianceLimit = GetUniformLocation("lumnianceLimit");
    return true;
}
