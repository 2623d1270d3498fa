#pragma once
// The one quad every post effect and the final output draw with: two counter-clockwise
// triangles over (-0.5, -0.5)..(0.5, 0.5) at z = 0, stretched over clip space by
// g_ScreenQuadTransform. Attributes: 0 position, 1 texture coordinate, 2 normal.

#include <GL/glew.h>
#include <glm/glm.hpp>

struct ScreenQuad {
    GLuint vertexArray = 0;
    GLuint indexBuffer = 0;
    GLuint positionBuffer = 0;
    GLuint normalBuffer = 0;
    GLuint texCoordBuffer = 0;
    GLsizei indexCount = 0;
    GLsizei vertexCount = 0;
};

extern ScreenQuad g_ScreenQuad;
// diag(2, 2, 2, 1): maps the quad onto clip space -1..1. Uploaded as world-view-projection.
extern const glm::mat4 g_ScreenQuadTransform;

glm::mat4 InitScreenQuadTransform();

// Builds g_ScreenQuad; once, right after the GL context is made.
void CreateScreenQuad();
// Draws the quad with whatever program and textures are bound.
void DrawScreenQuad();
// Deletes the quad's buffers and vertex array; at renderer shut-down, before the context goes.
void DestroyScreenQuad();
