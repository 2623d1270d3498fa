#include "engine/graphics/post/EffectRender.h"

#include <cstdio>

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/EffectChain.h"

namespace {

// A post effect draws one screen quad over its whole target with depth testing off in effect
// (no depth attachment), so it needs neither a depth buffer nor a clear before drawing.
FrameBufferDesc DefaultTargetDesc(const EffectDesc& desc) {
    FrameBufferDesc target;
    target.depthMode = kDepthNone;
    target.width = desc.width;
    target.height = desc.height;
    return target;
}

}  // namespace

EffectRender::EffectRender(const EffectDesc& desc) : EffectRender(desc, DefaultTargetDesc(desc)) {}

EffectRender::EffectRender(const EffectDesc& desc, const FrameBufferDesc& targetDesc)
    : programs(desc.programs),
      chain(desc.chain),
      id(desc.id),
      passCount(desc.passCount),
      width(desc.width),
      height(desc.height) {
    target.Create(targetDesc);
}

EffectRender::~EffectRender() {
    target.Destroy();
}

void EffectRender::BindInputs(EffectChain& effectChain) {
    SetCachedActiveTexture(0);
    effectChain.BindInputTexture("Last");
}

void EffectRender::Resize(int32_t newWidth, int32_t newHeight) {
    width = newWidth;
    height = newHeight;
    target.Resize(newWidth, newHeight);
}

GLuint EffectRender::GetAttachmentTexture(int32_t attachment) const {
    if (attachment == 0) return target.GetDepthTexture();
    if (attachment > target.GetDesc().colourCount) return 0;
    return target.GetColourTexture(attachment - 1);
}

void EffectRender::AddAlbedoOutput() {
    char name[24];
    FormatAlbedoName(id, name, sizeof name);
    outputs.push_back(EffectOutput{name, 1});
}

void FormatAlbedoName(int32_t number, char* out, size_t outSize) {
    std::snprintf(out, outSize, "Albedo%d", static_cast<int>(number));
}
