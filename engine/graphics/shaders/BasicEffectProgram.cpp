/*
 * Links a one-texture screen-quad program whose Use prepares everything but the texture, which the
 * caller binds on unit 0.
 */
#include "engine/graphics/shaders/BasicEffectProgram.h"

#include "engine/graphics/post/ScreenQuad.h"

#include <glm/gtc/type_ptr.hpp>

bool BasicEffectProgram::Init() {
    BindAttribute("iPosition", 0);
    BindAttribute("iTexCoord", 1);
    if (!LinkProgram()) return false;
    albedoMap = GetUniformLocation("albedoMap");
    wvpMatrix = GetUniformLocation("wvpMatrix");
    return AllFound({albedoMap, wvpMatrix});
}

void BasicEffectProgram::Use() {
    // The uniform calls below write to whichever program is current.
    glUseProgram(program);
    glUniform1i(albedoMap, 0);
    glUniformMatrix4fv(wvpMatrix, 1, GL_FALSE, glm::value_ptr(g_ScreenQuadTransform));
}
