// The match HUD in a real match (scripted-match harness): the sprites it keeps on the overlay and
// the texts it queues each frame, read back from the overlay's sprite list and text queue.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/graphics/overlay/TextObject.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "game/app/Application.h"
#include "game/match/Hud.h"
#include "game/match/KillIndicator.h"
#include "game/match/LevelGameState.h"
#include "game/match/MatchTimer.h"
#include "game/objects/PlayerCharacter.h"
#include "tests/support/ScriptedMatch.h"

namespace {

constexpr int kFrameLimit = 2000;
constexpr glm::vec2 kTimerAt{0.505f, 0.0495f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

struct QueuedText {
    std::string text;
    glm::vec2 position;
    glm::vec4 colour;
    float size;
    float depth;
    int32_t alignment;
};

// The texts queued since the frame began (the harness does not draw, so nothing empties them).
std::vector<QueuedText> Texts(const ScriptedMatch& match) {
    const UIManager& overlay = match.App().renderer.ui;
    std::vector<QueuedText> texts;
    for (int32_t i = 0; i < overlay.textCount; ++i) {
        const TextObject& queued = overlay.texts[i];
        std::string text;
        for (int32_t glyph : queued.glyphs) text += static_cast<char>(kFirstGlyphCode + glyph);
        texts.push_back({text, queued.position, queued.colour, queued.size, queued.depth, queued.alignment});
    }
    return texts;
}

std::vector<QueuedText> TextsAt(const ScriptedMatch& match, glm::vec2 position) {
    std::vector<QueuedText> found;
    for (const QueuedText& text : Texts(match)) {
        if (glm::all(glm::lessThan(glm::abs(text.position - position), glm::vec2(1e-5f)))) found.push_back(text);
    }
    return found;
}

bool HasText(const ScriptedMatch& match, const std::string& text) {
    for (const QueuedText& queued : Texts(match)) {
        if (queued.text == text) return true;
    }
    return false;
}

// Queues the HUD's texts of the match as it stands, alone.
void DrawHudAlone(ScriptedMatch& match) {
    match.App().renderer.ui.textCount = 0;
    match.Match().DrawHud();
}

bool Shown(const UISprite* sprite) { return sprite != nullptr && sprite->visible != 0; }
glm::vec2 SizeOf(const UISprite* sprite) { return {sprite->transform[0][0], sprite->transform[1][1]}; }
glm::vec2 CentreOf(const UISprite* sprite) { return {sprite->transform[3][0], sprite->transform[3][1]}; }

std::vector<int> SlotsShown(UISprite* const (&sprites)[kHudSlotCount]) {
    std::vector<int> slots;
    for (int slot = 0; slot < kHudSlotCount; ++slot) {
        if (Shown(sprites[slot])) slots.push_back(slot);
    }
    return slots;
}

// A match whose four slots hold these controllers (kFreeSlot: nobody).
MatchSetup WithSlots(std::initializer_list<int32_t> controllers) {
    MatchSetup setup;
    std::copy(controllers.begin(), controllers.end(), setup.slotControllers);
    return setup;
}

MatchSetup FourPlayers() { return WithSlots({kControllerKeyboardA, kControllerKeyboardB, 0, 1}); }

// A damaging hit as a laser scores it: the attacker is credited with a point, the victim dies.
void Kill(PlayerCharacter* attacker, PlayerCharacter* victim) {
    victim->lastAttacker = attacker;
    ++attacker->score;
    victim->health = 0;
    victim->Kill();
}

TEST(HudScore, TwoDigitsWithEveryOneWrittenAsSpaceAndOne) {
    const struct {
        int32_t score;
        const char* text;
    } cases[] = {{0, "00"}, {1, "0 1"}, {7, "07"}, {10, " 10"}, {11, " 1 1"}, {21, "2 1"},
                 {99, "99"}, {100, "99"}, {150, "99"}, {-2, "00"}};
    for (const auto& c : cases) {
        char text[8];
        FormatScore(c.score, text);
        EXPECT_STREQ(text, c.text) << c.score;
    }
}

// Slots 0 and 2: panels and shield icons of slots 1 and 3 stay hidden; each score stands on its
// slot's panel, written in two digits, 150 as 99.
TEST(Hud, PanelsShieldIconsAndScoresFollowTheOccupiedSlots) {
    ScriptedMatch match(WithSlots({kControllerKeyboardA, kFreeSlot, kControllerKeyboardB, kFreeSlot}));
    match.Run(1);
    const Hud& hud = match.Match().hud;
    EXPECT_TRUE(Shown(hud.timerPanel));
    EXPECT_EQ(SlotsShown(hud.playerPanels), (std::vector<int>{0, 2}));
    EXPECT_EQ(SlotsShown(hud.shieldIcons), (std::vector<int>{0, 2}));
    EXPECT_EQ(SlotsShown(hud.leaderMarkers), std::vector<int>{});
    EXPECT_EQ(SlotsShown(hud.loopMarks), std::vector<int>{});
    EXPECT_TRUE(Shown(hud.gradient)) << "the match starts in a preparation";
    EXPECT_EQ(CentreOf(hud.playerPanels[2]), glm::vec2(0.7f, 0.05625f));
    EXPECT_EQ(SizeOf(hud.playerPanels[2]), glm::vec2(0.2f, 0.1f));

    const glm::vec2 firstScoreAt(0.1f - 0.016f, 0.05625f - 0.02f);
    const glm::vec2 secondScoreAt(0.7f - 0.016f, 0.05625f - 0.02f);
    const struct {
        int32_t first, second;
        const char* firstText;
        const char* secondText;
    } cases[] = {{0, 1, "00", "0 1"}, {11, 21, " 1 1", "2 1"}, {10, 150, " 10", "99"}};
    for (const auto& c : cases) {
        match.Player(0)->score = c.first;
        match.Player(2)->score = c.second;
        match.Run(1);
        const std::vector<QueuedText> first = TextsAt(match, firstScoreAt);
        const std::vector<QueuedText> second = TextsAt(match, secondScoreAt);
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_EQ(first[0].text, c.firstText);
        EXPECT_EQ(second[0].text, c.secondText);
        EXPECT_EQ(second[0].size, 2.35f);
        EXPECT_EQ(second[0].alignment, kAlignCentre);
        EXPECT_EQ(second[0].colour, kWhite);
    }
    EXPECT_TRUE(TextsAt(match, glm::vec2(0.3f - 0.016f, 0.03625f)).empty()) << "no score on a free slot's panel";
}

TEST(Hud, LeaderMarkersShowEveryTopScorerAndNoneWhenAllTie) {
    ScriptedMatch match(FourPlayers());
    match.Run(1);
    const struct {
        int32_t scores[kHudSlotCount];
        std::vector<int> leaders;
    } cases[] = {
        {{0, 0, 0, 0}, {}}, {{3, 3, 3, 3}, {}}, {{3, 3, 1, 0}, {0, 1}}, {{0, 0, 0, 5}, {3}}, {{2, 0, 2, 2}, {0, 2, 3}}};
    for (const auto& c : cases) {
        for (int slot = 0; slot < kHudSlotCount; ++slot) match.Player(slot)->score = c.scores[slot];
        match.Match().UpdateLeaderMarkers();
        EXPECT_EQ(SlotsShown(match.Match().hud.leaderMarkers), c.leaders)
            << c.scores[0] << c.scores[1] << c.scores[2] << c.scores[3];
    }
}

// A loop played through: the preparation's texts, the full round time on the timer, the red pulse
// of each of the last ten seconds, "0" in white in the time-out, and the next preparation's marks.
TEST(Hud, RoundTimerAndAnnouncementsThroughALoop) {
    MatchSetup setup;
    setup.roundTime = 12;
    setup.frameSeconds = 0.05f;
    ScriptedMatch match(setup);
    LevelGameState& state = match.Match();
    match.Run(1);
    EXPECT_TRUE(HasText(match, "Loop Starting in"));
    EXPECT_TRUE(HasText(match, std::to_string(static_cast<int>(state.roundTimer->seconds))));
    EXPECT_FALSE(HasText(match, "is in the lead")) << "not in loop 1";
    std::vector<QueuedText> timer = TextsAt(match, kTimerAt);
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_EQ(timer[0].text, "12");
    EXPECT_EQ(timer[0].colour, kWhite);
    EXPECT_EQ(timer[0].size, 2.8f);

    ASSERT_GT(match.RunUntil([&] { return state.roundTimer->seconds < 1.0f; }, kFrameLimit), 0);
    EXPECT_TRUE(HasText(match, "GO!"));
    EXPECT_FALSE(HasText(match, "Loop Starting in"));

    ASSERT_GT(match.RunUntil([&] { return !state.preparing && state.roundTimer->seconds < 11.0f; }, kFrameLimit), 0);
    timer = TextsAt(match, kTimerAt);
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_EQ(timer[0].text, "10");
    EXPECT_EQ(timer[0].colour, kWhite);

    // Each whole second of the last ten turns the text red and starts a copy that grows and fades.
    for (const char* second : {"9", "8"}) {
        ASSERT_GT(match.RunUntil([&] { return TextsAt(match, kTimerAt)[0].text == second; }, kFrameLimit), 0);
        timer = TextsAt(match, kTimerAt);
        ASSERT_EQ(timer.size(), 2u) << second;
        EXPECT_EQ(timer[0].colour, kRed);
        EXPECT_EQ(timer[0].size, 2.8f);
        EXPECT_EQ(timer[1].text, second);
        EXPECT_EQ(timer[1].colour, kRed) << "the copy starts opaque";
        EXPECT_EQ(timer[1].size, 2.8f);
        match.Run(1);
        timer = TextsAt(match, kTimerAt);
        ASSERT_EQ(timer.size(), 2u);
        EXPECT_NEAR(timer[1].colour.a, 0.9f, 1e-5f);
        EXPECT_NEAR(timer[1].size, 3.3f, 1e-5f);
    }

    ASSERT_GT(match.RunUntil([&] { return state.timeOut != 0; }, kFrameLimit), 0);
    match.Run(1);
    timer = TextsAt(match, kTimerAt);
    ASSERT_EQ(timer.size(), 1u) << "no pulse in the time-out";
    EXPECT_EQ(timer[0].text, "0");
    EXPECT_EQ(timer[0].colour, kWhite);
    EXPECT_TRUE(HasText(match, "Time Out!"));
    EXPECT_FALSE(Shown(state.hud.gradient));

    // The next preparation, after a loop without kills: every player's loop mark and top mark.
    ASSERT_GT(match.RunUntil([&] { return state.preparing != 0; }, kFrameLimit), 0);
    match.Run(1);
    EXPECT_EQ(state.loopNumber, 2);
    EXPECT_TRUE(HasText(match, "is in the lead"));
    EXPECT_FALSE(HasText(match, "Time Out!"));
    EXPECT_EQ(TextsAt(match, kTimerAt)[0].text, "12");
    EXPECT_TRUE(Shown(state.hud.gradient));
    EXPECT_EQ(SlotsShown(state.hud.loopMarks), (std::vector<int>{0, 1}));
    EXPECT_EQ(SlotsShown(state.hud.topMarks), (std::vector<int>{0, 1}));
}

// A kill pops the killer's icon on the victim's panel; it shrinks to its small size in 0.375 s and
// stays; the leader marker goes to the killer; the loop's end hides every icon and, after a loop
// with a leader, only the leader's top mark shows.
TEST(Hud, KillShowsTheKillersIconOnTheVictimsPanelAndMovesTheLeaderMarker) {
    MatchSetup setup = FourPlayers();
    setup.frameSeconds = 0.025f;
    ScriptedMatch match(setup);
    LevelGameState& state = match.Match();
    ASSERT_GT(match.RunUntil([&] { return state.preparing == 0; }, kFrameLimit), 0);
    KillIndicator& kills = *state.killIndicator;

    Kill(match.Player(1), match.Player(3));
    match.Run(1);
    UISprite* icon = kills.icons[3][1];
    EXPECT_TRUE(Shown(icon));
    EXPECT_EQ(CentreOf(icon), kHudPanelCentres[3]);
    EXPECT_EQ(kills.active[3], 1);
    for (int panel = 0; panel < kKillPanelCount; ++panel) {
        for (int killer = 0; killer < kKillPanelCount; ++killer) {
            if (panel == 3 && killer == 1) continue;
            EXPECT_FALSE(Shown(kills.icons[panel][killer])) << panel << killer;
        }
    }
    EXPECT_EQ(SlotsShown(state.hud.leaderMarkers), std::vector<int>{1});
    // Shrinking: the width by 0.5 per second, the height by 0.2.
    const glm::vec2 early = SizeOf(icon);
    EXPECT_LT(early.x, 0.375f);
    EXPECT_GT(early.x, 0.1875f);
    EXPECT_NEAR((0.375f - early.x) * 0.4f, 0.15f - early.y, 1e-5f);
    match.Run(15);  // 0.4 s after the pop
    EXPECT_EQ(SizeOf(icon), glm::vec2(0.1875f, 0.075f));
    EXPECT_EQ(kills.active[3], kKillPanelIdle);
    EXPECT_TRUE(Shown(icon)) << "the small icon stays until the loop ends";

    // Loop over (three of four players left in play would run on: end it by the round time).
    ASSERT_GT(match.RunUntil([&] { return state.preparing != 0; }, kFrameLimit), 0);
    EXPECT_FALSE(Shown(icon));
    EXPECT_EQ(SizeOf(icon), glm::vec2(0.375f, 0.15f));
    EXPECT_EQ(SlotsShown(state.hud.loopMarks), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(SlotsShown(state.hud.topMarks), std::vector<int>{1});
}

TEST(Hud, KillIndicatorKeepsOneShrinkingIconPerPanelAndIgnoresBadIndexes) {
    ScriptedMatch match(FourPlayers());
    match.Run(1);
    KillIndicator& kills = *match.Match().killIndicator;
    kills.Show(2, 0);
    kills.Show(2, 3);  // a second kill of the same victim before the first icon has shrunk
    EXPECT_EQ(kills.active[2], 3);
    EXPECT_EQ(SizeOf(kills.icons[2][0]), glm::vec2(0.1875f, 0.075f));
    EXPECT_TRUE(Shown(kills.icons[2][0]));
    EXPECT_EQ(SizeOf(kills.icons[2][3]), glm::vec2(0.375f, 0.15f));

    const int32_t bad[][2] = {{4, 0}, {0, 4}, {-1, 1}, {1, -1}, {6, 6}};
    for (const auto& pair : bad) kills.Show(pair[0], pair[1]);
    for (int panel : {0, 1, 3}) {
        EXPECT_EQ(kills.active[panel], kKillPanelIdle) << panel;
        for (UISprite* icon : kills.icons[panel]) EXPECT_FALSE(Shown(icon));
    }
}

// R runs Free and Init on the same match: the per-run panels are made anew, everything else is
// kept, so the overlay holds as many sprites as before, and the new run shows no old kill.
TEST(Hud, RestartKeepsTheSpriteCountAndStartsWithoutKillIcons) {
    ScriptedMatch match(FourPlayers());
    match.Run(1);
    const UIManager& overlay = match.App().renderer.ui;
    const size_t sprites = overlay.sprites.size();
    const Hud before = match.Match().hud;
    match.Match().ShowKill(0, 2);
    match.Match().UpdateLeaderMarkers();
    match.Player(2)->score = 4;
    match.Match().UpdateLeaderMarkers();
    for (int restart = 0; restart < 2; ++restart) {
        match.Tap('R');
        ASSERT_TRUE(match.IsInMatch());
        EXPECT_EQ(overlay.sprites.size(), sprites) << "after restart " << restart + 1;
    }
    const LevelGameState& state = match.Match();
    EXPECT_EQ(state.hud.gradient, before.gradient);
    EXPECT_EQ(state.hud.shieldIcons[3], before.shieldIcons[3]);
    EXPECT_FALSE(Shown(state.killIndicator->icons[0][2]));
    EXPECT_EQ(SlotsShown(state.hud.leaderMarkers), std::vector<int>{});
    EXPECT_EQ(SlotsShown(state.hud.playerPanels), (std::vector<int>{0, 1, 2, 3}));
}

TEST(Hud, ScoreLimitAndGameOverTexts) {
    MatchSetup setup;
    setup.scoreLimit = 15;
    ScriptedMatch match(setup);
    match.Run(1);
    const std::vector<QueuedText> limit = TextsAt(match, glm::vec2(0.44f, 0.028125f));
    ASSERT_EQ(limit.size(), 1u);
    EXPECT_EQ(limit[0].text, "15");
    EXPECT_EQ(limit[0].size, 1.8f);

    LevelGameState& state = match.Match();
    state.gameOver = 1;
    state.gameOverMenuShown = 0;
    DrawHudAlone(match);
    EXPECT_FALSE(HasText(match, "Game Over"));
    EXPECT_FALSE(HasText(match, "Loop Starting in")) << "no announcements once the match is over";
    state.gameOverMenuShown = 1;
    const struct {
        int32_t winner;
        const char* line;
        float x;
    } cases[] = {{0, "Blue Player Wins", 0.25f},
                 {1, "Red Player Wins", 0.265f},
                 {2, "Green Player Wins", 0.23f},
                 {3, "Yellow Player Wins", 0.2f}};
    for (const auto& c : cases) {
        state.winnerIndex = c.winner;
        DrawHudAlone(match);
        EXPECT_TRUE(HasText(match, "Game Over"));
        const std::vector<QueuedText> line = TextsAt(match, glm::vec2(c.x, 0.28125f));
        ASSERT_EQ(line.size(), 1u) << c.winner;
        EXPECT_EQ(line[0].text, c.line);
        EXPECT_EQ(line[0].depth, 1.01f);
    }
    state.winnerIndex = 7;
    DrawHudAlone(match);
    EXPECT_EQ(TextsAt(match, glm::vec2(0.25f, 0.28125f)).size(), 0u) << "no line for a colour that does not exist";
    state.gameOver = 0;
}

TEST(Hud, TutorialShowsDashesForTheLimitAndTheTimer) {
    MatchSetup setup;
    setup.level = 0;
    ScriptedMatch match(setup);
    match.Run(1);
    const std::vector<QueuedText> limit = TextsAt(match, glm::vec2(0.44f, 0.028125f));
    const std::vector<QueuedText> timer = TextsAt(match, glm::vec2(0.505f, 0.043875f));
    ASSERT_EQ(limit.size(), 1u);
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_EQ(limit[0].text, "-");
    EXPECT_EQ(timer[0].text, "-");
    EXPECT_TRUE(TextsAt(match, kTimerAt).empty());
}

// The last rival dies in the frame the round time runs out: the time-out that starts there ends
// with the last-player-standing countdown, and the next preparation counts down as any other.
TEST(Hud, AKillAsTheRoundTimeRunsOutIsFollowedByACountedDownPreparation) {
    ScriptedMatch match;
    LevelGameState& state = match.Match();
    ASSERT_GT(match.RunUntil([&] { return state.preparing == 0; }, kFrameLimit), 0);
    match.Run(5);
    state.roundTimer->seconds = 0.1f * match.setup.frameSeconds;  // runs out in the next frame
    Kill(match.Player(0), match.Player(1));
    match.Run(1);
    ASSERT_EQ(state.timeOut, 1);
    ASSERT_GT(match.RunUntil([&] { return state.preparing != 0; }, kFrameLimit), 0);

    std::vector<std::string> shown;  // each announcement, once per run of frames showing it
    bool leadEveryFrame = true;
    while (state.preparing) {
        for (const char* text : {"Loop Starting in", "GO!", "Time Out!"}) {
            if (HasText(match, text) && (shown.empty() || shown.back() != text)) shown.push_back(text);
        }
        leadEveryFrame = leadEveryFrame && HasText(match, "is in the lead");
        match.Run(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loop Starting in", "GO!"}));
    EXPECT_TRUE(leadEveryFrame);
    EXPECT_EQ(state.loopNumber, 2);
}

// A loop whose clock stopped at 9 (the kill that left one player alive): the next loop's 9 still
// starts its red copy, opaque and at the timer's size.
TEST(Hud, EveryLoopPulsesEachOfItsLastTenSeconds) {
    MatchSetup setup;
    setup.roundTime = 12;
    ScriptedMatch match(setup);
    LevelGameState& state = match.Match();
    auto timerReads = [&](const char* second) {
        return !state.preparing && TextsAt(match, kTimerAt)[0].text == second;
    };
    ASSERT_GT(match.RunUntil([&] { return timerReads("9"); }, kFrameLimit), 0);
    Kill(match.Player(0), match.Player(1));
    ASSERT_GT(match.RunUntil([&] { return state.loopNumber == 2; }, kFrameLimit), 0);
    ASSERT_EQ(state.lastTimerSecond, 9) << "the first loop's clock stopped at 9";

    ASSERT_GT(match.RunUntil([&] { return timerReads("9"); }, kFrameLimit), 0);
    const std::vector<QueuedText> timer = TextsAt(match, kTimerAt);
    ASSERT_EQ(timer.size(), 2u);
    EXPECT_EQ(timer[1].colour, kRed);
    EXPECT_EQ(timer[1].size, 2.8f);
}

// The leader marker shares its panel's depth: it is drawn over the panel on the first run and on
// every run after R (the panels are made anew by each run, the markers once per visit).
TEST(Hud, TheLeaderMarkerIsDrawnOverItsPanelOnEveryRun) {
    ScriptedMatch match;
    UIManager& overlay = match.App().renderer.ui;
    std::vector<OverlayItem> order;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        if (run > 0) match.Tap('R');
        match.Run(1);
        match.Player(1)->score = 2;
        match.Match().UpdateLeaderMarkers();
        const Hud& hud = match.Match().hud;
        ASSERT_TRUE(Shown(hud.leaderMarkers[1]));
        overlay.SortByDepth();
        BuildDrawOrder(overlay.sprites, overlay.texts, 0, order);
        auto drawnAt = [&](const UISprite* sprite) {
            for (size_t i = 0; i < order.size(); ++i) {
                if (!order[i].isText && overlay.sprites[order[i].index] == sprite) return static_cast<int>(i);
            }
            return -1;
        };
        ASSERT_GE(drawnAt(hud.playerPanels[1]), 0);
        EXPECT_GT(drawnAt(hud.leaderMarkers[1]), drawnAt(hud.playerPanels[1]));
    }
}

}  // namespace
