/*
 * Holds the shared quad as static vertex data recorded in one vertex array, so a draw only binds
 * that array and issues the indices. CreateScreenQuad must run before drawing, and
 * DestroyScreenQuad resets the record so that the quad can be built again.
 */
#include "engine/graphics/post/ScreenQuad.h"

#include <cstdint>

ScreenQuad g_ScreenQuad;
// Filled during static initialisation, so another file's static initialisers must not rely on it.
const glm::mat4 g_ScreenQuadTransform = InitScreenQuadTransform();

namespace {

constexpr int kVertexCount = 6;

constexpr float kPositions[kVertexCount * 3] = {
    -0.5f, 0.5f, 0.0f,   0.5f, -0.5f, 0.0f,  0.5f, 0.5f, 0.0f,
    -0.5f, 0.5f, 0.0f,  -0.5f, -0.5f, 0.0f,  0.5f, -0.5f, 0.0f,
};
// Each pair is the position's x and y plus 0.5: (-0.5, 0.5) gets (0, 1), which keeps the image
// upright.
constexpr float kTexCoords[kVertexCount * 2] = {
    0.0f, 1.0f,  1.0f, 0.0f,  1.0f, 1.0f,
    0.0f, 1.0f,  0.0f, 0.0f,  1.0f, 0.0f,
};
constexpr float kNormals[kVertexCount * 3] = {
    0.0f, 0.0f, 1.0f,  0.0f, 0.0f, 1.0f,  0.0f, 0.0f, 1.0f,
    0.0f, 0.0f, 1.0f,  0.0f, 0.0f, 1.0f,  0.0f, 0.0f, 1.0f,
};
constexpr uint32_t kIndices[kVertexCount] = {0, 1, 2, 3, 4, 5};

void FillAttribute(GLuint buffer, GLuint attribute, GLint components, const float* data,
                   GLsizeiptr bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, data, GL_STATIC_DRAW);
    glVertexAttribPointer(attribute, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(attribute);
}

void DisableQuadAttributes() {
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
}

}  // namespace

glm::mat4 InitScreenQuadTransform() {
    // The last diagonal element stays 1, so w is unchanged: corner (0.5, -0.5, 0, 1) becomes (1,
    // -1, 0, 1).
    glm::mat4 transform(1.0f);
    transform[0][0] = 2.0f;
    transform[1][1] = 2.0f;
    transform[2][2] = 2.0f;
    return transform;
}

void CreateScreenQuad() {
    // A second call returns here, so the existing buffers are not overwritten and lost.
    if (g_ScreenQuad.vertexArray != 0) return;
    glGenVertexArrays(1, &g_ScreenQuad.vertexArray);
    glBindVertexArray(g_ScreenQuad.vertexArray);
    GLuint buffers[4];
    glGenBuffers(4, buffers);
    g_ScreenQuad.indexBuffer = buffers[0];
    g_ScreenQuad.positionBuffer = buffers[1];
    g_ScreenQuad.normalBuffer = buffers[2];
    g_ScreenQuad.texCoordBuffer = buffers[3];

    FillAttribute(g_ScreenQuad.positionBuffer, 0, 3, kPositions, sizeof kPositions);
    FillAttribute(g_ScreenQuad.texCoordBuffer, 1, 2, kTexCoords, sizeof kTexCoords);
    FillAttribute(g_ScreenQuad.normalBuffer, 2, 3, kNormals, sizeof kNormals);
    // The vertex array records the element buffer binding, so this must happen while the quad's
    // array is still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_ScreenQuad.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kIndices, kIndices, GL_STATIC_DRAW);
    g_ScreenQuad.indexCount = kVertexCount;
    g_ScreenQuad.vertexCount = kVertexCount;

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Runs after the quad's array is unbound; done earlier, it would switch off the attributes
    // recorded in the quad itself.
    DisableQuadAttributes();
}

void DrawScreenQuad() {
    // The quad's vertex array holds its element buffer and attributes.
    glBindVertexArray(g_ScreenQuad.vertexArray);
    // The index count is 0 until CreateScreenQuad has run, so an early call draws no triangles.
    glDrawElements(GL_TRIANGLES, g_ScreenQuad.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void DestroyScreenQuad() {
    if (g_ScreenQuad.vertexArray == 0) return;
    glBindVertexArray(0);
    DisableQuadAttributes();
    GLuint buffers[4] = {g_ScreenQuad.indexBuffer, g_ScreenQuad.positionBuffer,
                         g_ScreenQuad.normalBuffer, g_ScreenQuad.texCoordBuffer};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &g_ScreenQuad.vertexArray);
    g_ScreenQuad = ScreenQuad{};
}
