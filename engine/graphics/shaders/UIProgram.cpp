/*
 * Init returns false in two cases: a failed link, which keeps the old locations, or a missing
 * uniform.
 */
#include "engine/graphics/shaders/UIProgram.h"

bool UIProgram::Init() {
    BindAttribute("iPos", 0);
    BindAttribute("iCoord", 1);
    if (!LinkProgram()) return false;
    gSampler = GetUniformLocation("gSampler");
    wvpMatrix = GetUniformLocation("wvpMatrix");
    uvMatrix = GetUniformLocation("uvMatrix");
    return AllFound({gSampler, wvpMatrix, uvMatrix});
}
