#pragma once
// A GPU particle effect. Its particles live in two vertex buffers that ping-pong: each frame the
// "ParticleUpdate" program reads one buffer and writes the other through transform feedback
// (Update), and the "Billboard" program draws what was written as camera-facing sprites (Render).
// A system starts with a single launcher particle; the update shader decides from the uniforms
// below what the launcher emits and how particles age and die. No particle data comes back to the
// CPU: the counts live in the two feedback objects.
//
// Made by Renderer::CreateParticleSystem through the MemoryManager; the game writes the effect's
// parameters into the public fields between frames. Needs the GL context from Init to destruction.

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <string>

#include "engine/graphics/assets/Texture.h"
#include "engine/graphics/particles/ParticleVertex.h"
#include "engine/memory/MemoryManager.h"

class BillboardProgram;
class ParticleUpdateProgram;

// How many particles one update emits: the frame time plus the time carried over, in steps of
// 1 / spawnRate. The carry is what is left of the frame's time below one step.
struct SpawnStep {
    int32_t newParticles = 0;
    float accumulator = 0.0f;
};

// The spawn step of one frame. A spawnRate below 1 counts as 1. At most kParticleBufferCount - 1
// new particles (all a buffer holds beside the launcher); the time of a longer frame is dropped
// rather than carried, so a slow frame gives no burst in the frames after it.
SpawnStep ComputeSpawnStep(float deltaTime, float accumulator, int32_t spawnRate);

class ParticleSystem {
public:
    ParticleSystem() = default;
    ~ParticleSystem();  // deletes every GL object and the sprite
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Makes both buffers (the launcher at `position`), both feedback objects and the random
    // texture, sets the programs' fixed uniforms and loads the sprite (null: none) on unit 1 with
    // repeat. False, with the reason on stderr and every GL object made here released, when a
    // program is missing, the random texture cannot be made, the sprite does not load or a GL
    // error is pending at the end.
    bool Init(BillboardProgram* billboard, ParticleUpdateProgram* update, const glm::vec3& emitterPosition,
              const char* spriteFile);
    // One transform-feedback step from buffer readIndex into buffer writeIndex. The caller has made
    // the update program current. Turns rasterizer discard on; Render turns it off.
    void Update();
    // Draws the particles the last Update wrote and swaps the buffers. The caller has made the
    // billboard program current.
    void Render(const glm::vec3& cameraPosition, const glm::mat4& viewProjection);
    // Refills both buffers with a launcher parked far from any scene; the next update runs that
    // launcher alone, which restarts at the emitter's position.
    void Reset();

    uint8_t firstUpdate = 1;   // the next update runs the launcher alone
    uint32_t readIndex = 0;    // buffer read by the next update
    uint32_t writeIndex = 1;   // buffer and feedback object written by the next update, drawn by the next render
    GLuint vertexBuffers[2] = {0, 0};
    GLuint feedbackObjects[2] = {0, 0};  // feedback object i captures into buffer i
    BillboardProgram* billboardProgram = nullptr;  // not owned
    ParticleUpdateProgram* updateProgram = nullptr;  // not owned
    GLuint randomTexture = 0;  // 1-D, three random numbers in [0, 1] per texel, on unit 3
    OwnedObject<Texture> sprite;  // null when the system has none
    int32_t spriteUnit = 0;     // 1 once a sprite is loaded
    float time = 0.0f;          // sum of every deltaTime
    float spawnAccumulator = 0.0f;  // time not yet turned into new particles
    float random = 0.0f;        // a fresh random number (0 to 32767) at every update

    // Written by the game.
    float deltaTime = 0.0f;     // this frame's time in seconds, before every update
    int32_t spawnRate = 1;      // new particles per second (the game's loaders set 500)
    float launcherLifetime = 0.0f;  // seconds between the launcher's emissions; 0 every frame
    glm::vec3 position{0.0f};   // the emitter
    glm::vec3 velocity{0.0f};
    glm::vec3 randomVelocity{0.0f};
    glm::vec3 force{0.0f};      // a constant acceleration
    float lifetime = 0.0f;      // seconds
    float randomLifetime = 0.0f;  // up to this many seconds more
    glm::vec4 tint{1.0f};
    uint8_t active = 1;         // the particle pass updates and draws only active systems
    std::string name;           // the sprite's file name
    float startScale = 1.0f;    // also the launcher's scale
    float randomScale = 0.0f;
    float spawnOffset = 0.0f;

private:
    // Deletes the GL objects and the sprite.
    void Release();
};

// Makes a 1-D RGB float texture of 1000 texels of random numbers in [0, 1] (linear, repeat), bound
// on the active unit. True when no GL error is pending afterwards (earlier errors do not count).
bool CreateRandomTexture1D(GLuint* texture);
