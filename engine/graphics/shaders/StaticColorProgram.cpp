/*
 * Binds position and texture coordinate, links, then looks up four uniforms; one that the GLSL
 * compiler drops as unused also makes Init return false.
 */
#include "engine/graphics/shaders/StaticColorProgram.h"

bool StaticColorProgram::Init() {
    BindAttribute("inputPosition", 0);
    BindAttribute("inputTexCoord", 1);
    if (!LinkProgram()) return false;
    wvpMatrix = GetUniformLocation("wvpMatrix");
    uvMatrix = GetUniformLocation("uvMatrix");
    colorOverlay = GetUniformLocation("colorOverlay");
    albedoTexture = GetUniformLocation("albedoTexture");
    return AllFound({wvpMatrix, uvMatrix, colorOverlay, albedoTexture});
}
