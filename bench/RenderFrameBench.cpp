// Cost of one renderer frame with an empty scene at 1280x720: the scene-target clear, the effect
// chain and the letterboxed output with the swap; "allocs" counts heap allocations per frame. Needs an X display (xvfb-run -a); run from the
// run-time tree so that the shader configuration is found.
#include <cstdio>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "engine/graphics/Renderer.h"
#include "host/HostWindow.h"

namespace {

void BM_RenderFrame(benchmark::State& state) {
    if (chdir(OSTRAVEL_RUN_DIR) != 0) {
        state.SkipWithError("no run-time tree");
        return;
    }
    host::HostWindow* window = host::CreateHostWindow("RenderFrame bench", 0, 0, 1280, 720, false, 0);
    if (window == nullptr) {
        state.SkipWithError("no window (run under xvfb-run -a)");
        return;
    }
    host::ShowHostWindow(window);
    {
        Renderer renderer;
        if (!renderer.Init(window, 1280, 720)) {
            state.SkipWithError("the renderer could not start");
        } else {
            renderer.RenderFrame();  // first use of every target and program
            TakeAllocationCount();
            for (auto _ : state) renderer.RenderFrame();
            state.counters["allocs"] = benchmark::Counter(static_cast<double>(TakeAllocationCount()),
                                                          benchmark::Counter::kAvgIterations);
        }
    }
    host::DestroyHostWindow(window);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace
