/*
 * Links with colour on slot 4, not next to position on slot 0.
 */
#include "engine/graphics/shaders/ColorProgram.h"

bool ColorProgram::Init() {
    BindAttribute("iPos", 0);
    BindAttribute("iColor", 4);
    if (!LinkProgram()) return false;
    wvpMatrix = GetUniformLocation("wvpMatrix");
    return AllFound({wvpMatrix});
}
