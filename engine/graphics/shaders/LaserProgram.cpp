/*
 * Links the beam program; only the transform is required, so the texture and colour uniforms may
 * be absent.
 */
#include "engine/graphics/shaders/LaserProgram.h"

bool LaserProgram::Init() {
    BindAttribute("iPos", 0);
    BindAttribute("iCoord", 1);
    if (!LinkProgram()) return false;
    wvpMatrix = GetUniformLocation("wvpMatrix");
    uvMatrix = GetUniformLocation("uvMatrix");
    gSampler = GetUniformLocation("gSampler");
    color = GetUniformLocation("color");
    return AllFound({wvpMatrix});
}
