// Ghosts in a real match: each loop start gives every player a ghost of the loop before, which walks
// that loop's path beside it; from the fourth loop on a player keeps three.

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/match/LevelGameState.h"
#include "game/objects/Ghost.h"
#include "host/KeyCodes.h"
#include "tests/support/ScriptedMatch.h"

namespace {

constexpr int kFrameLimit = 3000;

bool Playing(ScriptedMatch& match) { return match.Match().preparing == 0 && match.Match().timeOut == 0; }

// Runs to the played phase of loop `loop`.
void RunToLoop(ScriptedMatch& match, int loop) {
    ASSERT_GT(match.RunUntil([&] { return match.Loop() == loop && Playing(match); }, kFrameLimit), 0);
}

// The smallest distance from `p` to the recorded positions of frames k - 2 to k + 1: a snapshot
// sets the ghost back a frame behind the player it replays.
float DistanceToPath(const std::vector<glm::vec3>& path, size_t k, const glm::vec3& p) {
    float best = 1e9f;
    for (size_t i = k > 2 ? k - 2 : 0; i <= std::min(k + 1, path.size() - 1); ++i) {
        best = std::min(best, glm::distance(path[i], p));
    }
    return best;
}

TEST(GhostMatch, EachLoopsGhostWalksThePathOfTheLoopBefore) {
    MatchSetup setup;
    setup.roundTime = 4;
    setup.frameSeconds = 1.0f / 60.0f;
    ScriptedMatch match(setup);
    RunToLoop(match, 1);
    PlayerCharacter* a = match.Player(0);
    PlayerCharacter* b = match.Player(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->ghosts.size(), 1u);
    EXPECT_EQ(a->ghosts[0]->replaying, 0) << "loop 1's ghost is being recorded";

    // Loop 1: a walks right and then down, b walks up, away from it.
    std::vector<glm::vec3> path;
    match.script = [&](ScriptedMatch& m, int) {
        const bool early = path.size() < 36;
        if (early) {
            m.Hold('D');
            m.Release('S');
        } else {
            m.Release('D');
            m.Hold('S');
        }
        if (path.size() >= 72) m.Release('S');
    };
    match.Hold(host::kKeyUp);
    while (match.Loop() == 1 && Playing(match)) {
        match.Run(1);
        path.push_back(a->desc.position);
    }
    match.script = nullptr;
    match.Release('D');
    match.Release('S');
    match.Release(host::kKeyUp);
    ASSERT_GT(glm::distance(path.front(), path.back()), 20.0f);

    RunToLoop(match, 2);
    ASSERT_EQ(a->ghosts.size(), 2u);
    ASSERT_EQ(b->ghosts.size(), 2u);
    Ghost* walker = a->ghosts[0];
    EXPECT_EQ(walker->replaying, 1);
    EXPECT_EQ(walker->loopNumber, 1);
    EXPECT_EQ(a->ghosts[1]->replaying, 0);
    EXPECT_EQ(b->ghosts[0]->replaying, 1);
    EXPECT_NE(walker->playerIndex, b->ghosts[0]->playerIndex);

    float worst = 0.0f;
    size_t compared = 0;
    while (walker->replaying && walker->frameCursor < path.size()) {
        match.Run(1);
        if (!walker->replaying || walker->frameCursor == 0) break;
        worst = std::max(worst, DistanceToPath(path, walker->frameCursor - 1, walker->desc.position));
        ++compared;
    }
    // After a change of direction the snapshot rule leaves the ghost up to one frame's step off the
    // path (top speed 100 on each axis); it never drifts further.
    EXPECT_GT(compared, 100u);
    EXPECT_LT(worst, 100.0f * setup.frameSeconds * 1.4143f);

    RunToLoop(match, 4);
    for (PlayerCharacter* p : {a, b}) {
        ASSERT_EQ(p->ghosts.size(), 3u);
        EXPECT_EQ(p->ghosts[0]->loopNumber, 2) << "loop 1's ghost went back to the pool";
        EXPECT_EQ(p->ghosts[0]->replaying, 1);
        EXPECT_EQ(p->ghosts[1]->replaying, 1);
        EXPECT_EQ(p->ghosts[2]->replaying, 0);
    }
}

}  // namespace
