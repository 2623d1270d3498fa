// Whole matches on every level with two, three and four players (keyboard A, keyboard B, pads),
// played by scripted input from the countdown to a low score limit: a timed-out first loop with
// moving players and power-ups, loops won by kills with ghosts replaying, the victory, the
// game-over menu, a rematch and the way back to the set-up screen.

#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/app/Application.h"
#include "game/match/LevelGameState.h"
#include "game/match/MatchTimer.h"
#include "game/menu/MenuElement.h"
#include "game/objects/Ghost.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/PlayerCharacter.h"
#include "tests/game/whole/WholeMatch.h"

namespace {

constexpr int kFrameLimit = 3000;
constexpr int32_t kShield360 = 0;
constexpr int32_t kEmp = 1;
constexpr int32_t kLaserUpgrade = 2;

bool IsDead(const PlayerCharacter* player) { return (player->input.flags & PlayerAction::Dead) != 0; }

bool Playing(ScriptedMatch& match) { return match.Match().preparing == 0 && match.Match().timeOut == 0; }

// A damaging laser hit as the laser scores it: the attacker is credited and gains a point, the
// victim loses 100 health and is killed below 1.
void Hit(PlayerCharacter* attacker, PlayerCharacter* victim) {
    victim->lastAttacker = attacker;
    ++attacker->score;
    victim->health -= 100;
    if (victim->health < 1) victim->Kill();
}

// Puts a pickup of `kind` where the player stands and lets it walk into it.
void TakePowerUp(ScriptedMatch& match, PlayerCharacter* player, int32_t kind) {
    SpawnPowerUp(player->desc.position, kind);
    match.Run(2);
}

void ExpectNoObjectListedTwice(ScriptedMatch& match, const std::string& when) {
    EXPECT_EQ(ObjectsListedTwice(match.Match()), 0u) << when;
}

void ExpectGhostsPerPlayer(ScriptedMatch& match, int players, size_t ghosts) {
    for (int slot = 0; slot < players; ++slot) {
        EXPECT_EQ(match.Player(slot)->ghosts.size(), ghosts) << "slot " << slot << " loop " << match.Loop();
    }
    EXPECT_EQ(match.Match().level.objectLists.Active(ObjectCategory::Ghosts).size(), ghosts * players);
}

// Loop `loop` (2 or more) played to its end: the killer fires its laser for real while everyone
// moves, then takes down every player its laser left standing; the loop ends by the last player
// standing (or the match by the victory).
void WinLoopByKills(ScriptedMatch& match, int players, int killerSlot) {
    PlayerCharacter* killer = match.Player(killerSlot);
    const int32_t before = killer->score;
    for (int frame = 0; frame < 20; ++frame) {
        MoveEveryone(match, players, frame < 10, false);
        if (killerSlot == 0) match.Hold('U');
        if (killerSlot == 1) match.Hold(host::kKeyNumpad0 + 8);
        match.Run(1);
    }
    StopEveryone(match, players);
    match.Run(1);
    for (int slot = 0; slot < players; ++slot) {
        PlayerCharacter* victim = match.Player(slot);
        if (slot == killerSlot || IsDead(victim)) continue;
        while (!IsDead(victim)) Hit(killer, victim);
    }
    match.Run(1);
    EXPECT_EQ(killer->score, before + players - 1) << "loop " << match.Loop();
}

size_t RenderInstanceCount(ScriptedMatch& match) {
    const AssetStore& assets = match.App().renderer.assets;
    size_t count = 0;
    for (const auto* pool : {&assets.staticPool, &assets.animatedPool}) {
        for (const auto& instance : *pool) count += instance != nullptr ? 1 : 0;
    }
    return count;
}

struct WholeCase {
    int32_t level;
    int players;
};

std::string CaseName(const ::testing::TestParamInfo<WholeCase>& info) {
    static const char* const kLevels[] = {"Tutorial", "Stonehenge", "Factory", "Oriental"};
    return std::string(kLevels[info.param.level]) + "_" + std::to_string(info.param.players) + "Players";
}

class WholeMatch : public ::testing::TestWithParam<WholeCase> {};

// Limit 2 (n - 1): loop 1 times out, slot 1 wins loop 2, slot 0 wins loops 3 and 4 and the match.
TEST_P(WholeMatch, FromTheCountdownThroughTheVictoryARematchAndBackToTheSetUpScreen) {
    const WholeCase c = GetParam();
    MatchSetup setup = WholeMatchSetup(c.level, c.players);
    setup.scoreLimit = static_cast<uint32_t>(2 * (c.players - 1));
    setup.roundTime = 4;
    ScriptedMatch match(setup);
    match.Run(1);
    LevelGameState* state = &match.Match();
    ASSERT_EQ(state->inert, 0);
    ASSERT_EQ(state->players->size(), static_cast<size_t>(c.players));
    const auto firstCounts = ObjectCounts(*state);
    const size_t sprites = match.App().renderer.ui.sprites.size();
    // The particle systems of the run, besides the cached copies that every run reuses.
    const auto runParticleSystems = [&] {
        return match.App().renderer.particleSystems.size() - match.Match().level.particleCache.size();
    };
    const size_t particleSystems = runParticleSystems();
    const size_t instances = RenderInstanceCount(match);
    ExpectNoObjectListedTwice(match, "start");

    // The countdown, then loop 1: everyone moves and fires; the first two take power-ups.
    ASSERT_GT(match.RunUntil([&] { return Playing(match); }, kFrameLimit), 0);
    EXPECT_EQ(match.CountSound("sfx_3,2,1countdown"), 3);
    EXPECT_EQ(match.CountSound("sfx_go"), 1);
    ExpectGhostsPerPlayer(match, c.players, 1);
    for (int slot = 0; slot < c.players; ++slot) match.Player(slot)->health = 1 << 30;  // hits do not end loop 1
    for (int frame = 0; frame < 30; ++frame) {
        MoveEveryone(match, c.players, frame < 15, false);
        match.Run(1);
    }
    StopEveryone(match, c.players);
    for (int slot = 0; slot < c.players; ++slot) {
        const PlayerCharacter* player = match.Player(slot);
        EXPECT_GT(glm::distance(player->desc.position, player->loopStartPosition), 1.0f) << "slot " << slot << " moved";
    }
    TakePowerUp(match, match.Player(0), kShield360);
    EXPECT_EQ(match.Player(0)->shield360Active, 1);
    const int32_t laserLevel = match.Player(1)->laserLevel;
    TakePowerUp(match, match.Player(1), kLaserUpgrade);
    EXPECT_EQ(match.Player(1)->laserLevel, laserLevel + 1);
    EXPECT_EQ(match.Player(1)->heldPowerUp, nullptr) << "used at once";
    ExpectNoObjectListedTwice(match, "loop 1");

    ASSERT_GT(match.RunUntil([&] { return match.Match().timeOut != 0; }, kFrameLimit), 0);
    EXPECT_EQ(match.CountSound("sfx_timeout"), 1);
    for (int slot = 0; slot < c.players; ++slot) EXPECT_EQ(match.Score(slot), 0);
    ASSERT_GT(match.RunUntil([&] { return match.Loop() == 2 && Playing(match); }, kFrameLimit), 0);
    for (int slot = 0; slot < c.players; ++slot) match.Player(slot)->health = 100;
    ExpectGhostsPerPlayer(match, c.players, 2);
    EXPECT_EQ(match.Player(0)->ghosts[0]->replaying, 1);

    // Loop 2: slot 0's loop-1 ghost sends out an EMP; slot 1 wins the loop.
    TakePowerUp(match, match.Player(0), kEmp);
    match.Run(1);
    EXPECT_FALSE(match.Match().level.objectLists.Active(ObjectCategory::Emps).empty());
    WinLoopByKills(match, c.players, 1);
    EXPECT_EQ(match.CountSound("sfx_victory"), 0) << "the victory countdown waits for the deaths";
    ASSERT_GT(match.RunUntil([&] { return match.Loop() == 3 && Playing(match); }, kFrameLimit), 0);
    EXPECT_EQ(match.CountSound("sfx_victory"), 1);
    ExpectGhostsPerPlayer(match, c.players, 3);
    ExpectNoObjectListedTwice(match, "loop 3");

    WinLoopByKills(match, c.players, 0);
    ASSERT_GT(match.RunUntil([&] { return match.Loop() == 4 && Playing(match); }, kFrameLimit), 0);
    ExpectGhostsPerPlayer(match, c.players, 3);
    EXPECT_EQ(match.Player(0)->ghosts[0]->loopNumber, 2) << "loop 1's ghost went back to the pool";
    ExpectNoObjectListedTwice(match, "loop 4");

    // Loop 4 reaches the limit: the victory, then the game-over screen.
    WinLoopByKills(match, c.players, 0);
    ASSERT_GT(match.RunUntil([&] { return match.Match().gameOver != 0; }, kFrameLimit), 0);
    EXPECT_EQ(match.Loop(), 4);
    EXPECT_EQ(match.Match().winnerIndex, match.Player(0)->playerIndex);
    EXPECT_EQ(match.Score(0), static_cast<int32_t>(setup.scoreLimit));
    EXPECT_EQ(match.Score(1), c.players - 1);
    for (int slot = 2; slot < c.players; ++slot) EXPECT_EQ(match.Score(slot), 0);
    ExpectNoObjectListedTwice(match, "game over");

    // The prompt, the menu, Rematch: the same objects and sprites as the first run.
    GameOverMenu& menu = match.Match().gameOverMenu;
    EXPECT_TRUE(IsMenuElementShown(menu.prompt));
    match.Tap(host::kKeyEnter);
    ASSERT_TRUE(IsMenuElementShown(menu.buttons[kGameOverRematch]));
    match.Tap(host::kKeyEnter);
    ASSERT_TRUE(match.IsInMatch());
    EXPECT_EQ(&match.Match(), state);
    EXPECT_EQ(match.Loop(), 1);
    EXPECT_EQ(match.Match().preparing, 1);
    for (int slot = 0; slot < c.players; ++slot) EXPECT_EQ(match.Score(slot), 0);
    EXPECT_EQ(ObjectCounts(match.Match()), firstCounts) << "active and pooled counts after the rematch";
    EXPECT_EQ(match.App().renderer.ui.sprites.size(), sprites);
    EXPECT_EQ(runParticleSystems(), particleSystems) << "the renderer's particle systems";
    EXPECT_EQ(RenderInstanceCount(match), instances) << "the renderer's render instances";
    ExpectNoObjectListedTwice(match, "rematch");

    // The rematch played into loop 2 and ended; Match Setup goes back to the set-up screen.
    ASSERT_GT(match.RunUntil([&] { return match.Loop() == 2 && Playing(match); }, kFrameLimit), 0);
    ExpectGhostsPerPlayer(match, c.players, 2);
    match.Tap(host::kKeyHome);  // the leader wins at once
    ASSERT_GT(match.RunUntil([&] { return match.Match().gameOver != 0; }, kFrameLimit), 0);
    match.Tap(host::kKeyEnter);
    match.Tap(host::kKeyDown);
    EXPECT_EQ(menu.selection, kGameOverMatchSetup);
    match.Tap(host::kKeyEnter);
    EXPECT_GT(match.RunUntil([&] { return match.App().currentId == kStateLevelSelection; }, 60), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeMatch,
                         ::testing::Values(WholeCase{1, 2}, WholeCase{1, 3}, WholeCase{1, 4}, WholeCase{2, 2},
                                           WholeCase{2, 3}, WholeCase{2, 4}, WholeCase{3, 2}, WholeCase{3, 3},
                                           WholeCase{3, 4}),
                         CaseName);

// The tutorial: the round clock stands still, so the match stays in loop 1 (the debug victory
// neither ends it); a pickup works; the pause menu's Restart goes back to the set-up screen.
TEST(WholeMatchTutorial, TheClockStandsStillAndThePauseMenuLeaves) {
    MatchSetup setup = WholeMatchSetup(0, 2);
    ScriptedMatch match(setup);
    ASSERT_GT(match.RunUntil([&] { return Playing(match); }, kFrameLimit), 0);
    for (int frame = 0; frame < 30; ++frame) {
        MoveEveryone(match, 2, true, false);
        match.Run(1);
    }
    StopEveryone(match, 2);
    const float seconds = match.RoundSeconds();
    TakePowerUp(match, match.Player(1), kShield360);
    EXPECT_EQ(match.Player(1)->shield360Active, 1);
    match.Tap(host::kKeyHome);
    match.Run(static_cast<int>(setup.roundTime / setup.frameSeconds) + 20);
    EXPECT_EQ(match.RoundSeconds(), seconds);
    EXPECT_EQ(match.Loop(), 1);
    EXPECT_EQ(match.Match().gameOver, 0);
    ExpectNoObjectListedTwice(match, "tutorial");

    match.Tap(host::kKeyEscape);
    for (int i = 0; i < 4; ++i) match.Tap(host::kKeyDown);
    match.Tap(host::kKeyEnter);
    ASSERT_EQ(match.Match().pauseMenu.page, kPauseRestartPage);
    match.Tap(host::kKeyEnter);
    EXPECT_GT(match.RunUntil([&] { return match.App().currentId == kStateLevelSelection; }, 60), 0);
}

}  // namespace
