#include "engine/graphics/post/NoInputEffect.h"

#include "engine/graphics/post/ScreenQuad.h"
#include "engine/graphics/shaders/ShaderProgram.h"

NoInputEffect::NoInputEffect(const EffectDesc& desc) : EffectRender(desc) {
    if (!programs.empty()) program = programs[0];
    AddAlbedoOutput();
}

void NoInputEffect::Render() {
    RenderProgramOverTarget(target, program);
}

void RenderProgramOverTarget(const FrameBuffer& target, ShaderProgram* program) {
    target.Bind();
    if (program != nullptr) {
        program->Use();
        DrawScreenQuad();  // covers the whole target
    } else {
        // A program missing from the configuration was reported at start-up: the target stays clear.
        glClear(target.GetClearMask());
    }
    BindDefaultFrameBuffer();
}
