/*
 * Links the text program; only a failed link fails Init, so each location may be -1.
 */
#include "engine/graphics/shaders/FontProgram.h"

bool FontProgram::Init() {
    BindAttribute("iPos", 0);
    BindAttribute("iCoord", 1);
    if (!LinkProgram()) return false;
    wvpMatrix = GetUniformLocation("wvpMatrix");
    uvMatrix = GetUniformLocation("uvMatrix");
    gSampler = GetUniformLocation("gSampler");
    vColor = GetUniformLocation("vColor");
    return true;
}
