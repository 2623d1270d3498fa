#include "engine/graphics/scene/ShadowMap.h"

#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/context/GLStateCache.h"

ShadowMap::~ShadowMap() {
    Destroy();
}

void ShadowMap::Init(ShadowMapStaticProgram* staticShadowProgram,
                     ShadowMapAnimatedProgram* animatedShadowProgram) {
    width = kShadowMapSize;
    height = kShadowMapSize;
    unit = kShadowMapUnit;
    staticProgram = staticShadowProgram;
    animatedProgram = animatedShadowProgram;

    SetCachedActiveTexture(unit);
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);

    glGenRenderbuffers(1, &colourRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colourRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourRenderbuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "ShadowMap: framebuffer incomplete (status 0x%x); shadows may be missing\n",
                     static_cast<unsigned>(status));
    }
}

void ShadowMap::BeginPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    SetCachedViewport(0, 0, width, height);
    SetCachedDepthTest(true);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Destroy() {
    if (framebuffer != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        framebuffer = 0;
    }
    if (depthTexture != 0) {
        glDeleteTextures(1, &depthTexture);
        depthTexture = 0;
    }
    if (colourRenderbuffer != 0) {
        glDeleteRenderbuffers(1, &colourRenderbuffer);
        colourRenderbuffer = 0;
    }
}

glm::mat4 ComputeLightProjection() {
    return glm::ortho(-400.0f, 400.0f, -400.0f, 400.0f, -200.0f, 200.0f);
}

glm::mat4 ComputeLightView(const glm::vec3& lightDirection) {
    glm::vec3 direction = lightDirection;
    if (glm::length(direction) < 1e-6f) direction = glm::vec3(0.0f, -1.0f, 0.0f);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 along = glm::normalize(direction);
    if (glm::length(glm::cross(along, up)) < 1e-4f) up = glm::vec3(0.0f, 0.0f, -1.0f);
    return glm::lookAt(-direction, glm::vec3(0.0f), up);
}

glm::mat4 GetShadowBias() {
    return glm::mat4(glm::vec4(0.5f, 0.0f, 0.0f, 0.0f), glm::vec4(0.0f, 0.5f, 0.0f, 0.0f),
                     glm::vec4(0.0f, 0.0f, 0.5f, 0.0f), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}
