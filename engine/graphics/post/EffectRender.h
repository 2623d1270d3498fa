#pragma once
// The base of every post effect of the EffectChain: it owns the effect's render target, the names
// under which the chain publishes the target's textures, and the programs it draws with (not
// owned). Effects are made by NewObject and deleted through the virtual destructor (DeleteObject).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/post/EffectParams.h"
#include "engine/graphics/post/FrameBuffer.h"

class EffectChain;
class ShaderProgram;

// What every effect constructor is given.
struct EffectDesc {
    int32_t size = 40;      // the record's size in bytes on its first platform; nothing reads it
    int32_t id = 0;         // number in the chain, set by EffectChain::AddEffect; 0 for the first effect
    int32_t width = 1280;   // target size in pixels
    int32_t height = 720;
    int32_t passCount = 1;  // the bloom effect's number of blur passes
    std::vector<ShaderProgram*> programs;  // in the order the effect expects them; entries may be null
    EffectChain* chain = nullptr;
};

// One named output: attachment 0 is the depth texture, k >= 1 the colour target k - 1.
struct EffectOutput {
    std::string name;
    int32_t attachment = 0;
};

class EffectRender {
public:
    // Copies the description and creates one RGBA float target of its size (no depth attachment).
    // Adds no output.
    explicit EffectRender(const EffectDesc& desc);
    virtual ~EffectRender();
    EffectRender(const EffectRender&) = delete;
    EffectRender& operator=(const EffectRender&) = delete;

    // Binds the inputs before Render: "Last" on texture unit 0.
    virtual void BindInputs(EffectChain& chain);
    // Draws the effect into its target.
    virtual void Render() = 0;
    // Parameters by record; an effect without parameters keeps these empty defaults.
    virtual void SetParams(const BlurParams&) {}
    virtual void SetParams(const HDRParams&) {}
    virtual void SetParams(const BloomParams&) {}
    virtual void GetParams(BlurParams&) const {}
    // Stores the size and resizes the target.
    virtual void Resize(int32_t newWidth, int32_t newHeight);

    // The texture an output's attachment names: 0 the depth texture, k the colour target k - 1.
    GLuint GetAttachmentTexture(int32_t attachment) const;

    FrameBuffer target;
    std::vector<EffectOutput> outputs;
    std::vector<ShaderProgram*> programs;  // not owned
    EffectChain* chain = nullptr;
    int32_t id = 0;
    int32_t passCount = 1;
    int32_t width = 0;
    int32_t height = 0;

protected:
    // For effects whose target is not the default one (the first effect).
    EffectRender(const EffectDesc& desc, const FrameBufferDesc& targetDesc);

    // Publishes the target's colour texture under "Albedo" followed by the id.
    void AddAlbedoOutput();
};

// "Albedo" followed by the decimal number, written into a caller's buffer (no allocation).
void FormatAlbedoName(int32_t number, char* out, size_t outSize);
