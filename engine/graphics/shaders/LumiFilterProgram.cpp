/*
 * Binds the mesh attributes before linking, since bindings only count at the next link, then
 * fetches three uniform locations.
 */
#include "engine/graphics/shaders/LumiFilterProgram.h"

bool LumiFilterProgram::Init() {
    BindMeshAttributes();
    if (!LinkProgram()) return false;
    textureMap = GetUniformLocation("textureMap");
    worldViewProjectionTransform = GetUniformLocation("worldViewProjectionTransform");
    lumnianceLimit = GetUniformLocation("lumnianceLimit");
    return true;
}
