// Cost of a frame with a level-sized scene: 200 static instances (floor and props) and 16
// animated characters, every one casting shadows, at 1280x720 with the 2048x2048 shadow map,
// against a frame that only clears and presents, and a renderer frame with an empty scene.
// Uses the generated models and textures of the run-time tree. Needs an X display
// (xvfb-run -a). A few frames run before the measurement (the driver compiles its shader
// variants on first use), and every frame ends with glFinish, so the GPU's work is inside the measurement.
// "allocs" counts the heap allocations of a frame.
#include <cmath>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <glm/glm.hpp>

#include "bench/AllocationCounter.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/context/GLStateCache.h"
#include "host/HostWindow.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kStaticCount = 200;
constexpr int kAnimatedCount = 16;

// A camera at `eye` looking at `target` (its transform stores the eye negated).
Camera LookFrom(const glm::vec3& eye, const glm::vec3& target) {
    const glm::vec3 z = glm::normalize(eye - target);
    const glm::vec3 x = glm::normalize(glm::cross(glm::vec3(0, 1, 0), z));
    const glm::vec3 y = glm::cross(z, x);
    Camera camera;
    camera.transform = glm::mat4(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(-eye, 1));
    return camera;
}

int32_t AddKind(Renderer& renderer, const char* model, const char* texture, const char* emissive) {
    const int32_t kind = renderer.AddObjectTemplate();
    ObjectTemplate& t = *renderer.assets.objectTemplates[kind];
    t.model = renderer.LoadModel(model);
    t.texture = renderer.LoadTexture(texture);
    t.emissive = renderer.LoadEmissiveTexture(emissive);
    return kind;
}

// The floor, a grid of props and a ring of characters playing their walk.
void BuildScene(Renderer& renderer) {
    const int32_t floor = AddKind(renderer, "Data/model/Arena/FactoryFloor.vmsh", "Data/texture/Arena/FactoryFloor.png",
                                  "Data/texture/BlackEmissive.tga");
    const char* props[] = {"Data/model/Arena/FactoryCrate.vmsh", "Data/model/Arena/FactoryBarrel.vmsh",
                           "Data/model/Arena/FactoryPillar.vmsh", "Data/model/Arena/FactoryMachine.vmsh"};
    int32_t propKinds[4];
    for (int i = 0; i < 4; ++i) {
        propKinds[i] = AddKind(renderer, props[i], "Data/texture/Arena/ArenaPalette.png",
                               "Data/texture/Arena/ArenaPaletteEmissive.png");
    }
    const int32_t character = AddKind(renderer, "Data/model/Characters/Ostra.vmsh",
                                      "Data/texture/Characters/OstraBlue.png",
                                      "Data/texture/Characters/OstraBlueEmissive.png");
    ObjectTemplate& characterKind = *renderer.assets.objectTemplates[character];
    characterKind.skeleton = renderer.LoadSkeleton("Data/model/Characters/Ostra.skel");
    characterKind.animations.push_back(
        renderer.assets.animations[renderer.LoadAnimation("Data/model/Characters/Ostra_02_Move.anim")].get());

    renderer.CreateRenderInstance(floor, nullptr);
    for (int i = 1; i < kStaticCount; ++i) {
        RenderInstance* prop = renderer.CreateRenderInstance(propKinds[i % 4], nullptr);
        const float x = static_cast<float>(i % 20) * 15.0f - 142.5f;
        const float z = static_cast<float>(i / 20) * 15.0f - 67.5f;
        prop->world[3] = glm::vec4(x, 0.0f, z, 1.0f);
    }
    for (int i = 0; i < kAnimatedCount; ++i) {
        RenderInstance* player = renderer.CreateRenderInstance(character, nullptr);
        const float angle = static_cast<float>(i) * 6.2831853f / kAnimatedCount;
        player->world[3] = glm::vec4(std::cos(angle) * 60.0f, 0.0f, std::sin(angle) * 60.0f, 1.0f);
        player->animationTime = 0.05f * static_cast<float>(i);
    }
}

// Runs `frame` in a started renderer on a hidden window, with the scene when `withScene`.
template <typename Frame>
void RunFrames(benchmark::State& state, bool withScene, Frame frame) {
    if (chdir(OSTRAVEL_RUN_DIR) != 0) {
        state.SkipWithError("no run-time tree");
        return;
    }
    host::HostWindow* window = host::CreateHostWindow("Scene bench", 0, 0, kWidth, kHeight, false, 0);
    if (window == nullptr) {
        state.SkipWithError("no window (run under xvfb-run -a)");
        return;
    }
    host::ShowHostWindow(window);
    {
        Renderer renderer;
        Camera camera = LookFrom(glm::vec3(0.0f, 220.0f, 200.0f), glm::vec3(0.0f));
        if (!renderer.Init(window, kWidth, kHeight)) {
            state.SkipWithError("the renderer could not start");
        } else {
            renderer.currentCamera = &camera;
            if (withScene) BuildScene(renderer);
            // The first frames compile the GL driver's shader variants: not part of a frame's cost.
            for (int i = 0; i < 3; ++i) frame(renderer);
            glFinish();
            TakeAllocationCount();
            for (auto _ : state) {
                frame(renderer);
                glFinish();
            }
            state.counters["allocs"] = benchmark::Counter(static_cast<double>(TakeAllocationCount()),
                                                          benchmark::Counter::kAvgIterations);
            renderer.currentCamera = renderer.defaultCamera;
        }
    }
    host::DestroyHostWindow(window);
}

void BM_ClearAndPresent(benchmark::State& state) {
    RunFrames(state, false, [](Renderer& renderer) {
        SetCachedViewport(renderer.viewport.x, renderer.viewport.y, renderer.viewport.width, renderer.viewport.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        host::SwapWindowBuffers(renderer.window);
    });
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    RunFrames(state, false, [](Renderer& renderer) { renderer.RenderFrame(); });
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state) {
    RunFrames(state, true, [](Renderer& renderer) {
        for (const OwnedObject<RenderInstance>& player : renderer.assets.animatedPool) player->animationTime += 1.0f / 60.0f;
        renderer.RenderFrame();
    });
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
