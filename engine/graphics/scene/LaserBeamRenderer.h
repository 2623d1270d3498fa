#pragma once
// Draws the frame's laser beams, aiming rays and stun links as camera-facing textured strips.
// Game objects queue one beam per beam and frame (AddBeam, or by appending to `beams` directly
// with the colour already multiplied); the opaque pass draws the queue and empties it, so a beam
// shows for exactly one frame.
//
// The beam texture's width is divided in thirds: the left third is the cap at end A, the middle
// third the body, the right third the cap at end B; its v runs across the beam.

#include <GL/glew.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/assets/Texture.h"
#include "engine/graphics/scene/LaserBeam.h"

class LaserProgram;

class LaserBeamRenderer {
public:
    LaserBeamRenderer() = default;
    ~LaserBeamRenderer();  // Destroy
    LaserBeamRenderer(const LaserBeamRenderer&) = delete;
    LaserBeamRenderer& operator=(const LaserBeamRenderer&) = delete;

    // Makes the beam quad (a four-vertex strip in its own vertex array) and loads
    // "Data/texture/LaserBeam.png" on unit 0 with clamp-to-edge wrapping (a missing texture draws
    // the beams with texture name 0). Keeps `laserProgram` ("laser"); with none, Draw only
    // empties the queue. Leaves vertex array 0 bound with attributes 0 and 1 off.
    void Init(LaserProgram* laserProgram);
    // Queues a beam; its red, green and blue are multiplied by 10.
    void AddBeam(const glm::vec3& endA, const glm::vec3& endB, const glm::vec4& colour, float beamWidth);
    // Draws the queue back to front along world z (by each beam's midpoint, ascending), blended
    // with the source alpha and depth-tested, then empties it and reloads the laser program's
    // shaders when their files changed. Beams that cannot face the eye are skipped.
    void Draw(const glm::mat4& viewProjection, const glm::vec3& eye);
    // Empties the queue and deletes the texture, the buffer and the vertex array. Needs the GL
    // context; a second call does nothing.
    void Destroy();

    Texture texture;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    std::vector<LaserBeam> beams;  // this frame's queue
    float width = 2.0f;            // default beam width; game-written (callers pass it to AddBeam)
    LaserProgram* program = nullptr;  // not owned
};
