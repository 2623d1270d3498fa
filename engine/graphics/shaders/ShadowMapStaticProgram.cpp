/*
 * Prepares a position-only program; a failed link leaves wvpMatrix at its previous value.
 */
#include "engine/graphics/shaders/ShadowMapStaticProgram.h"

bool ShadowMapStaticProgram::Init() {
    BindAttribute("iPos", 0);
    if (!LinkProgram()) return false;
    wvpMatrix = GetUniformLocation("wvpMatrix");
    return AllFound({wvpMatrix});
}
