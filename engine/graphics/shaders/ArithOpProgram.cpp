/*
 * Links a two-texture screen-quad program and, on each Use, sets its samplers and transform again.
 */
#include "engine/graphics/shaders/ArithOpProgram.h"

#include "engine/graphics/post/ScreenQuad.h"

#include <glm/gtc/type_ptr.hpp>

bool ArithOpProgram::Init() {
    BindAttribute("iPosition", 0);
    BindAttribute("iTexCoord", 1);
    if (!LinkProgram()) return false;
    albedoMap1 = GetUniformLocation("albedoMap1");
    albedoMap2 = GetUniformLocation("albedoMap2");
    wvpMatrix = GetUniformLocation("wvpMatrix");
    return AllFound({albedoMap1, albedoMap2, wvpMatrix});
}

void ArithOpProgram::Use() {
    // Must come first, since glUniform calls write to the current program. The caller binds the
    // textures on units 0 and 1.
    glUseProgram(program);
    glUniform1i(albedoMap1, 0);
    glUniform1i(albedoMap2, 1);
    glUniformMatrix4fv(wvpMatrix, 1, GL_FALSE, glm::value_ptr(g_ScreenQuadTransform));
}
