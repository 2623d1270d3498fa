#pragma once
// An effect that combines two inputs with one program: "Last" on texture unit 0 and the output
// "Albedo" followed by (id - offset) on unit 1. The bloom effect uses one as its emissive filter.
// Publishes "Albedo" followed by its id.

#include "engine/graphics/post/EffectRender.h"

class ArithmeticEffect : public EffectRender {
public:
    explicit ArithmeticEffect(const EffectDesc& desc);

    void BindInputs(EffectChain& chain) override;
    void Render() override;

    ShaderProgram* program = nullptr;  // the first of the list; null draws nothing
    int32_t offset = 0;
};
