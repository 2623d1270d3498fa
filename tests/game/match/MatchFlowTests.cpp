// Whole matches run frame by frame in a real application: players, loops, timers, kills, victory,
// restarts and leaving, read through the scripted-match harness.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/mathphysics/FrameTime.h"
#include "game/app/Application.h"
#include "game/match/LevelGameState.h"
#include "game/match/MatchCamera.h"
#include "game/match/MatchTimer.h"
#include "game/objects/PlayerCharacter.h"
#include "host/KeyCodes.h"
#include "tests/support/ScriptedMatch.h"

namespace {

constexpr int kFrameLimit = 2000;

std::vector<int> WholeSeconds(const std::vector<SoundEvent>& events) {
    std::vector<int> seconds;
    for (const SoundEvent& event : events) seconds.push_back(static_cast<int>(event.roundSeconds));
    return seconds;
}

std::vector<SoundEvent> InLoop(const std::vector<SoundEvent>& events, int loop) {
    std::vector<SoundEvent> found;
    for (const SoundEvent& event : events) {
        if (event.loop == loop) found.push_back(event);
    }
    return found;
}

bool IsDead(const PlayerCharacter* player) { return (player->input.flags & PlayerAction::Dead) != 0; }

// A damaging laser hit as the laser scores it: the attacker is credited and gains a point, the
// victim loses 100 health and is killed below 1.
void Hit(PlayerCharacter* attacker, PlayerCharacter* victim) {
    victim->lastAttacker = attacker;
    ++attacker->score;
    victim->health -= 100;
    if (victim->health < 1) victim->Kill();
}

void RunToPlayedPhase(ScriptedMatch& match) {
    ASSERT_GT(match.RunUntil([&] { return match.Match().preparing == 0; }, kFrameLimit), 0);
}

// Players in slots 0 and 2: colours 0 and 2, created first and second, each with its slot's controller.
TEST(MatchFlow, SlotsWithGapsGiveColourIndexesOnConsecutiveControllerSlots) {
    MatchSetup setup;
    setup.slotControllers[0] = kControllerKeyboardB;
    setup.slotControllers[1] = kFreeSlot;
    setup.slotControllers[2] = kControllerKeyboardA;
    setup.slotControllers[3] = kFreeSlot;
    ScriptedMatch match(setup);
    match.Run(1);
    ASSERT_EQ(match.Match().players->size(), 2u);
    ASSERT_NE(match.Player(0), nullptr);
    ASSERT_NE(match.Player(2), nullptr);
    EXPECT_EQ(match.Player(1), nullptr);
    EXPECT_EQ(match.Player(0)->playerIndex, 0);
    EXPECT_EQ(match.Player(0)->slot, 0);
    EXPECT_EQ(match.Player(2)->playerIndex, 2);
    EXPECT_EQ(match.Player(2)->slot, 1);
    EXPECT_EQ(g_PlayerController[0], kControllerKeyboardB);
    EXPECT_EQ(g_PlayerController[1], kControllerKeyboardA);
}

// Each shipped level starts a match and plays its first loop; on the tutorial the loop's clock
// stands still and the camera keeps its view.
TEST(MatchFlow, EveryLevelStartsAndPlays) {
    for (int32_t level = 0; level < 4; ++level) {
        MatchSetup setup;
        setup.level = level;
        ScriptedMatch match(setup);
        ASSERT_EQ(match.Match().inert, 0) << LevelFile(level);
        EXPECT_EQ(match.Match().players->size(), 2u) << LevelFile(level);
        RunToPlayedPhase(match);
        const float seconds = match.RoundSeconds();
        match.Run(20);
        const glm::vec3 eye = match.Match().camera->GetEye();
        if (level == kTutorialLevel) {
            EXPECT_EQ(match.RoundSeconds(), seconds);
            EXPECT_LT(glm::length(eye - kTutorialEye), 1e-3f);
        } else {
            EXPECT_LT(match.RoundSeconds(), seconds) << LevelFile(level);
            EXPECT_GT(glm::length(eye - kStartEye), 1.0f) << LevelFile(level);
        }
        EXPECT_EQ(match.Player(0)->disabled, 0) << LevelFile(level);
    }
}

// Every preparation announces 3, 2 and 1 and then "go" once; the last ten seconds of a loop are
// counted 9 down to 0; the round time ends in a time-out and the time-out in the next preparation.
TEST(MatchFlow, PreparationAndLoopCountdownsAndTheTimeOut) {
    MatchSetup setup;
    setup.roundTime = 12;
    ScriptedMatch match(setup);
    ASSERT_EQ(g_PrepTime, 3.0f) << "the level's preparation time";
    ASSERT_GT(match.RunUntil([&] { return match.Loop() == 2 && match.RoundSeconds() < 0.5f; }, kFrameLimit), 0);

    for (int loop : {1, 2}) {
        EXPECT_EQ(WholeSeconds(InLoop(match.SoundsNamed("sfx_3,2,1countdown"), loop)), (std::vector<int>{3, 2, 1}))
            << "loop " << loop;
        const std::vector<SoundEvent> go = InLoop(match.SoundsNamed("sfx_go"), loop);
        ASSERT_EQ(go.size(), 1u) << "loop " << loop;
        EXPECT_TRUE(go[0].preparing);
        EXPECT_LT(go[0].roundSeconds, 1.0f);
    }
    const std::vector<SoundEvent> countdown = match.SoundsNamed("sfx_countdown");
    EXPECT_EQ(WholeSeconds(countdown), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    for (const SoundEvent& event : countdown) EXPECT_FALSE(event.preparing);

    const std::vector<SoundEvent> timeOut = match.SoundsNamed("sfx_timeout");
    ASSERT_EQ(timeOut.size(), 1u);
    EXPECT_EQ(timeOut[0].loop, 1);
    EXPECT_FLOAT_EQ(timeOut[0].roundSeconds, kTimeOutSeconds);
    // The time-out lasts its five seconds: 100 frames of 0.05 s, and the next frame prepares loop 2.
    const std::vector<SoundEvent> loop2 = InLoop(match.SoundsNamed("sfx_3,2,1countdown"), 2);
    EXPECT_NEAR(loop2[0].frame - timeOut[0].frame, 101, 1);
}

// A restart in the middle of a preparation announces the whole countdown of the new run.
TEST(MatchFlow, RestartDuringThePreparationAnnouncesTheCountdownAgain) {
    ScriptedMatch match;
    match.Run(15);  // 3 and 2 announced
    EXPECT_EQ(match.CountSound("sfx_3,2,1countdown"), 2);
    match.Tap('R');
    match.Run(60);
    std::vector<int> seconds = WholeSeconds(match.SoundsNamed("sfx_3,2,1countdown"));
    EXPECT_EQ(seconds, (std::vector<int>{3, 2, 3, 2, 1}));
    EXPECT_EQ(match.CountSound("sfx_go"), 1);
}

// The time-out disables everyone; the next preparation puts every player back at its loop start.
TEST(MatchFlow, TimeOutStartsTheNextLoopWithEveryPlayerBackAtItsLoopStart) {
    MatchSetup setup;
    setup.roundTime = 8;
    ScriptedMatch match(setup);
    RunToPlayedPhase(match);
    PlayerCharacter* a = match.Player(0);
    PlayerCharacter* b = match.Player(1);
    const glm::vec3 startA = a->loopStartPosition;
    const glm::vec3 startB = b->loopStartPosition;
    EXPECT_EQ(a->desc.position, startA);
    EXPECT_EQ(a->disabled, 0);
    EXPECT_EQ(a->recording, 1);

    match.Hold('W');
    match.Hold(host::kKeyLeft);
    match.Run(40);
    EXPECT_GT(glm::length(a->desc.position - startA), 5.0f);
    EXPECT_GT(glm::length(b->desc.position - startB), 5.0f);

    ASSERT_GT(match.RunUntil([&] { return match.Match().timeOut == 1; }, kFrameLimit), 0);
    EXPECT_EQ(a->disabled, 1);
    EXPECT_EQ(b->disabled, 1);
    ASSERT_GT(match.RunUntil([&] { return match.Loop() == 2; }, kFrameLimit), 0);
    EXPECT_EQ(match.Match().preparing, 1);
    EXPECT_EQ(match.Match().timeOut, 0);
    for (PlayerCharacter* player : {a, b}) {
        EXPECT_EQ(player->disabled, 1);
        EXPECT_EQ(player->recording, 0);
        EXPECT_EQ(player->outOfPlay, 0);
        EXPECT_EQ(player->desc.position, player->loopStartPosition);
    }
    EXPECT_EQ(a->loopStartPosition, startA);
    EXPECT_EQ(b->loopStartPosition, startB);
    match.Release('W');
    match.Release(host::kKeyLeft);

    // Loop 2 is played with the players on team 2.
    RunToPlayedPhase(match);
    EXPECT_EQ(a->loopNumber, 2);
    EXPECT_EQ(a->disabled, 0);
}

// The kill that leaves one player alive stops the loop's clock at once; the last-player-standing
// countdown starts only once the dying player has left play, then the next loop is prepared.
TEST(MatchFlow, KillLeavingOneAlivePausesTheTimerAndTheVictoryCountdownWaitsForTheDeath) {
    ScriptedMatch match;
    RunToPlayedPhase(match);
    match.Run(10);
    PlayerCharacter* a = match.Player(0);
    PlayerCharacter* b = match.Player(1);
    Hit(a, b);
    match.Run(1);
    const float stopped = match.RoundSeconds();
    EXPECT_TRUE(match.Match().roundTimer->paused);
    EXPECT_EQ(a->score, 1);
    EXPECT_EQ(b->lastAttacker, nullptr);  // the kill event was taken

    // While b's death plays the camera follows it in slow motion and no countdown runs.
    match.Run(5);
    EXPECT_FALSE(b->outOfPlay);
    EXPECT_EQ(match.Match().camera->slowMotion, 1);
    EXPECT_EQ(match.CountSound("sfx_victory"), 0);
    EXPECT_TRUE(match.Match().victoryTimer->paused);

    ASSERT_GT(match.RunUntil([&] { return b->outOfPlay != 0; }, kFrameLimit), 0);
    match.Run(1);
    const std::vector<SoundEvent> victory = match.SoundsNamed("sfx_victory");
    ASSERT_EQ(victory.size(), 1u);
    EXPECT_EQ(match.RoundSeconds(), stopped);
    EXPECT_EQ(a->celebrate, 1);
    EXPECT_FALSE(match.Match().victoryTimer->paused);

    // Five seconds later (normal speed again) the next loop is prepared with both players back.
    const int frames = match.RunUntil([&] { return match.Loop() == 2; }, kFrameLimit);
    EXPECT_NEAR(frames, 100, 2);
    EXPECT_EQ(match.Match().preparing, 1);
    EXPECT_EQ(a->celebrate, 0);
    EXPECT_EQ(b->outOfPlay, 0);
    EXPECT_FALSE(IsDead(b));
    EXPECT_EQ(a->score, 1);
}

// The real weapons: both players walk right to the east edge of Stonehenge, where they stand on
// one line; the first fires along it. The laser kills, the point is scored, the kill event is
// taken and the camera follows the death in slow motion.
TEST(MatchFlow, ALaserKillScoresAndSlowsTheMatchDown) {
    ScriptedMatch match;
    RunToPlayedPhase(match);
    PlayerCharacter* a = match.Player(0);
    PlayerCharacter* b = match.Player(1);
    match.Hold('D');
    match.Hold(host::kKeyRight);
    match.Run(110);
    match.Release('D');
    match.Release(host::kKeyRight);
    match.Run(10);
    ASSERT_NEAR(a->desc.position.x, b->desc.position.x, 1.0f);
    match.Hold('U');
    ASSERT_GT(match.RunUntil([&] { return IsDead(b); }, 100), 0);
    match.Release('U');
    match.Run(1);
    EXPECT_EQ(a->score, 1);
    EXPECT_EQ(b->score, 0);
    EXPECT_EQ(b->lastAttacker, nullptr);
    EXPECT_TRUE(match.Match().roundTimer->paused);
    EXPECT_EQ(match.Match().camera->slowMotion, 1);
    EXPECT_EQ(match.Match().camera->victoryActive, 0);
}

// Both kills of one frame reach the limit: the first slot in order wins, and the victim of the
// kill handled first is shown going down. Once it has, the match is over.
TEST(MatchFlow, TwoPlayersReachingTheLimitInOneFrameTheFirstSlotWins) {
    MatchSetup setup;
    setup.slotControllers[2] = 0;  // a third player on pad 0
    setup.scoreLimit = 3;
    ScriptedMatch match(setup);
    RunToPlayedPhase(match);
    PlayerCharacter* a = match.Player(0);
    PlayerCharacter* b = match.Player(1);
    PlayerCharacter* c = match.Player(2);
    a->score = 2;
    b->score = 2;
    Hit(a, b);  // a reaches 3
    Hit(b, c);  // b reaches 3 too
    match.Run(1);
    MatchCamera& camera = *match.Match().camera;
    EXPECT_EQ(camera.victoryActive, 1);
    EXPECT_EQ(match.Match().winnerIndex, 0);
    EXPECT_EQ(camera.winner, a);
    EXPECT_EQ(camera.loser, b);
    EXPECT_EQ(camera.slowMotion, 1);

    ASSERT_GT(match.RunUntil([&] { return match.Match().gameOver != 0; }, kFrameLimit), 0);
    EXPECT_TRUE(b->outOfPlay);
    EXPECT_EQ(camera.victoryDone, 1);
    EXPECT_EQ(camera.slowMotion, 0);
    EXPECT_EQ(a->celebrate, 1);
    for (PlayerCharacter* player : {a, b, c}) EXPECT_EQ(player->rumbleOff, 1);
    // The game-over screen waits: the timers stand still.
    const float seconds = match.RoundSeconds();
    match.Run(10);
    EXPECT_EQ(match.RoundSeconds(), seconds);
}

// The victory's slow motion runs the match at 0.3 of the frame time; a restart clears it, so the
// first frame of the new run advances the timer by the whole frame.
TEST(MatchFlow, RestartDuringTheVictorySlowMotionRunsTheNextFrameAtNormalSpeed) {
    ScriptedMatch match;
    match.Run(5);
    match.Tap(host::kKeyHome);  // debug: the leader wins at once, the last player goes down
    ASSERT_EQ(match.Match().camera->victoryActive, 1);
    ASSERT_EQ(match.Match().camera->slowMotion, 1);
    float before = match.RoundSeconds();
    match.Run(1);
    EXPECT_NEAR(before - match.RoundSeconds(), kSlowMotionFactor * match.setup.frameSeconds, 1e-5f);

    match.Hold('R');
    match.Run(1);
    match.Release('R');
    EXPECT_EQ(match.Match().camera->slowMotion, 0);
    EXPECT_EQ(match.Match().camera->victoryActive, 0);
    before = match.RoundSeconds();
    EXPECT_EQ(before, g_PrepTime);
    match.Run(1);
    EXPECT_NEAR(before - match.RoundSeconds(), match.setup.frameSeconds, 1e-5f);
    EXPECT_FALSE(IsDead(match.Player(1)));
}

// HOME on the tutorial does nothing: its camera would never end the victory, leaving the match
// in slow motion with every player disabled.
TEST(MatchFlow, HomeOnTheTutorialStartsNoVictory) {
    MatchSetup setup;
    setup.level = kTutorialLevel;
    ScriptedMatch match(setup);
    RunToPlayedPhase(match);
    match.Tap(host::kKeyHome);
    match.Run(10);
    EXPECT_EQ(match.Match().camera->victoryActive, 0);
    EXPECT_EQ(match.Match().camera->slowMotion, 0);
    for (int slot : {0, 1}) {
        EXPECT_FALSE(IsDead(match.Player(slot))) << slot;
        EXPECT_EQ(match.Player(slot)->disabled, 0) << slot;
    }
}

size_t CountObjects(const LevelGameState& state) {
    size_t count = 0;
    for (const ObjectList& list : state.level.objectLists.active) count += list.size();
    return count;
}

// A rematch builds every object again from the document loaded with the level: the file itself
// is gone by then.
TEST(MatchFlow, RematchBuildsEveryObjectAgainWithoutReadingTheLevelFile) {
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("ostravel-level-" + std::to_string(::getpid()) + ".xml");
    std::filesystem::copy_file(LevelFile(1), copy, std::filesystem::copy_options::overwrite_existing);
    MatchSetup setup;
    setup.levelPath = copy.string();
    ScriptedMatch match(setup);
    std::filesystem::remove(copy);
    match.Run(1);
    const size_t objects = CountObjects(match.Match());
    const size_t walls = match.Match().level.objectLists.Active(ObjectCategory::Walls).size();
    ASSERT_GT(walls, 0u);
    RunToPlayedPhase(match);
    match.Player(0)->score = 2;

    match.Tap('R');
    EXPECT_EQ(CountObjects(match.Match()), objects);
    EXPECT_EQ(match.Match().level.objectLists.Active(ObjectCategory::Walls).size(), walls);
    EXPECT_EQ(match.Match().players->size(), 2u);
    EXPECT_EQ(match.Player(0)->score, 0);
    EXPECT_EQ(match.Loop(), 1);
    EXPECT_EQ(match.Match().preparing, 1);
}

// Leaving the match stops every sound, the level's music with them, and starts the menu music.
TEST(MatchFlow, LeavingStopsEverySoundAndPlaysTheMenuMusic) {
    ScriptedMatch match;
    match.Run(5);
    const int stops = match.sound.stopAllCalls;
    match.Leave(kStateMainMenu);
    EXPECT_GT(match.sound.stopAllCalls, stops);
    ASSERT_FALSE(match.Sounds().empty());
    EXPECT_EQ(match.Sounds().back().name, "BGM");
    EXPECT_EQ(match.sound.PlayingCount(), 1);
}

// A visit that cannot start (fewer recorded controllers than players, a level file that cannot be
// read, players whose model does not load) creates nothing and wipes back to the set-up screen.
TEST(MatchFlow, AMatchThatCannotStartReturnsToTheSetUpScreen) {
    MatchSetup tooFew;
    tooFew.recordedControllers = 1;
    MatchSetup unreadable;
    unreadable.levelPath = "data/level/NoSuchLevel.xml";
    // Stonehenge with the characters' model file gone.
    const std::filesystem::path invisible =
        std::filesystem::temp_directory_path() / ("ostravel-nomodel-" + std::to_string(::getpid()) + ".xml");
    std::ifstream in(LevelFile(1));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string model = "data/model/Characters/Ostra.vmsh";
    for (size_t at = text.find(model); at != std::string::npos; at = text.find(model, at)) {
        text.replace(at, model.size(), "data/model/Characters/Gone.vmsh");
    }
    std::ofstream(invisible) << text;
    MatchSetup noModel;
    noModel.levelPath = invisible.string();
    for (const MatchSetup& setup : {tooFew, unreadable, noModel}) {
        ScriptedMatch match(setup);
        ASSERT_TRUE(match.IsInMatch());
        EXPECT_EQ(match.Match().inert, 1);
        EXPECT_TRUE(match.Match().players == nullptr || match.Match().players->empty());
        const int frames = match.RunUntil([&] { return match.App().currentId == kStateLevelSelection; }, 40);
        EXPECT_GT(frames, 0) << setup.levelPath;
    }
    std::filesystem::remove(invisible);
}

}  // namespace
