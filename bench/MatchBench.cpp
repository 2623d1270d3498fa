// Cost of the match, on a real application under Xvfb (xvfb-run -a) through the scripted-match
// harness, with the generated run-time tree:
// - BM_MatchUpdate: the CPU time of one match update (every object, collisions, lasers, power-ups,
//   camera, timers; no drawing) with four players firing and turning in the first loop (hits do
//   not kill). "allocs" counts the heap allocations of an update, "lasers" the lasers alive on
//   average.
// - BM_LevelLoad/level:<n>/drawn:<0|1>: from the set-up screen's start (its request of the
//   loading screen) to the end of the first match frame: the loading screen's frame, the match's
//   Load and Init, and its first frame (wall time), with the frames drawn or not (llvmpipe draws a
//   match frame in a large part of a second). The first load of a run also loads the models and
//   textures, which later loads find loaded: "first_s" is that first load, "enter_s" the later
//   loads without their first match frame.
// - BM_MatchFrame: one whole frame of the frame loop (update and drawing, ending with glFinish)
//   with the four players firing, in a 1280x720 window. "copies" is the frame's time in
//   full-screen copies of the scene target timed right after each frame ("copy_ms" one copy),
//   "allocs" the heap allocations of a frame.
#include <chrono>
#include <cstring>
#include <ctime>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "bench/FullScreenCopy.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/level/EventManager.h"
#include "game/match/LevelGameState.h"
#include "game/objects/PlayerCharacter.h"
#include "host/KeyCodes.h"
#include "tests/support/ScriptedMatch.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU time of the calling thread: the update's own cost, whatever else the machine runs.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

bool InRunTree(benchmark::State& state) {
    if (chdir(OSTRAVEL_RUN_DIR) == 0) return true;
    state.SkipWithError("no run-time tree");
    return false;
}

// Four players, each firing its laser and turning: keyboard A (U, H), keyboard B (Numpad 8,
// Numpad 6) and two pads (right trigger, right stick).
void HoldFourPlayersFiring(ScriptedMatch& match) {
    match.Hold('U');
    match.Hold('H');
    match.Hold(host::kKeyNumpad0 + 8);
    match.Hold(host::kKeyNumpad0 + 6);
    for (int pad = 0; pad < 2; ++pad) {
        host::PadState& state = match.Pad(pad);
        state.gamepad.rightTrigger = 255;
        state.gamepad.thumbRightX = pad == 0 ? 30000 : -30000;
    }
}

// Two keyboards and two pads, a long round at 60 frames a second.
MatchSetup FourPlayerSetup() {
    MatchSetup setup;
    setup.slotControllers[0] = kControllerKeyboardA;
    setup.slotControllers[1] = kControllerKeyboardB;
    setup.slotControllers[2] = 0;
    setup.slotControllers[3] = 1;
    setup.roundTime = 99;
    setup.frameSeconds = 1.0f / 60.0f;
    return setup;
}

// Past the preparation, with the four firing and the lasers flying; hits score but never kill,
// so that the four stay in play in the first loop.
void StartFiring(ScriptedMatch& match) {
    HoldFourPlayersFiring(match);
    match.RunUntil([&] { return match.Match().preparing == 0; }, 1000);
    for (int slot = 0; slot < 4; ++slot) match.Player(slot)->health = 1 << 30;
    match.Run(240);  // the meters empty: from here on the lasers fly
}

void BM_MatchUpdate(benchmark::State& state) {
    if (!InRunTree(state)) return;
    const MatchSetup setup = FourPlayerSetup();
    ScriptedMatch match(setup);
    StartFiring(match);
    LevelGameState& level = match.Match();
    Application& app = match.App();
    const ObjectList& lasers = level.level.objectLists.Active(ObjectCategory::Lasers);
    int64_t laserCount = 0;
    TakeAllocationCount();
    for (auto _ : state) {
        g_DeltaTime = setup.frameSeconds;
        g_FramesPerSecond = 1.0f / setup.frameSeconds;
        const double start = ThreadSeconds();
        level.UpdateMatch();
        state.SetIterationTime(ThreadSeconds() - start);
        laserCount += static_cast<int64_t>(lasers.size());
        // The rest of the frame: the removal queue, and this frame's input becomes the previous.
        app.eventManager.Update();
        std::memcpy(g_PrevKeys, g_Keys, sizeof g_Keys);
        for (int pad = 0; pad < host::kPadCount; ++pad) g_PadPrevious[pad] = g_PadCurrent[pad];
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(TakeAllocationCount()), benchmark::Counter::kAvgIterations);
    state.counters["lasers"] = benchmark::Counter(static_cast<double>(laserCount), benchmark::Counter::kAvgIterations);
    state.counters["loop"] = level.loopNumber;
}
BENCHMARK(BM_MatchUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_MatchFrame(benchmark::State& state) {
    if (!InRunTree(state)) return;
    MatchSetup setup = FourPlayerSetup();
    setup.draw = true;
    setup.windowWidth = 1280;
    setup.windowHeight = 720;
    ScriptedMatch match(setup);
    StartFiring(match);
    Application& app = match.App();
    Renderer& renderer = app.renderer;
    OwnedObject<EffectRender> copy = CreateCopyPass(renderer);
    glFinish();
    TakeAllocationCount();
    int64_t allocations = 0;
    InterleavedRatio copies;
    for (auto _ : state) {
        g_DeltaTime = setup.frameSeconds;
        g_FramesPerSecond = 1.0f / setup.frameSeconds;
        const Clock::time_point start = Clock::now();
        // The frame loop itself, without the harness's bookkeeping (a turn that handles a window
        // message runs no frame).
        while (!app.Turn()) {
        }
        glFinish();
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        allocations += TakeAllocationCount();
        copies.frameSeconds += seconds;
        copies.AddReferences([&] { CopySceneTarget(renderer, *copy, 1280, 720); }, 3);
        TakeAllocationCount();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["copies"] = copies.Ratio(state.iterations());
    state.counters["copy_ms"] = copies.ReferenceMilliseconds();
}
BENCHMARK(BM_MatchFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_LevelLoad(benchmark::State& state) {
    if (!InRunTree(state)) return;
    MatchSetup setup;
    setup.level = static_cast<int32_t>(state.range(0));
    setup.draw = state.range(1) != 0;
    setup.enter = false;
    ScriptedMatch match(setup);
    double first = -1.0;
    double entering = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        match.Enter();
        const double entered = SecondsSince(start);
        match.Run(1);
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        if (first < 0.0) {
            first = seconds;
        } else {
            entering += entered;
        }
        match.Leave(kStateMainMenu);
    }
    state.counters["first_s"] = first;
    // The loading frame, Load and Init, without the first match frame (loads after the first).
    state.counters["enter_s"] = state.iterations() > 1 ? entering / static_cast<double>(state.iterations() - 1) : 0.0;
}
BENCHMARK(BM_LevelLoad)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"level", "drawn"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

}  // namespace
