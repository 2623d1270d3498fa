#pragma once
// Bloom: the emissive filter makes the glow source from "Last" (the tone-mapped image, unit 0) and
// the scene's "Emissive" target (unit 1); up to eight two-pass blurs, each at half the width and
// height of the one before, spread it; the combine program adds the blurred glow (unit 0) to the
// tone-mapped image (unit 1). Programs, in order: "Blur", "Average", "EmissiveFilter".
// Publishes "Albedo" followed by its id.

#include <array>

#include "engine/graphics/post/ArithmeticEffect.h"
#include "engine/graphics/post/Blur2DEffect.h"
#include "engine/memory/MemoryManager.h"

constexpr int32_t kMaxBloomPasses = 8;

class BloomEffect : public EffectRender {
public:
    // Blur pass i is (width >> i) x (height >> i); passes in use = the description's pass count,
    // at most eight.
    explicit BloomEffect(const EffectDesc& desc);

    // "Last" on unit 0, "Emissive" on unit 1.
    void BindInputs(EffectChain& chain) override;
    void Render() override;
    // Passes in use (at most eight); the blur settings go to all eight passes.
    void SetParams(const BloomParams& params) override;
    // Its own target and the filter at the full size, blur pass i at the size >> i.
    void Resize(int32_t newWidth, int32_t newHeight) override;
    // The combine of the last Render into whatever framebuffer and viewport are bound (used when
    // combineToScreen left it out of Render).
    void DrawCombine() const;

    OwnedObject<ArithmeticEffect> emissiveFilter;
    std::array<OwnedObject<Blur2DEffect>, kMaxBloomPasses> blurPasses;
    ShaderProgram* combineProgram = nullptr;  // the second of the list
    // Set by the renderer for a frame whose window shows the bloom's result pixel for pixel: Render
    // then leaves the combine to DrawCombine, which writes it straight into the window.
    bool combineToScreen = false;
    GLuint combineGlow = 0;   // the last Render's blurred glow
    GLuint combineImage = 0;  // and the tone-mapped image under it
    // NOTE: the passes in use are the base's passCount; 0 or below skips the blurs, and the
    // combine then adds the unblurred filter result.
};
