// Cost of a match in its fourth loop, on a real application under Xvfb (xvfb-run -a) through the
// scripted-match harness: four players (keyboards A and B, pads 0 and 1) move and fire beside
// their twelve ghosts, which replay loops 1 to 3 (walking and firing).
// - BM_MatchUpdateLoop4: the CPU time of one match update (no drawing); "allocs" counts the heap
//   allocations per update after the first (the game's: those of the test's sound device are left
//   out), "ghosts" the ghosts in play, "lasers" the lasers alive.
// - BM_MatchFrameLoop4: one whole frame of the frame loop with the renderer at 1280x720 (wall time,
//   glFinish at the end), and in the same run one full-screen copy of the scene target through the
//   output program: "passes" is the frame in full-screen passes, "allocs" the allocations per frame.
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/post/EffectChain.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/level/EventManager.h"
#include "game/match/LevelGameState.h"
#include "game/match/MatchTimer.h"
#include "game/objects/PlayerCharacter.h"
#include "host/KeyCodes.h"
#include "tests/game/whole/WholeMatch.h"

namespace {

using Clock = std::chrono::steady_clock;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

bool Playing(ScriptedMatch& match) { return match.Match().preparing == 0 && match.Match().timeOut == 0; }

// Plays loops 1 to 3, each ended by its round time, with everyone moving, turning and firing
// (invulnerable, so that no loop ends early), and returns in loop 4's played phase, still firing.
void PlayToLoop4(ScriptedMatch& match) {
    for (int loop = 1; loop <= 4; ++loop) {
        match.RunUntil([&] { return match.Loop() == loop && Playing(match); }, 5000);
        for (int slot = 0; slot < 4; ++slot) match.Player(slot)->health = 1 << 30;
        if (loop == 4) break;
        match.script = [loop](ScriptedMatch& m, int frame) {
            MoveEveryone(m, 4, (frame / 40 + loop) % 2 == 0, true);
            m.Hold((frame / 25) % 2 == 0 ? 'H' : 'K');
            m.Release((frame / 25) % 2 == 0 ? 'K' : 'H');
        };
        match.RunUntil([&] { return match.Match().timeOut != 0; }, 5000);
        match.script = nullptr;
    }
    MoveEveryone(match, 4, true, true);
}

MatchSetup Loop4Setup(bool draw) {
    MatchSetup setup = WholeMatchSetup(1, 4);
    setup.scoreLimit = 99;
    setup.roundTime = 6;
    setup.frameSeconds = 1.0f / 60.0f;
    setup.draw = draw;
    return setup;
}

// The test's sound device never ends a sound by itself: its one-shot sounds end here, as they would
// have, so that its channels stay free.
void EndOneShotSounds(ScriptedMatch& match) {
    for (host::RecordingSoundDevice::PlayRecord& play : match.sound.plays) {
        if (!play.loop) play.playing = false;
    }
}

void EndFrame(Application& app) {
    app.eventManager.Update();
    std::memcpy(g_PrevKeys, g_Keys, sizeof g_Keys);
    for (int pad = 0; pad < host::kPadCount; ++pad) g_PadPrevious[pad] = g_PadCurrent[pad];
}

void BM_MatchUpdateLoop4(benchmark::State& state) {
    if (chdir(OSTRAVEL_RUN_DIR) != 0) {
        state.SkipWithError("no run-time tree");
        return;
    }
    MatchSetup setup = Loop4Setup(false);
    ScriptedMatch match(setup);
    PlayToLoop4(match);
    LevelGameState& level = match.Match();
    match.Match().roundTimer->seconds = 600.0f;  // loop 4 lasts the whole benchmark
    Application& app = match.App();
    const ObjectList& lasers = level.level.objectLists.Active(ObjectCategory::Lasers);
    const ObjectList& ghosts = level.level.objectLists.Active(ObjectCategory::Ghosts);
    int64_t laserCount = 0;
    level.UpdateMatch();
    EndFrame(app);
    // The test's sound device makes one allocation per sound started (its channel search), and its
    // log of plays grows: reserved here, and the plays subtracted from the count.
    EndOneShotSounds(match);
    match.sound.plays.reserve(match.sound.plays.size() + 100000);
    const size_t playsBefore = match.sound.plays.size();
    TakeAllocationCount();
    for (auto _ : state) {
        g_DeltaTime = setup.frameSeconds;
        g_FramesPerSecond = 1.0f / setup.frameSeconds;
        const double start = ThreadSeconds();
        level.UpdateMatch();
        state.SetIterationTime(ThreadSeconds() - start);
        laserCount += static_cast<int64_t>(lasers.size());
        EndFrame(app);
        EndOneShotSounds(match);
    }
    const int64_t plays = static_cast<int64_t>(match.sound.plays.size() - playsBefore);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(TakeAllocationCount() - plays), benchmark::Counter::kAvgIterations);
    state.counters["lasers"] = benchmark::Counter(static_cast<double>(laserCount), benchmark::Counter::kAvgIterations);
    state.counters["ghosts"] = static_cast<double>(ghosts.size());
    state.counters["loop"] = level.loopNumber;
}
BENCHMARK(BM_MatchUpdateLoop4)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_MatchFrameLoop4(benchmark::State& state) {
    if (chdir(OSTRAVEL_RUN_DIR) != 0) {
        state.SkipWithError("no run-time tree");
        return;
    }
    MatchSetup setup = Loop4Setup(false);
    ScriptedMatch match(setup);
    PlayToLoop4(match);
    match.Match().roundTimer->seconds = 600.0f;  // loop 4 lasts the whole benchmark
    Application& app = match.App();
    app.drawFrames = 1;
    match.Run(2);  // first use of every target and program with this scene

    double total = 0.0;
    match.sound.plays.reserve(match.sound.plays.size() + 100000);
    const size_t playsBefore = match.sound.plays.size();
    TakeAllocationCount();
    for (auto _ : state) {
        EndOneShotSounds(match);
        const Clock::time_point start = Clock::now();
        match.Run(1);
        glFinish();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const int64_t allocations = TakeAllocationCount() - static_cast<int64_t>(match.sound.plays.size() - playsBefore);

    // One full-screen copy of the scene target through the output program, in the same run.
    EffectDesc desc;
    desc.programs = {app.renderer.programs.Get("PostRender")};
    desc.chain = &app.renderer.effects;
    std::unique_ptr<EffectRender> copy(app.renderer.effects.CreateByName("NoInputEffect", desc));
    SetCachedViewport(0, 0, 1280, 720);
    const auto runCopy = [&] {
        SetCachedActiveTexture(0);
        glBindTexture(GL_TEXTURE_2D, app.renderer.effects.GetFirstEffect()->target.GetColourTexture(0));
        copy->Render();
        glFinish();
    };
    runCopy();
    const int copies = 100;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < copies; ++i) runCopy();
    const double copySeconds = std::chrono::duration<double>(Clock::now() - start).count() / copies;
    copy.reset();

    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["pass_ms"] = copySeconds * 1000.0;
    state.counters["ghosts"] =
        static_cast<double>(match.Match().level.objectLists.Active(ObjectCategory::Ghosts).size());
    state.counters["passes"] = total / static_cast<double>(state.iterations()) / copySeconds;
}
BENCHMARK(BM_MatchFrameLoop4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
