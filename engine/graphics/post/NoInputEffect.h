#pragma once
// An effect that draws its one program over its whole target (inputs bound by BindInputs).
// Publishes "Albedo" followed by its id.

#include "engine/graphics/post/EffectRender.h"

class NoInputEffect : public EffectRender {
public:
    explicit NoInputEffect(const EffectDesc& desc);

    void Render() override;

    ShaderProgram* program = nullptr;  // the first of the list; null draws nothing
};

// Binds the target, draws the program over all of it with the screen quad (a missing program
// clears it instead) and goes back to the default framebuffer. Shared by NoInputEffect and
// ArithmeticEffect.
void RenderProgramOverTarget(const FrameBuffer& target, ShaderProgram* program);
