/*
 * Creates, binds, resizes and releases the GL objects behind one render target. Create keeps its
 * own copy of the description and the later calls work from it, so depth mode, colour count and
 * formats stay fixed while Resize changes only the size. Drawing is bracketed by Bind and
 * BindDefaultFrameBuffer. A GL context must be current for all of this, including the destruction
 * of a target that was created.
 */
#include "engine/graphics/post/FrameBuffer.h"

#include <cstdio>

#include "host/MessageBox.h"

namespace {

constexpr GLenum kColourAttachments[kMaxColourTargets] = {
    GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3,
    GL_COLOR_ATTACHMENT4, GL_COLOR_ATTACHMENT5, GL_COLOR_ATTACHMENT6, GL_COLOR_ATTACHMENT7,
};

// Only mip level 0 is specified, and GL's default minification filter expects mipmaps, so without
// these filters the texture would be incomplete for sampling. Clamping keeps samples past the
// border from wrapping to the opposite edge.
void SetTextureParameters(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

FrameBufferDesc::FrameBufferDesc() {
    // All eight entries get a usable value, so a caller that raises colourCount overrides only
    // what differs, as the scene target does by leaving formats alone.
    internalFormats.fill(GL_RGBA);
    formats.fill(GL_RGBA);
    types.fill(GL_FLOAT);
}

FrameBuffer::~FrameBuffer() {
    Destroy();
}

void FrameBuffer::Create(const FrameBufferDesc& description) {
    Destroy();  // a second Create replaces the target instead of leaking it
    desc = description;
    // The clamp keeps k inside the eight-entry format and attachment arrays: 12 becomes 8, -1
    // becomes 0.
    if (desc.colourCount < 0) desc.colourCount = 0;
    if (desc.colourCount > kMaxColourTargets) desc.colourCount = kMaxColourTargets;
    // Replaces the caller's mask; the depth branches below add stencil or drop depth to match what
    // is attached.
    desc.clearMask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);

    colourTextures.assign(static_cast<size_t>(desc.colourCount), 0);
    if (desc.colourCount > 0) glGenTextures(desc.colourCount, colourTextures.data());
    for (int32_t k = 0; k < desc.colourCount; ++k) {
        glBindTexture(GL_TEXTURE_2D, colourTextures[k]);
        glTexImage2D(GL_TEXTURE_2D, 0, desc.internalFormats[k], desc.width, desc.height, 0,
                     desc.formats[k], desc.types[k], nullptr);
        SetTextureParameters(GL_LINEAR);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, kColourAttachments[k], GL_TEXTURE_2D,
                               colourTextures[k], 0);
    }

    if (desc.depthMode == kDepthStencilTexture) {
        glGenTextures(1, &depthTexture);
        glBindTexture(GL_TEXTURE_2D, depthTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, desc.width, desc.height, 0,
                     GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
        SetTextureParameters(GL_NEAREST);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                               depthTexture, 0);
        desc.clearMask |= GL_STENCIL_BUFFER_BIT;
    } else if (desc.depthMode == kDepthNone) {
        desc.clearMask = GL_COLOR_BUFFER_BIT;
    } else {
        glGenRenderbuffers(1, &depthRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, desc.width, desc.height);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthRenderbuffer);
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    // Must precede the unbind, because the check looks at whichever draw framebuffer is bound.
    CheckStatus();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

void FrameBuffer::Bind() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Only this mode writes several colour targets: a count of 3 selects attachments 0 to 2. In
    // the other modes just attachment 0 is drawn.
    if (desc.depthMode == kDepthStencilTexture) {
        glDrawBuffers(desc.colourCount, kColourAttachments);
    } else {
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
    }
}

void FrameBuffer::Resize(int32_t width, int32_t height) {
    desc.width = width;
    desc.height = height;
    // Before Create there are no images to size, and Create later replaces the size stored here
    // with its description's.
    if (framebuffer == 0) return;
    SpecifyImages();
}

// New storage goes under the existing names, so the attachments, filters and texture names already
// handed out stay valid, but the old contents are lost.
void FrameBuffer::SpecifyImages() {
    for (int32_t k = 0; k < desc.colourCount; ++k) {
        glBindTexture(GL_TEXTURE_2D, colourTextures[k]);
        glTexImage2D(GL_TEXTURE_2D, 0, desc.internalFormats[k], desc.width, desc.height, 0,
                     desc.formats[k], desc.types[k], nullptr);
    }
    if (depthTexture != 0) {
        glBindTexture(GL_TEXTURE_2D, depthTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, desc.width, desc.height, 0,
                     GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (depthRenderbuffer != 0) {
        glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, desc.width, desc.height);
    }
}

void FrameBuffer::Destroy() {
    if (depthTexture != 0) glDeleteTextures(1, &depthTexture);
    if (depthRenderbuffer != 0) glDeleteRenderbuffers(1, &depthRenderbuffer);
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (!colourTextures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(colourTextures.size()), colourTextures.data());
    }
    // Zeroed names make a repeated call harmless, which matters because the effect's destructor
    // calls Destroy and the member's own destructor does so again.
    depthTexture = 0;
    depthRenderbuffer = 0;
    framebuffer = 0;
    colourTextures.clear();
    colourTextures.shrink_to_fit();
}

bool FrameBuffer::CheckStatus() const {
    const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    host::ShowMessageBox("Error", FormatFrameBufferError(status).c_str());
    return false;
}

std::string FormatFrameBufferError(GLenum status) {
    char text[48];
    std::snprintf(text, sizeof text, "FB error, status: 0x%x\n", static_cast<unsigned>(status));
    return text;
}

void BindDefaultFrameBuffer() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The draw buffer belongs to the bound framebuffer, and GL_BACK is valid only for the default
    // one, so the bind comes first.
    glDrawBuffer(GL_BACK);
}
