// The match state's HUD operations: the sprites of a visit and of a run, the texts queued every
// frame, the between-loop marks, the leader markers, the shield icons and the kill indicator's
// show and hide. Overlay units: x 0 to 1, y 0 (bottom) to 0.5625; sizes are multiples of uiScale.

#include "game/match/Hud.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/overlay/TextObject.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/app/Application.h"
#include "game/match/KillIndicator.h"
#include "game/match/LevelGameState.h"
#include "game/match/MatchTimer.h"
#include "game/menu/ScreenSprites.h"
#include "game/objects/PlayerCharacter.h"

namespace {

// LevelGameState.cpp has its own constant with this name and loads and unloads the font under it;
// the two strings have to stay equal.
constexpr const char* kHudFont = "KitchenFont";
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

constexpr const char* kTimerFile = "data/texture/hudTimer.tga";
constexpr const char* kPanelFiles[kHudSlotCount] = {"data/texture/hudP1.tga", "data/texture/hudP2.tga",
                                                    "data/texture/hudP3.tga", "data/texture/hudP4.tga"};
constexpr const char* kShieldFile = "data/texture/hud_shieldIcon.png";
constexpr const char* kLeaderFile = "data/texture/hudLeader.tga";
constexpr const char* kLoopMarkFiles[kHudSlotCount] = {
    "data/texture/playerBlueAlpha.png", "data/texture/playerRedAlpha.png", "data/texture/playerGreenAlpha.png",
    "data/texture/playerYellowAlpha.png"};
constexpr const char* kTopMarkFiles[kHudSlotCount] = {"data/texture/playerBlue.png", "data/texture/playerRed.png",
                                                      "data/texture/playerGreen.png", "data/texture/playerYellow.png"};
constexpr const char* kGradientFile = "data/texture/Background/guiScreenGradient.png";

constexpr float kPanelY = 0.05625f;
constexpr float kPanelDepth = -0.26f;
constexpr float kLeaderY = kPanelY + 0.0421875f;
constexpr float kShieldOffsetX = 0.0265f;
// Works out to (0.05625 + 0.0337) * 0.5625, about 0.0506, which is slightly below the panel's
// centre.
constexpr float kShieldY = (kPanelY + 0.0337f) * 0.5625f;
constexpr float kShieldDepth = -0.25f;
constexpr float kMarkX[kHudSlotCount] = {0.35f, 0.45f, 0.55f, 0.65f};
constexpr float kMarkY = 0.3f * 0.5625f;
// Just above the gradient's -0.25, so the marks are not darkened together with the scene.
constexpr float kMarkDepth = -0.24f;
constexpr float kGradientDepth = -0.25f;

constexpr float kPanelTextDepth = -0.255f;
constexpr float kScoreDepth = -0.26f;
constexpr float kAnnounceDepth = -0.25f;
// Between the game-over menu's gradient at 1.0 and its underlays at 1.1.
constexpr float kGameOverDepth = 1.01f;
constexpr float kTimerTextSize = 2.8f;
constexpr glm::vec2 kTimerTextAt{0.505f, 0.0495f};

// The winner line: the colour word of each colour index and where its line starts.
struct WinnerLine {
    const char* text;
    // Left edge, set by hand for each line because the text is drawn left-aligned: the long yellow
    // line starts at 0.2, the shorter red one at 0.265.
    float x;
};
constexpr WinnerLine kWinnerLines[kHudSlotCount] = {
    {"Blue Player Wins", 0.25f}, {"Red Player Wins", 0.265f}, {"Green Player Wins", 0.23f}, {"Yellow Player Wins", 0.2f}};

// The scale is multiplied on the right, so a vertex is scaled about the origin first and moved
// afterwards; the centre itself is not stretched by the size.
glm::mat4 Placement(glm::vec2 centre, glm::vec2 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f)), glm::vec3(size, 1.0f));
}

// A null sprite is skipped, so the show and hide calls also work before the sprites are made and
// after ForgetHud.
void SetShown(UISprite* sprite, bool shown) {
    if (sprite != nullptr) sprite->visible = shown ? 1 : 0;
}

// Moves the sprite to the end of the overlay's list: sprites of equal depth are drawn in list
// order, so it is drawn over every sprite of its depth made before, such as a run's new panels.
void DrawLast(UIManager& overlay, UISprite* sprite) {
    auto found = std::find(overlay.sprites.begin(), overlay.sprites.end(), sprite);
    // Rotating by one keeps the order of the others: moving c in a b c d gives a b d c. A sprite
    // that is not in the list changes nothing.
    if (found != overlay.sprites.end()) std::rotate(found, found + 1, overlay.sprites.end());
}

// Makes the sprite when the visit has none yet (from `*texture`, loaded first when -1), then
// places it, layers it and shows or hides it.
void PlaceVisitSprite(UIManager& overlay, UISprite*& sprite, int32_t* texture, const char* file, glm::vec2 centre,
                      glm::vec2 size, float depth, bool shown) {
    // On a restart the sprite already exists, so the texture index, even a fresh -1, is not looked
    // at and nothing is loaded again. The lines below still run and put the sprite back into its
    // starting state.
    if (sprite == nullptr) {
        if (*texture == -1) *texture = overlay.LoadTexture(file);
        sprite = overlay.AddSprite(*texture);
    }
    sprite->transform = Placement(centre, size);
    sprite->depth = depth;
    sprite->visible = shown ? 1 : 0;
}

}  // namespace

void FormatScore(int32_t score, char (&text)[8]) {
    // The clamp guarantees two digits. The longest result is then that of 11, a space and a 1
    // twice, which with the terminator takes 5 of the 8 characters.
    const int32_t shown = score < 0 ? 0 : (score > 99 ? 99 : score);
    const int32_t digits[2] = {shown / 10, shown % 10};
    int length = 0;
    for (int32_t digit : digits) {
        if (digit == 1) text[length++] = ' ';
        text[length++] = static_cast<char>('0' + digit);
    }
    text[length] = '\0';
}

// Runs once per visit, from Load. The indexes stay in hud across restarts, so each BuildHud can
// make new panels without loading their pictures again.
void LevelGameState::LoadHudTextures() {
    UIManager& overlay = application->renderer.ui;
    hud.timerTexture = overlay.LoadTexture(kTimerFile);
    for (int slot = 0; slot < kHudSlotCount; ++slot) hud.panelTextures[slot] = overlay.LoadTexture(kPanelFiles[slot]);
    hud.shieldTexture = overlay.LoadTexture(kShieldFile);
}

// Init calls this after creating the players, since PlayerInSlot decides which panels and shield
// icons are visible. Called earlier, it would find the slots empty and hide them.
void LevelGameState::BuildHud() {
    UIManager& overlay = application->renderer.ui;
    const glm::vec2 panelSize = uiScale * glm::vec2(4.0f, 2.0f);
    hud.timerPanel = AddScreenSprite(overlay, hud.timerTexture, glm::vec3(0.5f, kPanelY, 0.0f), panelSize, kPanelDepth);
    for (int slot = 0; slot < kHudSlotCount; ++slot) {
        hud.playerPanels[slot] = AddScreenSprite(overlay, hud.panelTextures[slot],
                                                 glm::vec3(kHudPanelCentres[slot], 0.0f), panelSize, kPanelDepth);
        // All four panels are made and the empty slots' ones merely hidden, so FreeHud can remove
        // a fixed number.
        hud.playerPanels[slot]->visible = PlayerInSlot(slot) != nullptr ? 1 : 0;
    }
    // The four leader markers share one texture, as do the four shield icons. A marker shares its
    // panel's depth and is drawn over it: on a restart it moves past the run's new panels.
    int32_t leaderTexture = -1;
    for (int slot = 0; slot < kHudSlotCount; ++slot) {
        DrawLast(overlay, hud.leaderMarkers[slot]);
        PlaceVisitSprite(overlay, hud.leaderMarkers[slot], &leaderTexture, kLeaderFile,
                         glm::vec2(kHudPanelCentres[slot].x, kLeaderY), glm::vec2(uiScale), kPanelDepth, false);
    }
    for (int slot = 0; slot < kHudSlotCount; ++slot) {
        PlaceVisitSprite(overlay, hud.shieldIcons[slot], &hud.shieldTexture, kShieldFile,
                         glm::vec2(kHudPanelCentres[slot].x + kShieldOffsetX, kShieldY), glm::vec2(0.5f * uiScale),
                         kShieldDepth, PlayerInSlot(slot) != nullptr);
    }
    const glm::vec2 markSize = uiScale * glm::vec2(2.0f, 1.0f);
    for (int colour = 0; colour < kHudSlotCount; ++colour) {
        const glm::vec2 centre(kMarkX[colour], kMarkY);
        // Each colour has its own pictures, so the indexes start at -1 again in every round of the
        // loop, unlike the leader texture, which is declared outside its loop to be shared.
        int32_t loopTexture = -1;
        int32_t topTexture = -1;
        // The loop mark is made before the top mark. Both have the same place, size and depth, so
        // list order is what draws the top mark over it.
        PlaceVisitSprite(overlay, hud.loopMarks[colour], &loopTexture, kLoopMarkFiles[colour], centre, markSize,
                         kMarkDepth, false);
        PlaceVisitSprite(overlay, hud.topMarks[colour], &topTexture, kTopMarkFiles[colour], centre, markSize,
                         kMarkDepth, false);
    }
    // A run starts in a preparation: the scene is darkened.
    int32_t gradientTexture = -1;
    PlaceVisitSprite(overlay, hud.gradient, &gradientTexture, kGradientFile, glm::vec2(0.5f, 0.28125f), kScreenSize,
                     kGradientDepth, true);
}

// Removes just the sprites BuildHud makes anew for each run. Skipping this before a restart would
// leave the old panels in the overlay with no pointer to them.
void LevelGameState::FreeHud() {
    UIManager& overlay = application->renderer.ui;
    RemoveScreenSprite(overlay, hud.timerPanel);
    RemoveScreenSprites(overlay, hud.playerPanels, kHudSlotCount);
}

// Releases nothing itself: Unload calls it after clearing the overlay. A stale pointer left here
// would make PlaceVisitSprite take a sprite for existing and write to it.
void LevelGameState::ForgetHud() { hud = Hud{}; }

// Called by Update in every frame of a playable match, paused or not, because the texts are queued
// anew each time.
void LevelGameState::DrawHud() {
    UIManager& overlay = application->renderer.ui;
    char text[32];
    if (g_SelectedLevel == kTutorialLevel) {
        FormatText32(text, "-");
    } else {
        FormatText32(text, "%u", g_ScoreLimit);
    }
    overlay.QueueText(kHudFont, text, glm::vec2(0.44f, 0.028125f), kPanelTextDepth, kWhite, 1.8f, kAlignCentre);
    DrawRoundTimer();

    // At most one announcement is shown: the time-out wins over the preparation, and the end of
    // the game silences both.
    if (!gameOver && timeOut) {
        overlay.QueueText(kHudFont, "Time Out!", glm::vec2(0.25f, 0.28125f), kAnnounceDepth, kWhite, 7.0f, kAlignLeft);
    } else if (!gameOver && preparing) {
        // The cast cuts off the fraction, so 2.9 seconds left shows 2, and the whole last second,
        // from 0.9 down, shows GO! instead of a 0.
        const int32_t whole = static_cast<int32_t>(roundTimer->seconds);
        if (whole == 0) {
            overlay.QueueText(kHudFont, "GO!", glm::vec2(0.42f, 0.28125f), kAnnounceDepth, kWhite, 7.0f, kAlignLeft);
        } else {
            overlay.QueueText(kHudFont, "Loop Starting in", glm::vec2(0.35f, 0.3375f), kAnnounceDepth, kWhite, 3.0f,
                              kAlignLeft);
            FormatText32(text, "%d", whole);
            overlay.QueueText(kHudFont, text, glm::vec2(0.5f, 0.225f), kAnnounceDepth, kWhite, 7.0f, kAlignCentre);
        }
        // It stands under the top marks of the leaders.
        if (loopNumber != 1) {
            overlay.QueueText(kHudFont, "is in the lead", glm::vec2(0.42f, 0.1125f), kAnnounceDepth, kWhite, 2.0f,
                              kAlignLeft);
        }
    }

    for (int slot = 0; slot < kHudSlotCount; ++slot) {
        const PlayerCharacter* player = PlayerInSlot(slot);
        if (player == nullptr) continue;
        char score[8];
        FormatScore(player->score, score);
        overlay.QueueText(kHudFont, score, glm::vec2(kHudPanelCentres[slot].x - 0.016f, kPanelY - 0.02f), kScoreDepth,
                          kWhite, 2.35f, kAlignCentre);
    }

    // The flag keeps these texts back until the menu is up, so the game being over is not enough
    // to show them.
    if (gameOver && gameOverMenuShown) {
        overlay.QueueText(kHudFont, "Game Over", glm::vec2(0.35f, 0.365625f), kGameOverDepth, kWhite, 4.0f,
                          kAlignLeft);
        // Guards the table below; with a winner index outside 0 to 3 only the heading appears.
        if (winnerIndex >= 0 && winnerIndex < kHudSlotCount) {
            const WinnerLine& line = kWinnerLines[winnerIndex];
            overlay.QueueText(kHudFont, line.text, glm::vec2(line.x, 0.28125f), kGameOverDepth, kWhite, 4.0f,
                              kAlignLeft);
        }
    }
}

// Also advances the pulse, so it has to run once per frame; a second call would make the copy grow
// and fade twice as fast.
void LevelGameState::DrawRoundTimer() {
    UIManager& overlay = application->renderer.ui;
    if (g_SelectedLevel == kTutorialLevel) {
        overlay.QueueText(kHudFont, "-", glm::vec2(0.505f, 0.043875f), kPanelTextDepth, kWhite, kTimerTextSize,
                          kAlignCentre);
        return;
    }
    const int32_t whole = static_cast<int32_t>(roundTimer->seconds);
    char text[32];
    if (preparing) {
        // The loop's full round time while it has not started.
        FormatText32(text, "%g", static_cast<double>(g_RoundTime));
    } else if (timeOut) {
        FormatText32(text, "0");
    } else {
        FormatText32(text, "%d", whole);
    }
    // Starts a pulse only when the whole second changes. Going from 10.0 to 9.98 turns whole into
    // 9, which differs from the stored second and restarts size and alpha; the following frames
    // still read 9 and let the pulse run on.
    if (!preparing && whole < 10 && whole != lastTimerSecond) {
        lastTimerSecond = whole;
        pulseSize = kTimerTextSize;
        pulseAlpha = 1.0f;
    }
    const bool lastSeconds = !preparing && !timeOut && whole < 10;
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    overlay.QueueText(kHudFont, text, kTimerTextAt, kPanelTextDepth, lastSeconds ? red : kWhite, kTimerTextSize,
                      kAlignCentre);
    if (!lastSeconds) return;
    // Each of the last ten seconds starts a red copy that grows and fades out in half a second.
    overlay.QueueText(kHudFont, text, kTimerTextAt, kPanelTextDepth, glm::vec4(1.0f, 0.0f, 0.0f, pulseAlpha),
                      pulseSize, kAlignCentre);
    // Alpha falls by 2 per second, from 1 to 0 in half a second, while the size grows from 2.8 to
    // 7.8. Scaling by the frame time keeps this independent of the frame rate.
    pulseAlpha -= 2.0f * g_DeltaTime;
    pulseSize += 10.0f * g_DeltaTime;
}

// During a preparation this only switches marks on; they are cleared by a call made while
// preparing is off. Without such a call between two loops, a former leader's top mark would stay.
void LevelGameState::ShowLoopScores() {
    if (!preparing) {
        for (int colour = 0; colour < kHudSlotCount; ++colour) {
            SetShown(hud.loopMarks[colour], false);
            SetShown(hud.topMarks[colour], false);
        }
        return;
    }
    // The top score is found in a first pass because several players can share it: with 3, 5 and
    // 5, both players on 5 get a top mark.
    uint32_t top = 0;
    for (int slot = 0; slot < kHudSlotCount; ++slot) {
        const PlayerCharacter* player = PlayerInSlot(slot);
        if (player != nullptr && static_cast<uint32_t>(player->score) > top) top = static_cast<uint32_t>(player->score);
    }
    for (int slot = 0; slot < kHudSlotCount; ++slot) {
        const PlayerCharacter* player = PlayerInSlot(slot);
        if (player == nullptr) continue;
        SetShown(hud.loopMarks[slot], true);
        if (static_cast<uint32_t>(player->score) == top) SetShown(hud.topMarks[slot], true);
    }
}

void LevelGameState::ShowGradient() { SetShown(hud.gradient, true); }

void LevelGameState::HideGradient() { SetShown(hud.gradient, false); }

// Clears every marker, then marks each player who has the top score. Scores 3, 1, 3 mark the first
// and third player; 2, 2 mark nobody, as a full tie has no leader.
void LevelGameState::UpdateLeaderMarkers() {
    for (UISprite* marker : hud.leaderMarkers) SetShown(marker, false);
    const PlayerCharacter* first = nullptr;
    // Stays true with no players or just one, so such a match shows no marker.
    bool allEqual = true;
    int32_t top = 0;
    for (int slot = 0; slot < kHudSlotCount; ++slot) {
        const PlayerCharacter* player = PlayerInSlot(slot);
        if (player == nullptr) continue;
        if (first == nullptr) {
            first = player;
            // Seeded from a real score instead of the initial 0, so that with -2 and -1 the top is
            // -1 and a marker still appears.
            top = player->score;
        }
        if (player->score != first->score) allEqual = false;
        if (player->score > top) top = player->score;
    }
    if (allEqual) return;
    for (int slot = 0; slot < kHudSlotCount; ++slot) {
        const PlayerCharacter* player = PlayerInSlot(slot);
        if (player != nullptr && player->score == top) SetShown(hud.leaderMarkers[slot], true);
    }
}

// An index outside 0 to 3 is ignored; whether the slot has a player is left to the caller.
void LevelGameState::UpdateShieldIcon(int slot, bool shown) {
    if (slot >= 0 && slot < kHudSlotCount) SetShown(hud.shieldIcons[slot], shown);
}

// The indicator exists from the end of a completed Load until Unload, so this and HideKills may
// only be called in between.
void LevelGameState::ShowKill(int victimIndex, int killerIndex) { killIndicator->Show(victimIndex, killerIndex); }

void LevelGameState::HideKills() { killIndicator->HideAll(); }
