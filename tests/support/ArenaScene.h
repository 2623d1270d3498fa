#pragma once
// A level-sized scene built from the generated arena assets of the run-time tree, shared by the
// frame benchmarks and the whole-frame picture tests: the floor, a grid of props, a ring of
// walking characters, optionally point lights and see-through props, seen from above the
// ring, with the renderer's bloom settings applied. The renderer must be started.

#include <array>
#include <cstdint>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Lights.h"

class Renderer;

struct ArenaSceneOptions {
    int32_t staticCount = 200;    // the floor and the props
    int32_t animatedCount = 16;
    int32_t pointLightCount = 0;  // at most kArenaMaxPointLights
    int32_t blendedCount = 0;     // props drawn see-through (the last ones of the grid)
};

constexpr int32_t kArenaMaxPointLights = 5;

// A camera at `eye` looking at `target` (its transform stores the eye negated).
Camera LookFrom(const glm::vec3& eye, const glm::vec3& target);

struct ArenaScene {
    // Fills the renderer's templates, instances and light list; installs the camera.
    void Build(Renderer& renderer, const ArenaSceneOptions& options);
    // Takes the camera and the lights out of the renderer again.
    void Leave(Renderer& renderer);

    Camera camera;
    std::array<PointLight, kArenaMaxPointLights> lights;
};
