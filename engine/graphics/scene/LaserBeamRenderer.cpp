/*
 * Queues beams by value over a frame and turns each into three textured quads drawn from one
 * shared four-vertex strip. Init must run first, with a current GL context, to create the strip
 * and keep the program that Draw uses. AddBeam fills the queue; Draw sorts it, has
 * BuildBeamQuadMatrices place each beam's quads for the given eye, and leaves it empty for the
 * next frame. Destroy gives back what Init made and also runs from the destructor.
 */
#include "engine/graphics/scene/LaserBeamRenderer.h"

#include <algorithm>

#include "engine/graphics/assets/UvMatrix.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/scene/SceneUniforms.h"
#include "engine/graphics/shaders/LaserProgram.h"

namespace {

constexpr const char* kBeamTextureFile = "Data/texture/LaserBeam.png";
constexpr int32_t kBeamTextureUnit = 0;
constexpr float kBeamColourScale = 10.0f;  // so that the bloom pass makes the beams glow

// Position (x, y, z) and texture coordinate (u, v) of the strip's four corners. The quad's y axis
// runs along the beam and carries the texture's u.
constexpr float kQuadVertices[20] = {
    0.5f,  -0.5f, 0.0f, 0.0f, 0.0f,  //
    0.5f,  0.5f,  0.0f, 1.0f, 0.0f,  //
    -0.5f, -0.5f, 0.0f, 0.0f, 1.0f,  //
    -0.5f, 0.5f,  0.0f, 1.0f, 1.0f,  //
};
// Five floats per vertex, 20 bytes; the texture coordinate starts 12 bytes in, after the position.
constexpr GLsizei kQuadStride = 5 * sizeof(float);

constexpr size_t kBeamReserve = 1024;

float MidpointZ(const LaserBeam& beam) {
    return (beam.endA.z + beam.endB.z) * 0.5f;
}

}  // namespace

LaserBeamRenderer::~LaserBeamRenderer() {
    Destroy();
}

void LaserBeamRenderer::Init(LaserProgram* laserProgram) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kQuadVertices), kQuadVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kQuadStride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kQuadStride, reinterpret_cast<const void*>(3 * sizeof(float)));

    texture.Load(kBeamTextureFile, kBeamTextureUnit, false);

    // Vertex array 0 is bound before the disables, so the beam's own vertex array keeps both
    // attributes enabled for Draw.
    glBindVertexArray(0);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    program = laserProgram;
    // Room for every beam of a busy match frame (four players and twelve ghosts, each laser
    // bouncing up to four times), so queueing never allocates during a match.
    beams.reserve(kBeamReserve);
}

void LaserBeamRenderer::AddBeam(const glm::vec3& endA, const glm::vec3& endB, const glm::vec4& colour,
                                float beamWidth) {
    // Alpha stays unscaled because it is the blend factor: (0.5, 0, 0, 1) is queued as (5, 0, 0,
    // 1).
    const glm::vec4 bright(glm::vec3(colour) * kBeamColourScale, colour.a);
    beams.push_back(LaserBeam{endA, endB, bright, beamWidth});
}

void LaserBeamRenderer::Draw(const glm::mat4& viewProjection, const glm::vec3& eye) {
    if (program == nullptr) {
        // Emptied even when nothing can be drawn, or the queue would grow frame after frame.
        beams.clear();
        return;
    }
    program->Use();
    UploadInt(program->gSampler, kBeamTextureUnit);
    glBindVertexArray(vertexArray);
    SetCachedActiveTexture(texture.unit);
    glBindTexture(GL_TEXTURE_2D, texture.name);

    // The order depends on world z alone, not on the eye: ends at z 2 and 6 sort as 4.
    std::sort(beams.begin(), beams.end(),
              [](const LaserBeam& a, const LaserBeam& b) { return MidpointZ(a) < MidpointZ(b); });

    SetCachedBlend(true);
    SetCachedBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glm::mat4 quads[3];
    for (const LaserBeam& beam : beams) {
        if (!BuildBeamQuadMatrices(beam.endA, beam.endB, eye, beam.width, quads)) continue;
        UploadVec4(program->color, beam.colour);
        for (int j = 0; j < 3; ++j) {
            UploadMat4(program->wvpMatrix, viewProjection * quads[j]);
            // Each quad shows one third of the texture: j = 1 shifts u by 1/3, so the body covers
            // 1/3 to 2/3.
            UploadMat3(program->uvMatrix, MakeUvMatrix(1.0f / 3.0f, 1.0f, j / 3.0f, 0.0f));
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    }

    // Clearing keeps the vector's capacity, so the room reserved in Init serves later frames too.
    beams.clear();
    glBindVertexArray(0);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    ReloadChangedShaders(program);
    SetCachedBlend(false);
}

void LaserBeamRenderer::Destroy() {
    beams.clear();
    beams.shrink_to_fit();
    texture.Release();
    // Zeroed names let the destructor follow an explicit Destroy without deleting twice.
    if (vertexBuffer != 0) {
        glDeleteBuffers(1, &vertexBuffer);
        vertexBuffer = 0;
    }
    if (vertexArray != 0) {
        glDeleteVertexArrays(1, &vertexArray);
        vertexArray = 0;
    }
}
