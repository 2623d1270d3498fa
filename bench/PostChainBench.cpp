// Cost of the post-processing chain at 1280x720 (HDR tone mapping, then bloom with the level
// defaults: the emissive filter, four two-pass blurs at halving sizes and the combine), against
// one full-screen copy of the scene target through the output program, which is what the screen
// would cost with no effects. "copies" is the chain's time in copies timed right after each run.
// Needs an X display (xvfb-run -a); run from anywhere (it moves to the run-time tree).
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/FullScreenCopy.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/post/EffectChain.h"
#include "host/HostWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

// A started renderer on a hidden 1280x720 window, for the length of one benchmark.
struct PostSetup {
    host::HostWindow* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    OwnedObject<EffectRender> copy;  // a lone copy of the scene target, outside the chain

    bool Start(benchmark::State& state) {
        if (chdir(OSTRAVEL_RUN_DIR) != 0) {
            state.SkipWithError("no run-time tree");
            return false;
        }
        window = host::CreateHostWindow("Post bench", 0, 0, 1280, 720, false, 0);
        if (window == nullptr) {
            state.SkipWithError("no window (run under xvfb-run -a)");
            return false;
        }
        renderer = std::make_unique<Renderer>();
        if (!renderer->Init(window, 1280, 720) || renderer->bloomEffect == nullptr) {
            state.SkipWithError("the renderer could not start");
            return false;
        }
        renderer->ApplyBloomSettings();
        copy = CreateCopyPass(*renderer);
        return true;
    }
    ~PostSetup() {
        copy.reset();
        renderer.reset();
        if (window != nullptr) host::DestroyHostWindow(window);
    }

    void RunChain() {
        EffectChain& chain = renderer->effects;
        chain.ClearOutputs();
        chain.RegisterFirstOutputs();
        chain.Run();
        glFinish();
    }
    void RunCopy() {
        CopySceneTarget(*renderer, *copy, 1280, 720);
        glFinish();
    }
};

void BM_PostChain(benchmark::State& state) {
    PostSetup setup;
    if (!setup.Start(state)) return;
    setup.RunChain();  // first use of every target and program
    setup.RunCopy();
    InterleavedRatio copies;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        setup.RunChain();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        copies.frameSeconds += seconds;
        copies.AddReferences([&] { setup.RunCopy(); }, 3);
    }
    state.counters["copies"] = copies.Ratio(state.iterations());
}
BENCHMARK(BM_PostChain)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullScreenCopy(benchmark::State& state) {
    PostSetup setup;
    if (!setup.Start(state)) return;
    setup.RunCopy();
    for (auto _ : state) setup.RunCopy();
}
BENCHMARK(BM_FullScreenCopy)->Unit(benchmark::kMillisecond);

}  // namespace
