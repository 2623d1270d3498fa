/*
 * Attribute locations are bound first because GL applies them only at link time; uniform locations
 * can be fetched only afterwards.
 */
#include "engine/graphics/shaders/ShadowMapAnimatedProgram.h"

bool ShadowMapAnimatedProgram::Init() {
    BindAttribute("iPos", 0);
    BindAttribute("iBoneIDs", 3);
    BindAttribute("iWeights", 4);
    if (!LinkProgram()) return false;
    wvpMatrix = GetUniformLocation("wvpMatrix");
    gBones = GetUniformLocation("gBones[0]");
    return AllFound({wvpMatrix, gBones});
}
