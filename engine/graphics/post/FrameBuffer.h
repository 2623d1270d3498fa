#pragma once
// One off-screen render target: a framebuffer with up to eight colour textures and a depth
// attachment. Every post effect renders into one of its own.

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kMaxColourTargets = 8;
constexpr int32_t kDepthRenderbuffer = 0;    // depth mode: a depth renderbuffer, one draw buffer
constexpr int32_t kDepthNone = 1;            // depth mode: no depth attachment, one draw buffer
constexpr int32_t kDepthStencilTexture = 4;  // depth mode: a depth-stencil texture, all colour targets drawn

// The description of a render target.
struct FrameBufferDesc {
    FrameBufferDesc();  // one RGBA float target, depth renderbuffer, size 0 x 0

    int32_t size = 120;  // the record's own size
    int32_t depthMode = kDepthRenderbuffer;
    int32_t width = 0;
    int32_t height = 0;
    int32_t colourCount = 1;  // at most kMaxColourTargets
    std::array<GLint, kMaxColourTargets> internalFormats;
    std::array<GLenum, kMaxColourTargets> formats;
    std::array<GLenum, kMaxColourTargets> types;
    GLbitfield clearMask = GL_COLOR_BUFFER_BIT;  // Create sets the target's own mask, not this one
};

// A render target that owns its GL objects; Destroy (also run by the destructor) releases them.
class FrameBuffer {
public:
    FrameBuffer() = default;
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Makes the framebuffer, its colour textures and its depth attachment; reports an incomplete
    // target in the "Error" box and goes on with it. Leaves the default draw framebuffer bound.
    void Create(const FrameBufferDesc& desc);
    // Binds it for drawing and selects its draw buffers.
    void Bind() const;
    // Re-specifies every image at the new size.
    void Resize(int32_t width, int32_t height);
    // Deletes every GL object; a second call (or one before Create) calls no GL.
    void Destroy();
    // True when the bound draw framebuffer is complete; otherwise shows the "Error" box.
    bool CheckStatus() const;

    GLuint GetColourTexture(int32_t index) const { return colourTextures[index]; }
    GLuint GetDepthTexture() const { return depthTexture; }
    GLbitfield GetClearMask() const { return desc.clearMask; }
    const FrameBufferDesc& GetDesc() const { return desc; }
    bool IsCreated() const { return framebuffer != 0; }

private:
    void SpecifyImages();

    // 0 = no object (GL never hands out name 0).
    GLuint framebuffer = 0;
    std::vector<GLuint> colourTextures;
    GLuint depthTexture = 0;
    GLuint depthRenderbuffer = 0;
    FrameBufferDesc desc;
};

// The text of the "Error" box for an incomplete framebuffer: "FB error, status: 0x" + hex + "\n".
std::string FormatFrameBufferError(GLenum status);

// Binds the default draw framebuffer and selects the back buffer: what every effect does after it
// has drawn.
void BindDefaultFrameBuffer();
