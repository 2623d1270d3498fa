/*
 * Builds the scene target from one description used twice: a copy without programs and chain goes
 * to the base class, while its size shapes the framebuffer description.
 */
#include "engine/graphics/post/FirstEffect.h"

namespace {

FrameBufferDesc SceneTargetDesc(const EffectDesc& desc) {
    FrameBufferDesc target;
    target.depthMode = kDepthStencilTexture;
    target.width = desc.width;
    target.height = desc.height;
    target.colourCount = 3;
    target.internalFormats[0] = GL_RGBA16F;
    target.types[0] = GL_HALF_FLOAT;
    target.internalFormats[1] = GL_RGBA8;
    target.internalFormats[2] = GL_RGBA8;
    return target;
}

EffectDesc WithoutProgramsOrChain(const EffectDesc& desc) {
    EffectDesc own = desc;
    own.programs.clear();
    own.chain = nullptr;
    return own;
}

}  // namespace

FirstEffect::FirstEffect(const EffectDesc& desc)
    : EffectRender(WithoutProgramsOrChain(desc), SceneTargetDesc(desc)) {
    // Attachment numbers run one above the colour index: "Normal" 2 is colour target 1, an RGBA8
    // texture.
    outputs = {{"Albedo", 1}, {"Depth", 0}, {"Normal", 2}, {"Emissive", 3}};
}
