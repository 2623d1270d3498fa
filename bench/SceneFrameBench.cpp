// Cost of a frame with a level-sized scene (the arena scene of tests/support: 200 static
// instances, 16 walking characters, every one casting shadows, 5 point lights, the level's
// bloom) at 1280x720 with the 2048x2048 shadow map, against a frame that only clears and
// presents, and a renderer frame with an empty scene. Uses the generated models and textures of
// the run-time tree. Needs an X display (xvfb-run -a). A few frames run before the measurement
// (the driver compiles its shader variants on first use), and every frame ends with glFinish,
// so the GPU's work is inside the measurement.
// Counters: "allocs" heap allocations per frame; "copies" the frame's time in full-screen copies
// of the scene target through the output program, and "clears" in clear-and-present frames,
// both timed right after each measured frame, so that the ratios hold on a loaded machine;
// "copy_ms" one such copy.
#include <chrono>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <glm/glm.hpp>

#include "bench/AllocationCounter.h"
#include "bench/FullScreenCopy.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/EffectChain.h"
#include "host/HostWindow.h"
#include "tests/support/ArenaScene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kReferencesPerFrame = 3;  // copy passes and clear-and-present frames after each frame

void ClearAndPresent(Renderer& renderer) {
    SetCachedViewport(renderer.viewport.x, renderer.viewport.y, renderer.viewport.width, renderer.viewport.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    host::SwapWindowBuffers(renderer.window);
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
        ArenaScene scene;
        if (!renderer.Init(window, kWidth, kHeight)) {
            state.SkipWithError("the renderer could not start");
        } else {
            ArenaSceneOptions options;
            options.pointLightCount = 5;
            if (withScene) scene.Build(renderer, options);
            OwnedObject<EffectRender> copy = CreateCopyPass(renderer);
            // The first frames compile the GL driver's shader variants: not part of a frame's cost.
            for (int i = 0; i < 3; ++i) frame(renderer);
            glFinish();
            TakeAllocationCount();
            int64_t allocations = 0;
            InterleavedRatio copies;
            InterleavedRatio clears;
            for (auto _ : state) {
                const Clock::time_point start = Clock::now();
                frame(renderer);
                glFinish();
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                state.SetIterationTime(seconds);
                allocations += TakeAllocationCount();
                copies.frameSeconds += seconds;
                clears.frameSeconds += seconds;
                copies.AddReferences([&] { CopySceneTarget(renderer, *copy, kWidth, kHeight); }, kReferencesPerFrame);
                clears.AddReferences([&] { ClearAndPresent(renderer); }, kReferencesPerFrame);
                TakeAllocationCount();
            }
            state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations),
                                                          benchmark::Counter::kAvgIterations);
            state.counters["copies"] = copies.Ratio(state.iterations());
            state.counters["clears"] = clears.Ratio(state.iterations());
            state.counters["copy_ms"] = copies.ReferenceMilliseconds();
            scene.Leave(renderer);
        }
    }
    host::DestroyHostWindow(window);
}

void BM_ClearAndPresent(benchmark::State& state) {
    RunFrames(state, false, ClearAndPresent);
}
BENCHMARK(BM_ClearAndPresent)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    RunFrames(state, false, [](Renderer& renderer) { renderer.RenderFrame(); });
}
BENCHMARK(BM_EmptySceneFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state) {
    RunFrames(state, true, [](Renderer& renderer) {
        for (const OwnedObject<RenderInstance>& player : renderer.assets.animatedPool) player->animationTime += 1.0f / 60.0f;
        renderer.RenderFrame();
    });
}
BENCHMARK(BM_SceneFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
