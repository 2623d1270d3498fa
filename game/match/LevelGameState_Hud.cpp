// The match HUD: a row of player panels with scores, shield icons and leader markers, the timer
// panel, the between-loop gradient with loop and top marks, the texts of every frame and the kill
// indicator. Overlay units: x 0 to 1, y 0 (bottom) to 0.5625.

#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/overlay/TextObject.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/app/Application.h"
#include "game/match/KillIndicator.h"
#include "game/match/LevelGameState.h"
#include "game/match/MatchTimer.h"
#include "game/objects/PlayerCharacter.h"
#include "game/screens/ScreenSprites.h"

namespace {

constexpr const char* kHudFont = "KitchenFont";
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

constexpr const char* kTimerFile = "data/texture/hudTimer.tga";
constexpr const char* kPanelFiles[kMatchSlotCount] = {"data/texture/hudP1.tga", "data/texture/hudP2.tga",
                                                      "data/texture/hudP3.tga", "data/texture/hudP4.tga"};
constexpr const char* kShieldFile = "data/texture/hud_shieldIcon.png";
constexpr const char* kLeaderFile = "data/texture/hudLeader.tga";
constexpr const char* kLoopMarkFiles[kMatchSlotCount] = {
    "data/texture/playerBlueAlpha.png", "data/texture/playerRedAlpha.png", "data/texture/playerGreenAlpha.png",
    "data/texture/playerYellowAlpha.png"};
constexpr const char* kTopMarkFiles[kMatchSlotCount] = {"data/texture/playerBlue.png", "data/texture/playerRed.png",
                                                        "data/texture/playerGreen.png",
                                                        "data/texture/playerYellow.png"};
constexpr const char* kGradientFile = "data/texture/Background/guiScreenGradient.png";

// The panel row along the bottom.
constexpr float kPanelX[kMatchSlotCount] = {0.1f, 0.3f, 0.7f, 0.875f};
constexpr float kPanelY = 0.05625f;
constexpr glm::vec2 kPanelSize{0.2f, 0.1f};
constexpr float kPanelDepth = -0.26f;
constexpr glm::vec3 kTimerCentre{0.5f, kPanelY, 0.0f};
constexpr float kLeaderY = 0.0984375f;
constexpr glm::vec2 kLeaderSize{0.05f, 0.05f};
constexpr float kShieldOffsetX = 0.0265f;
constexpr float kShieldY = 0.050596875f;
constexpr glm::vec2 kShieldSize{0.025f, 0.025f};
constexpr float kShieldDepth = -0.25f;
// Loop and top marks in a row above the middle, one per colour.
constexpr float kMarkX[kMatchSlotCount] = {0.35f, 0.45f, 0.55f, 0.65f};
constexpr float kMarkY = 0.16875f;
constexpr glm::vec2 kMarkSize{0.1f, 0.05f};
constexpr float kMarkDepth = -0.24f;
constexpr float kTextDepth = -0.25f;
constexpr float kPanelTextDepth = -0.255f;
constexpr float kGameOverDepth = 1.01f;
constexpr float kTimerSize = 2.8f;

UIManager& Overlay(Application* application) { return application->renderer.ui; }

void SetShown(UISprite* sprite, bool shown) {
    if (sprite != nullptr) sprite->visible = shown ? 1 : 0;
}

// A sprite made once per visit: made when missing (with `texture`, or the file's texture loaded
// now when that is -1), then placed, layered and shown or hidden.
void PlaceVisitSprite(UIManager& overlay, UISprite*& sprite, int32_t texture, const char* file, glm::vec3 centre,
                      glm::vec2 size, float depth, bool shown) {
    if (sprite == nullptr) {
        sprite = AddScreenSprite(overlay, texture >= 0 ? texture : overlay.LoadTexture(file), centre, size, depth);
    }
    sprite->transform = glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(size, 1.0f));
    sprite->depth = depth;
    sprite->visible = shown ? 1 : 0;
}

}  // namespace

void FormatScore(int32_t score, char (&text)[8]) {
    const int32_t shown = score < 0 ? 0 : (score > 99 ? 99 : score);
    const int32_t digits[2] = {shown / 10, shown % 10};
    int length = 0;
    for (int32_t digit : digits) {
        if (digit == 1) text[length++] = ' ';
        text[length++] = static_cast<char>('0' + digit);
    }
    text[length] = '\0';
}

void LevelGameState::LoadHudTextures() {
    UIManager& overlay = Overlay(application);
    timerTexture = overlay.LoadTexture(kTimerFile);
    for (int slot = 0; slot < kMatchSlotCount; ++slot) panelTextures[slot] = overlay.LoadTexture(kPanelFiles[slot]);
    shieldTexture = overlay.LoadTexture(kShieldFile);
}

void LevelGameState::BuildHud() {
    UIManager& overlay = Overlay(application);
    timerPanel = AddScreenSprite(overlay, timerTexture, kTimerCentre, kPanelSize, kPanelDepth);
    for (int slot = 0; slot < kMatchSlotCount; ++slot) {
        const bool occupied = PlayerInSlot(slot) != nullptr;
        playerPanels[slot] =
            AddScreenSprite(overlay, panelTextures[slot], glm::vec3(kPanelX[slot], kPanelY, 0.0f), kPanelSize, kPanelDepth);
        playerPanels[slot]->visible = occupied ? 1 : 0;
    }
    for (int slot = 0; slot < kMatchSlotCount; ++slot) {
        PlaceVisitSprite(overlay, leaderMarkers[slot], -1, kLeaderFile, glm::vec3(kPanelX[slot], kLeaderY, 0.0f),
                         kLeaderSize, kPanelDepth, false);
    }
    for (int slot = 0; slot < kMatchSlotCount; ++slot) {
        const bool occupied = PlayerInSlot(slot) != nullptr;
        PlaceVisitSprite(overlay, shieldIcons[slot], shieldTexture, kShieldFile,
                         glm::vec3(kPanelX[slot] + kShieldOffsetX, kShieldY, 0.0f), kShieldSize, kShieldDepth,
                         occupied);
    }
    for (int colour = 0; colour < kMatchSlotCount; ++colour) {
        const glm::vec3 centre(kMarkX[colour], kMarkY, 0.0f);
        PlaceVisitSprite(overlay, loopMarks[colour], -1, kLoopMarkFiles[colour], centre, kMarkSize, kMarkDepth, false);
        PlaceVisitSprite(overlay, topMarks[colour], -1, kTopMarkFiles[colour], centre, kMarkSize, kMarkDepth, false);
    }
    // The match starts in a preparation: the scene is darkened.
    PlaceVisitSprite(overlay, gradient, -1, kGradientFile, kFullScreenCentre, kScreenSize, kPictureDepth, true);
}

void LevelGameState::FreeHud() {
    UIManager& overlay = Overlay(application);
    RemoveScreenSprite(overlay, timerPanel);
    RemoveScreenSprites(overlay, playerPanels, kMatchSlotCount);
}

void LevelGameState::ForgetHud() {
    timerPanel = nullptr;
    gradient = nullptr;
    for (int slot = 0; slot < kMatchSlotCount; ++slot) {
        playerPanels[slot] = shieldIcons[slot] = leaderMarkers[slot] = loopMarks[slot] = topMarks[slot] = nullptr;
        panelTextures[slot] = -1;
    }
    timerTexture = -1;
    shieldTexture = -1;
}

void LevelGameState::DrawHud() {
    UIManager& overlay = Overlay(application);
    const bool tutorial = g_SelectedLevel == kTutorialLevel;
    char text[32];
    if (tutorial) {
        FormatText32(text, "-");
    } else {
        FormatText32(text, "%u", g_ScoreLimit);
    }
    overlay.QueueText(kHudFont, text, glm::vec2(0.44f, 0.028125f), kPanelTextDepth, kWhite, 1.8f, kAlignCentre);
    DrawRoundTimer();

    if (!gameOver) {
        const int32_t whole = static_cast<int32_t>(roundTimer->seconds);
        if (timeOut) {
            overlay.QueueText(kHudFont, "Time Out!", glm::vec2(0.25f, 0.28125f), kTextDepth, kWhite, 7.0f, kAlignLeft);
        }
        if (preparing) {
            if (whole == 0) {
                overlay.QueueText(kHudFont, "GO!", glm::vec2(0.42f, 0.28125f), kTextDepth, kWhite, 7.0f, kAlignLeft);
            } else {
                overlay.QueueText(kHudFont, "Loop Starting in", glm::vec2(0.35f, 0.3375f), kTextDepth, kWhite, 3.0f,
                                  kAlignLeft);
                FormatText32(text, "%d", whole);
                overlay.QueueText(kHudFont, text, glm::vec2(0.5f, 0.225f), kTextDepth, kWhite, 7.0f, kAlignCentre);
            }
            if (loopNumber != 1) {
                overlay.QueueText(kHudFont, "is in the lead", glm::vec2(0.42f, 0.1125f), kTextDepth, kWhite, 2.0f,
                                  kAlignLeft);
            }
        }
    }

    for (int slot = 0; slot < kMatchSlotCount; ++slot) {
        const PlayerCharacter* player = PlayerInSlot(slot);
        if (player == nullptr) continue;
        char score[8];
        FormatScore(player->score, score);
        overlay.QueueText(kHudFont, score, glm::vec2(kPanelX[slot] - 0.016f, kPanelY - 0.02f), kPanelDepth, kWhite,
                          2.35f, kAlignCentre);
    }

    if (gameOver && gameOverMenuShown) {
        overlay.QueueText(kHudFont, "Game Over", glm::vec2(0.35f, 0.365625f), kGameOverDepth, kWhite, 4.0f, kAlignLeft);
        static const struct {
            const char* text;
            float x;
        } kWinnerLines[kMatchSlotCount] = {{"Blue Player Wins", 0.25f},
                                           {"Red Player Wins", 0.265f},
                                           {"Green Player Wins", 0.23f},
                                           {"Yellow Player Wins", 0.2f}};
        if (winnerIndex >= 0 && winnerIndex < kMatchSlotCount) {
            overlay.QueueText(kHudFont, kWinnerLines[winnerIndex].text, glm::vec2(kWinnerLines[winnerIndex].x, 0.28125f),
                              kGameOverDepth, kWhite, 4.0f, kAlignLeft);
        }
    }
}

void LevelGameState::DrawRoundTimer() {
    UIManager& overlay = Overlay(application);
    if (g_SelectedLevel == kTutorialLevel) {
        overlay.QueueText(kHudFont, "-", glm::vec2(0.505f, 0.043875f), kPanelTextDepth, kWhite, kTimerSize,
                          kAlignCentre);
        return;
    }
    const int32_t whole = static_cast<int32_t>(roundTimer->seconds);
    char text[32];
    if (preparing) {
        FormatText32(text, "%g", static_cast<double>(g_RoundTime));
    } else if (timeOut) {
        FormatText32(text, "0");
    } else {
        FormatText32(text, "%d", whole);
    }
    const bool lastSeconds = !preparing && !timeOut && whole < 10;
    if (!preparing && whole < 10 && whole != lastTimerSecond) {
        lastTimerSecond = whole;
        pulseSize = kTimerSize;
        pulseAlpha = 1.0f;
    }
    const glm::vec2 position(0.505f, 0.0495f);
    overlay.QueueText(kHudFont, text, position, kPanelTextDepth, lastSeconds ? kRed : kWhite, kTimerSize, kAlignCentre);
    if (!lastSeconds) return;
    // Every second of the last ten starts a red copy that grows and fades out in half a second.
    overlay.QueueText(kHudFont, text, position, kPanelTextDepth, glm::vec4(1.0f, 0.0f, 0.0f, pulseAlpha), pulseSize,
                      kAlignCentre);
    pulseAlpha -= 2.0f * g_DeltaTime;
    pulseSize += 10.0f * g_DeltaTime;
}

void LevelGameState::ShowLoopScores() {
    if (!preparing) {
        for (int colour = 0; colour < kMatchSlotCount; ++colour) {
            SetShown(loopMarks[colour], false);
            SetShown(topMarks[colour], false);
        }
        return;
    }
    uint32_t top = 0;
    for (int slot = 0; slot < kMatchSlotCount; ++slot) {
        const PlayerCharacter* player = PlayerInSlot(slot);
        if (player != nullptr && static_cast<uint32_t>(player->score) > top) top = static_cast<uint32_t>(player->score);
    }
    for (int slot = 0; slot < kMatchSlotCount; ++slot) {
        const PlayerCharacter* player = PlayerInSlot(slot);
        if (player == nullptr) continue;
        SetShown(loopMarks[slot], true);
        if (static_cast<uint32_t>(player->score) == top) SetShown(topMarks[slot], true);
    }
}

void LevelGameState::ShowGradient() { SetShown(gradient, true); }

void LevelGameState::HideGradient() { SetShown(gradient, false); }

void LevelGameState::UpdateLeaderMarkers() {
    for (UISprite* marker : leaderMarkers) SetShown(marker, false);
    int32_t top = 0;
    bool first = true;
    bool allEqual = true;
    for (int slot = 0; slot < kMatchSlotCount; ++slot) {
        const PlayerCharacter* player = PlayerInSlot(slot);
        if (player == nullptr) continue;
        if (!first && player->score != top) allEqual = false;
        if (first || player->score > top) top = player->score;
        first = false;
    }
    if (allEqual) return;
    for (int slot = 0; slot < kMatchSlotCount; ++slot) {
        const PlayerCharacter* player = PlayerInSlot(slot);
        if (player != nullptr && player->score == top) SetShown(leaderMarkers[slot], true);
    }
}

void LevelGameState::UpdateShieldIcon(int slot, bool shown) {
    if (slot >= 0 && slot < kMatchSlotCount) SetShown(shieldIcons[slot], shown);
}

void LevelGameState::ShowKill(int victimIndex, int killerIndex) { killIndicator->Show(victimIndex, killerIndex); }

void LevelGameState::HideKills() { killIndicator->HideAll(); }
