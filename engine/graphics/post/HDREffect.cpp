/*
 * Draws the input that BindInputs left on texture unit 0 through the HDR program into the effect's
 * own target, with the exposure and middle grey last stored by SetParams.
 */
#include "engine/graphics/post/HDREffect.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/graphics/post/ScreenQuad.h"
#include "engine/graphics/shaders/HDRProgram.h"

HDREffect::HDREffect(const EffectDesc& desc) : EffectRender(desc) {
    // The cast gives null for a null entry as well as for a program of another type; Render then
    // clears the target instead of drawing.
    if (!programs.empty()) program = dynamic_cast<HDRProgram*>(programs[0]);
    AddAlbedoOutput();
}

void HDREffect::Render() {
    target.Bind();
    if (program == nullptr) {
        glClear(target.GetClearMask());
    } else {
        program->Use();
        // A uniform the program does not have (-1) is left out; the luminance maps are not set.
        if (program->gHDRMap != -1) glUniform1i(program->gHDRMap, 0);
        // Uniforms are uploaded on each Render, so a SetParams call takes effect at the next draw.
        if (program->exposure != -1) glUniform1f(program->exposure, exposure);
        if (program->g_fMiddleGrey != -1) glUniform1f(program->g_fMiddleGrey, middleGrey);
        if (program->worldViewProjectionTransform != -1) {
            glUniformMatrix4fv(program->worldViewProjectionTransform, 1, GL_FALSE,
                               glm::value_ptr(g_ScreenQuadTransform));
        }
        if (program->halfScreen != -1) glUniform1i(program->halfScreen, halfScreen);
        DrawScreenQuad();
    }
    BindDefaultFrameBuffer();
}

void HDREffect::SetParams(const HDRParams& params) {
    exposure = params.exposure;
    maxLuminance = params.maxLuminance;
    middleGrey = params.middleGrey;
}
