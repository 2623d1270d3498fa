#pragma once
// One particle as the GPU particle buffers hold it (36 bytes, read and written by transform
// feedback in exactly this layout).

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>

struct ParticleVertex {
    float type = 0.0f;          // 0 the launcher (the only type the engine writes), 1 a particle
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;           // the launcher: seconds since it last emitted; a particle: life left
    float scale = 0.0f;
};

static_assert(sizeof(ParticleVertex) == 36, "a particle record is nine packed floats");
static_assert(offsetof(ParticleVertex, position) == 4 && offsetof(ParticleVertex, velocity) == 16 &&
                  offsetof(ParticleVertex, age) == 28 && offsetof(ParticleVertex, scale) == 32,
              "the feedback outputs and vertex attributes address these offsets");

// Particles per buffer: transform feedback keeps no more than this.
constexpr int32_t kParticleBufferCount = 250;
