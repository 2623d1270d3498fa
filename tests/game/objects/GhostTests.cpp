// Ghosts: recording a loop, replaying it at other frame rates, snapshot correction, the three-ghost
// limit, restarts, and a replayed shot against a player of a later loop.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/level/EventManager.h"
#include "game/objects/ObjectFactory.h"
#include "game/match/MatchTimer.h"
#include "game/objects/StunLink.h"
#include "tests/game/objects/PlayerArena.h"

namespace {

using namespace PlayerAction;

class GhostTest : public PlayerArena {
protected:
    void SetUp() override {
        PlayerArena::SetUp();
        g_RoundTime = 10.0f;
    }

    // What the match does for a player when a loop's play begins and when it ends.
    static void StartLoop(PlayerCharacter& p, int32_t loop) {
        p.SetDisabled(0);
        p.loopNumber = static_cast<uint8_t>(loop);
        p.AddLoopGhost(loop);
        p.recording = 1;
        p.snapshotTimer = 0.0f;
        p.recordClock = 0.0f;
        p.RestartGhosts(true);
    }
    static void EndLoop(PlayerCharacter& p) {
        p.SetDisabled(1);
        p.Respawn();
        p.recording = 0;
        p.RestartGhosts(false);
    }

    // One match frame: players, then ghosts, then the removal queue.
    void Frame() {
        for (size_t i = 0; i < level.objectLists.Active(ObjectCategory::Players).size(); ++i) Player(i).Update();
        ObjectList& ghosts = level.objectLists.Active(ObjectCategory::Ghosts);
        for (size_t i = 0; i < ghosts.size(); ++i) ghosts[i]->Update();
        for (BasicObject* laser : level.objectLists.Active(ObjectCategory::Lasers)) laser->Update();
        for (BasicObject* guide : level.objectLists.Active(ObjectCategory::LaserGuides)) guide->Update();
        EndFrame();
    }

    // Records `frames` frames of loop 1 for player a at frame time `dt`, keys set per frame by `keys`,
    // then starts loop 2 so that loop 1's ghost replays. Returns a's position after each recorded frame.
    std::vector<glm::vec3> RecordLoopOne(int frames, float dt, const std::function<void(int)>& keys) {
        g_DeltaTime = dt;
        g_FramesPerSecond = 1.0f / dt;
        StartLoop(*a, 1);
        std::vector<glm::vec3> path;
        for (int i = 0; i < frames; ++i) {
            ClearControls();
            keys(i);
            Frame();
            path.push_back(a->desc.position);
        }
        ClearControls();
        EndLoop(*a);
        StartLoop(*a, 2);
        return path;
    }
};

TEST_F(GhostTest, RecordingTakesAFrameEachUpdateAndASnapshotEachSecond) {
    RecordLoopOne(150, 1.0f / 60.0f, [](int) { g_Keys['W'] = 1; });
    Ghost* one = a->ghosts.front();
    EXPECT_EQ(one->frames.size(), 150u);
    ASSERT_EQ(one->snapshots.size(), 3u);
    EXPECT_EQ(one->snapshots[0].time, 0.0f);
    EXPECT_NEAR(one->snapshots[1].time, 1.0f, 1.0f / 60.0f + 1e-4f);  // the first frame at or past 1 s
    EXPECT_EQ(one->frames[10].flags & MoveUp, MoveUp);
    EXPECT_EQ(one->loopNumber, 1);
    EXPECT_GE(one->playerIndex, kFirstGhostId);
    EXPECT_EQ(one->health, 0);
}

TEST_F(GhostTest, AReplayFrameConsumesTheRecordedFramesItsTimeCovers) {
    struct Case {
        float recordDt, replayDt;
        int replayFrames;
        size_t expectedLow, expectedHigh;  // recorded frames consumed
    };
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f / 30.0f, 20, 39, 41},  // about two per frame
        {1.0f / 30.0f, 1.0f / 60.0f, 40, 20, 21},  // about every other frame consumes one
        {1.0f / 60.0f, 1.0f / 60.0f, 30, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recordDt << " -> " << c.replayDt);
        TearDown();
        SetUp();
        RecordLoopOne(120, c.recordDt, [](int) { g_Keys['D'] = 1; });
        Ghost* one = a->ghosts.front();
        ASSERT_EQ(one->replaying, 1);
        g_DeltaTime = c.replayDt;
        g_FramesPerSecond = 1.0f / c.replayDt;
        int idleFrames = 0;
        for (int i = 0; i < c.replayFrames; ++i) {
            const size_t before = one->frameCursor;
            one->Update();
            if (one->frameCursor == before) ++idleFrames;
        }
        EXPECT_GE(one->frameCursor, c.expectedLow);
        EXPECT_LE(one->frameCursor, c.expectedHigh);
        if (c.recordDt > c.replayDt) {
            EXPECT_GE(idleFrames, c.replayFrames / 2 - 1);
        }
    }
}

TEST_F(GhostTest, SnapshotsApplyOnlyInFramesThatConsumePastTheirTime) {
    RecordLoopOne(60, 1.0f / 30.0f, [](int i) { g_Keys[static_cast<uint8_t>(i < 30 ? 'W' : 'D')] = 1; });
    Ghost* one = a->ghosts.front();
    ASSERT_EQ(one->snapshots.size(), 2u);
    EXPECT_EQ(one->desc.position, one->snapshots[0].position) << "the start places it at the first snapshot";

    g_DeltaTime = 1.0f / 60.0f;
    g_FramesPerSecond = 60.0f;
    one->Update();
    EXPECT_EQ(one->snapshotCursor, 0u) << "the clock is 0 in the first replay frame";
    bool appliedSecond = false;
    for (int i = 0; i < 130 && one->replaying; ++i) {
        const size_t framesBefore = one->frameCursor;
        const size_t snapshotsBefore = one->snapshotCursor;
        const float clock = one->replayClock;
        one->Update();
        if (one->snapshotCursor == snapshotsBefore) continue;
        EXPECT_GT(one->frameCursor, framesBefore) << "applied while consuming";
        EXPECT_GT(clock, one->snapshots[one->snapshotCursor - 1].time);
        if (one->snapshotCursor == 2) {
            appliedSecond = true;
            EXPECT_LT(clock - one->snapshots[1].time, 1.0f / 30.0f + 1e-4f) << "in the first frame past its time";
        }
    }
    EXPECT_TRUE(appliedSecond);
}

TEST_F(GhostTest, AGhostWalksItsLoopsPathWithinAUnit) {
    // A snapshot sets the ghost back to where the player stood before that frame's step, so after a
    // change of direction the ghost runs one frame's step off the path: under a unit at walking pace.
    tuning.MaxSpeed = 50.0f;
    const std::vector<glm::vec3> path = RecordLoopOne(200, 1.0f / 60.0f, [](int i) {
        g_Keys['W'] = i < 80 ? 1 : 0;
        g_Keys['D'] = i >= 50 && i < 150 ? 1 : 0;
        g_Keys['H'] = i >= 100 ? 1 : 0;
    });
    Ghost* one = a->ghosts.front();
    // Each snapshot puts the ghost where the player stood at that second; before it does, the ghost
    // must already be there: the replayed input has walked the same path.
    float worst = 0.0f;
    int compared = 0;
    glm::vec3 before = one->desc.position;
    while (one->replaying) {
        const size_t snapshot = one->snapshotCursor;
        Frame();
        if (one->snapshotCursor > snapshot) {
            worst = std::max(worst, glm::distance(before, one->snapshots[snapshot].position));
            ++compared;
        }
        before = one->desc.position;
    }
    EXPECT_EQ(compared, 4);
    EXPECT_LT(worst, 1.0f);
    EXPECT_EQ(one->frameCursor, path.size());
    EXPECT_EQ(one->desc.position, kParkingSpot) << "the end of its recording parks it";
    EXPECT_EQ(one->outOfPlay, 1);
}

TEST_F(GhostTest, TheFourthGhostPoolsTheOldestWithItsShield) {
    for (int loop = 1; loop <= 3; ++loop) a->AddLoopGhost(loop);
    Ghost* oldest = a->ghosts.front();
    Shield* oldestShield = oldest->shield;
    a->AddLoopGhost(4);
    ASSERT_EQ(a->ghosts.size(), 3u);
    EXPECT_EQ(std::find(a->ghosts.begin(), a->ghosts.end(), oldest), a->ghosts.end());
    EndFrame();
    const ObjectList& ghostPool = level.objectLists.Pool(ObjectCategory::Ghosts);
    const ObjectList& shieldPool = level.objectLists.Pool(ObjectCategory::Shields);
    EXPECT_NE(std::find(ghostPool.begin(), ghostPool.end(), oldest), ghostPool.end());
    EXPECT_NE(std::find(shieldPool.begin(), shieldPool.end(), oldestShield), shieldPool.end());

    // The next ghost of that player reuses it, with a fresh id.
    const int32_t oldId = oldest->playerIndex;
    a->AddLoopGhost(5);
    EXPECT_EQ(a->ghosts.back(), oldest);
    EXPECT_GT(oldest->playerIndex, oldId);
    EXPECT_EQ(oldest->loopNumber, 5);
}

TEST_F(GhostTest, TheNewestGhostIsNeverRestarted) {
    for (int loop = 1; loop <= 3; ++loop) {
        Ghost* g = AddGhost(*a, loop);
        g->frames.push_back(GhostInputFrame{0, g_DeltaTime, 0, 0, 0, 0});
    }
    a->RestartGhosts(true);
    EXPECT_EQ(a->ghosts[0]->replaying, 1);
    EXPECT_EQ(a->ghosts[1]->replaying, 1);
    EXPECT_EQ(a->ghosts[2]->replaying, 0);
    a->RestartGhosts(false);
    EXPECT_EQ(a->ghosts[0]->replaying, 0);
    EXPECT_EQ(a->ghosts[0]->desc.position, kParkingSpot);
    EXPECT_EQ(a->ghosts[0]->outOfPlay, 1);
    a->RestartGhosts(true);
    EXPECT_EQ(a->ghosts[0]->outOfPlay, 0) << "back in play, where lasers and its own death can reach it";
}

TEST_F(GhostTest, AGhostLeavingPlayShowsItsEffectOnceHoweverOftenItIsStopped) {
    RecordLoopOne(60, 1.0f / 60.0f, [](int) {});
    Ghost* one = a->ghosts.front();
    for (int i = 0; i < 70; ++i) Frame();
    ASSERT_EQ(one->outOfPlay, 1) << "the end of its recording";
    EXPECT_EQ(EffectsNamed("OstraDie"), 1);
    EndLoop(*a);
    EXPECT_EQ(EffectsNamed("OstraDie"), 1) << "stopped between loops while parked";

    // Back in play it leaves again, once each: loop 1's ghost and loop 2's.
    StartLoop(*a, 3);
    for (int i = 0; i < 80; ++i) Frame();
    EXPECT_EQ(EffectsNamed("OstraDie"), 3);
    EndLoop(*a);
    a->AddLoopGhost(4);
    ASSERT_NE(a->ghosts.front(), one) << "dropped as the fourth";
    EXPECT_EQ(EffectsNamed("OstraDie"), 3);
}

TEST_F(GhostTest, AStunLinkUseIsRecordedAndItsGhostLinksAtTheSameFrame) {
    for (int32_t refId : {0, 37, 38, 39, 55, 56, 57, 59}) DefineTemplate(refId);
    // Loop 1's ghost is there to be linked to in loop 2.
    RecordLoopOne(90, 1.0f / 60.0f, [](int) {});
    constexpr size_t kUseFrame = 30;
    for (size_t i = 0; i < 60; ++i) {
        if (i == kUseFrame) SpawnPowerUp(a->desc.position, 3);
        Frame();
    }
    Ghost* one = a->ghosts[0];
    Ghost* two = a->ghosts[1];
    ASSERT_EQ(a->stunLinkActive, 1);
    ASSERT_EQ(two->frames.size(), 60u);
    for (size_t i = 0; i < two->frames.size(); ++i) {
        EXPECT_EQ((two->frames[i].flags & UseStunLink) != 0, i == kUseFrame) << "frame " << i;
    }

    EndLoop(*a);
    StartLoop(*a, 3);
    const ObjectList& links = level.objectLists.Active(ObjectCategory::StunLinks);
    auto linkOfTwo = [&] {
        return std::find_if(links.begin(), links.end(), [&](BasicObject* o) {
            const StunLink* link = static_cast<const StunLink*>(o);
            return link->endA == two && link->endB == one;
        }) != links.end();
    };
    size_t linkedAt = 0;
    for (size_t i = 0; i < 60 && !linkOfTwo(); ++i) {
        Frame();
        linkedAt = i;
    }
    EXPECT_TRUE(linkOfTwo()) << "loop 2's ghost links to loop 1's";
    EXPECT_EQ(linkedAt, kUseFrame);
    EXPECT_EQ(two->stunLinkActive, 1);
}

TEST_F(GhostTest, RecordingsHoldAWholeLoopWithoutGrowingDuringIt) {
    g_RoundTime = 30.0f;
    StartLoop(*a, 1);
    Ghost* target = a->ghosts.back();
    const GhostInputFrame* frames = target->frames.data();
    const GhostSnapshot* snapshots = target->snapshots.data();
    for (int i = 0; i < 36 * 60; ++i) a->RecordGhostInput();  // the round and the 5 s that end it
    EXPECT_EQ(target->frames.data(), frames);
    EXPECT_EQ(target->snapshots.data(), snapshots);
    EXPECT_GE(target->frames.capacity(), kGhostFrameReserve);
}

TEST_F(GhostTest, AReplayedShotStunsAPlayerOfALaterLoopAndNeverScores) {
    a->desc.rotation.y = 90.0f;  // facing +x, towards b's start
    a->loopStartRotation = a->desc.rotation;
    ReadyToPlay(*b);
    b->desc.position = glm::vec3(53.0f, 1.0f, 150.0f);  // out of the line of fire in loop 1
    // The meter is full for the first 3 s of a loop, for the player and its ghost alike.
    RecordLoopOne(450, 1.0f / 60.0f, [](int i) { g_Keys['U'] = i >= 200 && i < 220 ? 1 : 0; });
    ASSERT_EQ(b->health, 100);
    b->Respawn();
    ReadyToPlay(*b);
    a->desc.position = glm::vec3(-50.0f, 1.0f, 120.0f);  // the player itself stands aside in loop 2

    bool stunned = false;
    for (int i = 0; i < 450; ++i) {
        Frame();
        stunned = stunned || b->stunned;
    }
    EXPECT_TRUE(stunned);
    EXPECT_EQ(b->health, 100);
    EXPECT_EQ(b->input.flags & Dead, 0u);
    EXPECT_EQ(a->score, 0);
    EXPECT_EQ(a->ghosts.front()->score, 0);
}

}  // namespace
