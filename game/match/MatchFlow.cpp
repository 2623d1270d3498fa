// The match flow: loops, timers, kills, victory and game over, run by LevelGameState::Update.

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/level/Level.h"
#include "game/match/LevelGameState.h"
#include "game/match/MatchCamera.h"
#include "game/match/MatchTimer.h"
#include "game/match/PowerUpManager.h"
#include "game/menu/MenuInput.h"
#include "game/objects/BasicObject.h"
#include "game/objects/PlayerCharacter.h"
#include "game/objects/PowerUps.h"
#include "game/objects/PowerUpsSpawner.h"
#include "game/objects/Shield.h"
#include "host/KeyCodes.h"

namespace {

constexpr uint8_t kKeyU = 'U';
constexpr uint8_t kKeyNumpad8 = host::kKeyNumpad0 + 8;
constexpr uint8_t kTriggerPressed = 30;  // a trigger above this counts as pulled
constexpr int32_t kLowestScoreStart = 100;

PlayerCharacter* AsPlayer(BasicObject* object) { return static_cast<PlayerCharacter*>(object); }

bool IsDead(const PlayerCharacter& player) { return (player.input.flags & PlayerAction::Dead) != 0; }

// Enter, U or Numpad 8, or on pad 0 Start, A or X, newly pressed, or pad 0's right trigger pulled
// past the latch (a released trigger clears it).
bool IsContinuePressed() {
    if (IsKeyNewlyPressed(host::kKeyEnter) || IsKeyNewlyPressed(kKeyU) || IsKeyNewlyPressed(kKeyNumpad8)) return true;
    const uint16_t buttons = g_PadCurrent[0].gamepad.buttons;
    const uint16_t previous = g_PadPrevious[0].gamepad.buttons;
    const uint16_t pressed = buttons & static_cast<uint16_t>(~previous);
    if (pressed & (host::kPadStart | host::kPadA | host::kPadX)) return true;
    if (g_PadCurrent[0].gamepad.rightTrigger > kTriggerPressed) {
        // A trigger held at 200 counts once: the latch set on the first frame blocks the following
        // ones until the value is back at 30 or below.
        if (g_TriggerLatch[0] == 0) {
            g_TriggerLatch[0] = 1;
            return true;
        }
    } else {
        g_TriggerLatch[0] = 0;
    }
    return false;
}

// Plays one request of the level's queue: "BGM" at the music volume, everything else at the
// effects volume; a looping request is kept, newest first, so it can be stopped by name.
void PlaySoundRequest(Level& level, const SoundRequest& request) {
    const float factor = request.name == "BGM" ? g_BgmVolume : g_SfxVolume;
    const float volume = request.volume * factor;
    if (request.loop) {
        // The copy records the slot of the playing sound and outlives the queue, which UpdateMatch
        // clears after the walk.
        SoundRequest playing = request;
        playing.loopingSlot = AudioPlayLoop(request.name, volume);
        level.loopingSounds.insert(level.loopingSounds.begin(), playing);
        return;
    }
    AudioPlaySound(request.name, volume);
}

// Every object of the list gets its Deactivate.
void DeactivateAll(ObjectList& list) {
    for (size_t i = 0; i < list.size(); ++i) list[i]->Deactivate();
}

}  // namespace

// The list has no gaps for free slots, so the index is the number of joined slots before this one:
// controllers 0, 6, 2, 6 put slot 2 at index 1. This needs the list to be in slot order. Callers
// must test for null.
PlayerCharacter* LevelGameState::PlayerInSlot(int slot) const {
    if (players == nullptr || slot < 0 || slot >= static_cast<int>(slotControllers.size())) return nullptr;
    if (slotControllers[slot] == kFreeSlot) return nullptr;
    size_t index = 0;
    for (int s = 0; s < slot; ++s) index += slotControllers[s] != kFreeSlot ? 1 : 0;
    return index < players->size() ? AsPlayer((*players)[index]) : nullptr;
}

void LevelGameState::UpdateMatch() {
    // HOME (debug): the highest scorer wins at once, the lowest scorer goes down. Not on the
    // tutorial, whose camera never ends a victory.
    if (IsKeyNewlyPressed(host::kKeyHome) && !gameOver && g_SelectedLevel != kTutorialLevel) {
        PlayerCharacter* best = nullptr;
        PlayerCharacter* worst = nullptr;
        int32_t lowest = kLowestScoreStart;
        for (int slot = 0; slot < kMatchSlotCount; ++slot) {
            PlayerCharacter* player = PlayerInSlot(slot);
            if (player == nullptr) continue;
            if (best == nullptr || player->score > best->score) best = player;
            if (player->score <= lowest) {
                lowest = player->score;
                worst = player;
            }
        }
        if (best != nullptr) {
            winnerIndex = best->playerIndex;
            camera->StartVictory(worst, best);
            if (worst != nullptr) {
                worst->health -= 100;
                if (worst->health <= 0) worst->Kill();
            }
        }
    }

    // Objects, category by category. An update may append to a list: walk by index so that the
    // new objects are updated in the same pass.
    for (int32_t category = 0; category < kObjectCategoryCount; ++category) {
        ObjectList& list = level.objectLists.Active(static_cast<ObjectCategory>(category));
        for (size_t i = 0; i < list.size(); ++i) list[i]->Update();
    }

    // The sounds the objects asked for, in order, after every object has moved.
    for (size_t i = 0; i < level.soundRequests.size(); ++i) PlaySoundRequest(level, level.soundRequests[i]);
    level.soundRequests.clear();

    powerUpManager.Update();
    if (g_SelectedLevel != kTutorialLevel) camera->Update();

    if (gameOver) {
        if (!gameOverMenuShown) {
            if (IsContinuePressed()) {
                ShowGameOverMenu(true);
                gameOverMenuShown = 1;
            }
        } else {
            NavigateGameOverMenu();
        }
        return;
    }

    roundTimer->Advance(g_DeltaTime);

    // Kills since the last frame, in slot order, and the shield icons.
    for (int slot = 0; slot < kMatchSlotCount; ++slot) {
        PlayerCharacter* player = PlayerInSlot(slot);
        if (player == nullptr) continue;
        if (player->lastAttacker != nullptr) {
            UpdateLeaderMarkers();
            int32_t victim = -1;
            int32_t killer = -1;
            player->TakeLastHit(victim, killer);
            ShowKill(victim, killer);
            if (!camera->victoryActive) {
                for (int s = 0; s < kMatchSlotCount; ++s) {
                    PlayerCharacter* candidate = PlayerInSlot(s);
                    if (candidate == nullptr || static_cast<uint32_t>(candidate->score) < g_ScoreLimit) continue;
                    winnerIndex = candidate->playerIndex;
                    camera->StartVictory(player, candidate);
                    break;
                }
            }
        }
        UpdateShieldIcon(slot, player->shield != nullptr && !player->shield->broken);
    }

    if (roundTimer->HasRunOut()) {
        if (!preparing && !timeOut) {
            AudioPlaySound("sfx_timeout", g_SfxVolume);
            timeOut = 1;
            roundTimer->Start(kTimeOutSeconds, true);
            for (BasicObject* object : *players) {
                PlayerCharacter* player = AsPlayer(object);
                player->SetDisabled(1);
                player->rumbleOff = 1;
                player->CancelBeams();
            }
        } else {
            timeOut = 0;
            preparing = !preparing;
            ShowLoopScores();
            roundTimer->Start(preparing ? g_PrepTime : g_RoundTime, true);
            if (g_SelectedLevel == kTutorialLevel) roundTimer->paused = 1;
            if (preparing) {
                NextLoop();
            } else {
                StartLoop();
            }
        }
    } else {
        if (g_SelectedLevel == kTutorialLevel) return;
        if (!preparing) {
            int32_t dead = 0;
            int32_t out = 0;
            for (BasicObject* object : *players) {
                const PlayerCharacter* player = AsPlayer(object);
                dead += IsDead(*player) ? 1 : 0;
                out += player->outOfPlay ? 1 : 0;
            }
            const int32_t alive = static_cast<int32_t>(g_NumPlayers) - dead;
            const int32_t inPlay = static_cast<int32_t>(g_NumPlayers) - out;
            // The loop's clock stops at the kill that leaves one player alive.
            if (alive < 2) roundTimer->paused = 1;
            if (inPlay < 2) {
                victoryTimer->Advance(g_DeltaTime);
                if (victoryTimer->paused) {
                    AudioPlaySound("sfx_victory", g_SfxVolume);
                    victoryTimer->Start(kVictorySeconds, true);
                    for (BasicObject* object : *players) {
                        PlayerCharacter* player = AsPlayer(object);
                        if (player->outOfPlay) continue;
                        player->celebrate = 1;
                        player->CancelBeams();
                        player->rumbleOff = 1;
                    }
                }
                if (victoryTimer->seconds < 0.0f) {
                    victoryTimer->seconds = 0.0f;
                    victoryTimer->paused = 1;
                    // A kill in the frame the round time ran out started a time-out as well: the
                    // next preparation counts down all the same.
                    timeOut = 0;
                    preparing = 1;
                    ShowLoopScores();
                    roundTimer->Start(g_PrepTime, true);
                    NextLoop();
                }
            }
        }
    }

    // Game over once the camera has reached the winner.
    if (camera->victoryDone) {
        gameOver = 1;
        ShowVictory();
        for (BasicObject* object : *players) {
            PlayerCharacter* player = AsPlayer(object);
            player->rumbleOff = 1;
            player->CancelBeams();
        }
        camera->slowMotion = 0;
    }
}

void LevelGameState::StartLoop() {
    HideGradient();
    // The last ten seconds pulse anew: the loop before may have stopped its clock on any of them.
    lastTimerSecond = 0;
    for (BasicObject* object : *players) {
        PlayerCharacter* player = AsPlayer(object);
        player->SetDisabled(0);
        player->loopNumber = static_cast<uint8_t>(loopNumber);
        player->AddLoopGhost(loopNumber);
        player->recording = 1;
        player->snapshotTimer = 0.0f;
        player->recordClock = 0.0f;
        player->RestartGhosts(1);
    }
}

// Runs after a time-out or a victory countdown, with preparing already set. The number goes up
// first, since the power-up manager copies it here and StartLoop hands it to the players later.
void LevelGameState::NextLoop() {
    ++loopNumber;
    ShowGradient();
    powerUpManager.loopNumber = loopNumber;
    HideKills();
    for (BasicObject* object : *players) AsPlayer(object)->celebrate = 0;
    DeactivateLoopObjects();
    for (BasicObject* object : *players) {
        PlayerCharacter* player = AsPlayer(object);
        player->SetDisabled(1);
        player->Respawn();
        player->recording = 0;
        player->RestartGhosts(0);
    }
    powerUpManager.delay = NextPowerUpDelay();
}

void LevelGameState::UpdateCountdownSounds() {
    // The cast drops the fraction. For a preparation of 3 seconds the previous "go" left
    // lastCountdownSecond at 4, so 3, 2 and 1 each sound once, and "go" sounds as soon as less
    // than one second is left.
    const int32_t whole = static_cast<int32_t>(roundTimer->seconds);
    if (preparing) {
        if (whole == 0) {
            if (!goPlayed) {
                AudioPlaySound("sfx_go", g_SfxVolume);
                lastCountdownSecond = static_cast<int32_t>(g_PrepTime) + 1;
                goPlayed = 1;
                // Rearms the loop's announcements, which sound from 9 down to 0. After a full loop
                // the value is 0, so the seconds of the time-out stay silent.
                lastRoundSecond = 10;
            }
        } else {
            if (whole < lastCountdownSecond) {
                AudioPlaySound("sfx_3,2,1countdown", g_SfxVolume);
                lastCountdownSecond = whole;
            }
            goPlayed = 0;
        }
        return;
    }
    if (whole < lastRoundSecond) {
        AudioPlaySound("sfx_countdown", g_SfxVolume);
        lastRoundSecond = whole;
    }
}

void DeactivateLoopObjects() {
    if (g_Level == nullptr) return;
    ObjectLists& lists = g_Level->objectLists;
    DeactivateAll(lists.Active(ObjectCategory::Lasers));
    DeactivateAll(lists.Active(ObjectCategory::LaserGuides));
    DeactivateAll(lists.Active(ObjectCategory::Projectiles));
    // A pickup growing in or lying on the ground frees its spawner and goes; a held one stays
    // with its holder into the next loop.
    ObjectList& pickups = lists.Active(ObjectCategory::PowerUps);
    for (size_t i = 0; i < pickups.size(); ++i) {
        PowerUps* pickup = static_cast<PowerUps*>(pickups[i]);
        if (pickup->state != kPowerUpGrowing && pickup->state != kPowerUpBobbing) continue;
        if (pickup->spawner != nullptr) pickup->spawner->occupied = 0;
        pickup->Deactivate();
    }
    // Set to zero outright, so pickups that players still hold are not counted in the next loop.
    if (g_PowerUpManager != nullptr) g_PowerUpManager->count = 0;
    DeactivateAll(lists.Active(ObjectCategory::Emps));
    DeactivateAll(lists.Active(ObjectCategory::StunLinks));
}

// UpdatePause calls this on every paused frame, so a vibration set by the match does not last
// through the pause.
void StopAllRumble() {
    for (int pad = 0; pad < host::kPadCount; ++pad) host::SetPadVibration(pad, 0, 0);
}
