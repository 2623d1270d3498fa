// A long four-player match for scripts/soak.sh, disabled in the normal test runs: everyone moves,
// turns and fires by real input for SOAK_SECONDS of wall time (default 600), loops end by kills and
// time-outs, ghosts pile up to three per player, and each game over is followed by a rematch.
// Prints the resident memory after the first minute and at the end, and the frames played.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "game/app/Application.h"
#include "game/match/LevelGameState.h"
#include "tests/game/whole/WholeMatch.h"

namespace {

long ResidentKilobytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(WholeMatchSoak, DISABLED_FourPlayersWithGhostsForMinutes) {
    const char* text = std::getenv("SOAK_SECONDS");
    const double seconds = text != nullptr ? std::atof(text) : 600.0;
    MatchSetup setup = WholeMatchSetup(1, 4);
    setup.scoreLimit = 15;
    setup.roundTime = 12;
    setup.frameSeconds = 1.0f / 60.0f;
    ScriptedMatch match(setup);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    long firstMinute = -1;
    long frames = 0;
    int matches = 1;
    int loops = 0;
    size_t listedTwice = 0;
    int lastLoop = match.Loop();
    while (elapsed() < seconds) {
        // Moves and turns in two-second phases; everyone fires three seconds in four.
        const long phase = frames / 120;
        MoveEveryone(match, 4, phase % 2 == 0, frames % 240 < 180);
        match.Hold(phase % 3 == 0 ? 'H' : 'K');
        match.Release(phase % 3 == 0 ? 'K' : 'H');
        match.Run(1);
        ++frames;
        LevelGameState& state = match.Match();
        if (state.loopNumber != lastLoop) {
            lastLoop = state.loopNumber;
            ++loops;
            listedTwice += ObjectsListedTwice(state);
        }
        if (state.gameOver) {
            // The prompt, then Rematch.
            StopEveryone(match, 4);
            match.Tap(host::kKeyEnter);
            match.Tap(host::kKeyEnter);
            ++matches;
        }
        if (firstMinute < 0 && elapsed() >= 60.0) firstMinute = ResidentKilobytes();
    }
    const long last = ResidentKilobytes();
    std::printf("soak: %.0f s, %ld frames, %d matches, %d loop changes, resident %ld kB after 1 min, %ld kB at the end, "
                "%zu particle systems\n",
                elapsed(), frames, matches, loops, firstMinute, last, match.App().renderer.particleSystems.size());
    EXPECT_EQ(listedTwice, 0u);
    EXPECT_TRUE(match.IsInMatch());
}

}  // namespace
