/*
 * Fixes the vertex input slots before linking, since GL applies attribute bindings only at link
 * time, then looks up the uniforms.
 */
#include "engine/graphics/shaders/AccProgram.h"

bool AccProgram::Init() {
    BindAttribute("iPosition", 0);
    BindAttribute("iTexCoord", 1);
    BindAttribute("iNormal", 2);
    if (!LinkProgram()) return false;
    textureMap1 = GetUniformLocation("textureMap1");
    textureMap2 = GetUniformLocation("textureMap2");
    wvpMatrix = GetUniformLocation("wvpMatrix");
    weight = GetUniformLocation("weight");
    return true;
}
