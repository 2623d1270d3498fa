// Cost of a match in its fourth loop, on a real application under Xvfb (xvfb-run -a) through the
// scripted-match harness: four players (keyboards A and B, pads 0 and 1) move and fire beside
// their twelve ghosts, which replay loops 1 to 3 (walking and firing).
// - BM_MatchUpdateLoop4: the CPU time of one match update (no drawing); "allocs" counts the heap
//   allocations per update after the first (the game's: those of the test's sound device are left
//   out), "ghosts" the ghosts in play, "lasers" the lasers alive.
// - BM_MatchFrameLoop4: one whole frame of the frame loop with the renderer at 1280x720 (wall time,
//   glFinish at the end), against full-screen copies of the scene target through the output
//   program timed right after each frame: "passes" is the frame in such copies, "pass_ms" one
//   copy, "allocs" the allocations per frame.
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "bench/FullScreenCopy.h"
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

// A match in loop 4's played phase, which lasts the whole benchmark.
struct Loop4Match {
    ScriptedMatch match;
    size_t playsBefore = 0;

    Loop4Match() : match(Setup()) {
        PlayToLoop4(match);
        match.Match().roundTimer->seconds = 600.0f;
    }
    static MatchSetup Setup() {
        MatchSetup setup = WholeMatchSetup(1, 4);
        setup.scoreLimit = 99;
        setup.roundTime = 6;
        setup.frameSeconds = 1.0f / 60.0f;
        return setup;
    }
    // The test's sound device makes one allocation per sound started (its channel search) and logs
    // every play: the log is reserved here, and the plays are left out of the count.
    void StartCounting() {
        match.sound.plays.reserve(match.sound.plays.size() + 100000);
        playsBefore = match.sound.plays.size();
        TakeAllocationCount();
    }
    int64_t GameAllocations() {
        return TakeAllocationCount() - static_cast<int64_t>(match.sound.plays.size() - playsBefore);
    }
};

bool InRunTree(benchmark::State& state) {
    if (chdir(OSTRAVEL_RUN_DIR) == 0) return true;
    state.SkipWithError("no run-time tree");
    return false;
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
    if (!InRunTree(state)) return;
    Loop4Match loop4;
    ScriptedMatch& match = loop4.match;
    LevelGameState& level = match.Match();
    Application& app = match.App();
    const ObjectList& lasers = level.level.objectLists.Active(ObjectCategory::Lasers);
    const ObjectList& ghosts = level.level.objectLists.Active(ObjectCategory::Ghosts);
    int64_t laserCount = 0;
    level.UpdateMatch();
    EndFrame(app);
    EndOneShotSounds(match);
    loop4.StartCounting();
    for (auto _ : state) {
        g_DeltaTime = match.setup.frameSeconds;
        g_FramesPerSecond = 1.0f / match.setup.frameSeconds;
        const double start = ThreadSeconds();
        level.UpdateMatch();
        state.SetIterationTime(ThreadSeconds() - start);
        laserCount += static_cast<int64_t>(lasers.size());
        EndFrame(app);
        EndOneShotSounds(match);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(loop4.GameAllocations()), benchmark::Counter::kAvgIterations);
    state.counters["lasers"] = benchmark::Counter(static_cast<double>(laserCount), benchmark::Counter::kAvgIterations);
    state.counters["ghosts"] = static_cast<double>(ghosts.size());
    state.counters["loop"] = level.loopNumber;
}
BENCHMARK(BM_MatchUpdateLoop4)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_MatchFrameLoop4(benchmark::State& state) {
    if (!InRunTree(state)) return;
    Loop4Match loop4;
    ScriptedMatch& match = loop4.match;
    Application& app = match.App();
    app.drawFrames = 1;
    match.Run(2);  // first use of every target and program with this scene

    OwnedObject<EffectRender> copy = CreateCopyPass(app.renderer);
    InterleavedRatio passes;
    loop4.StartCounting();
    for (auto _ : state) {
        EndOneShotSounds(match);
        const Clock::time_point start = Clock::now();
        match.Run(1);
        glFinish();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        passes.frameSeconds += seconds;
        passes.AddReferences([&] { CopySceneTarget(app.renderer, *copy, 1280, 720); }, 3);
    }
    const int64_t allocations = loop4.GameAllocations();
    copy.reset();

    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["pass_ms"] = passes.ReferenceMilliseconds();
    state.counters["ghosts"] =
        static_cast<double>(match.Match().level.objectLists.Active(ObjectCategory::Ghosts).size());
    state.counters["passes"] = passes.Ratio(state.iterations());
}
BENCHMARK(BM_MatchFrameLoop4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
