// The match's side of the pause menu and the game-over screen: pausing and resuming, and what
// their choices do to the match.

#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"
#include "game/match/LevelGameState.h"
#include "game/menu/MenuInput.h"
#include "host/KeyCodes.h"

namespace {

constexpr uint8_t kPlaying = 1;
constexpr uint8_t kPausedByKeyboard = 0x20;

uint8_t PadPauseBit(int32_t pad) { return static_cast<uint8_t>(2u << pad); }

// The device that operates the menu: pad 0-3, or kMenuNoPad for the keyboard.
int32_t PausingPad(uint8_t pauseState) {
    for (int32_t pad = 0; pad < host::kPadCount; ++pad) {
        if (pauseState == PadPauseBit(pad)) return pad;
    }
    return kMenuNoPad;
}

}  // namespace

void LevelGameState::BuildPauseMenu() { pauseMenu.Build(*application); }

void LevelGameState::BuildGameOverMenu() { gameOverMenu.Build(*application); }

void LevelGameState::ResetPauseMenu() { pauseMenu.Reset(); }

void LevelGameState::ResetGameOverMenu() { gameOverMenu.Reset(); }

void LevelGameState::UpdatePause() {
    if (gameOver) return;
    // Once a Restart wipe runs the menu takes no more input; the match stays paused under it.
    if (!wipe->covering) {
        const auto pause = [this](uint8_t device) {
            pauseState = device;
            pauseMenu.ShowPage(kPauseMainPage);
        };
        // Focus loss pauses as the keyboard does, and its menu runs in the same frame.
        if (pauseState == kPlaying && !application->hasFocus) pause(kPausedByKeyboard);
        if (pauseState == kPlaying) {
            // The frame that pauses runs neither the menu nor the resume test.
            if (IsKeyNewlyPressed(host::kKeyEscape)) {
                pause(kPausedByKeyboard);
            } else {
                for (int32_t pad = 0; pad < host::kPadCount; ++pad) {
                    if (!IsPadButtonNewlyPressed(pad, host::kPadStart)) continue;
                    pause(PadPauseBit(pad));
                    break;
                }
            }
        } else {
            UpdatePauseMenu();
            const int32_t pad = PausingPad(pauseState);
            const bool resume = pad == kMenuNoPad ? IsKeyNewlyPressed(host::kKeyEscape)
                                                  : IsPadButtonNewlyPressed(pad, host::kPadStart);
            if (pauseState != kPlaying && !wipe->covering && resume) {
                pauseState = kPlaying;
                pauseMenu.HideAll();
            }
        }
    }
    if (pauseState != kPlaying) StopAllRumble();
}

void LevelGameState::UpdatePauseMenu() {
    switch (pauseMenu.Update(PausingPad(pauseState))) {
    case PauseChoice::Resume: pauseState = kPlaying; break;
    case PauseChoice::Restart: wipe->Start(RequestState11); break;
    case PauseChoice::Quit: application->nextId = kStateQuit; break;
    case PauseChoice::None: break;
    }
}

void LevelGameState::ShowVictory() { gameOverMenu.ShowVictory(true); }

void LevelGameState::ShowGameOverMenu(bool show) {
    if (show) gameOverMenu.ShowVictory(false);
    gameOverMenu.Show(show);
}

void LevelGameState::NavigateGameOverMenu() {
    // Once a wipe runs the menu takes no more input.
    if (wipe->covering) return;
    switch (gameOverMenu.Navigate()) {
    case kGameOverRematch:
        ShowGameOverMenu(false);
        application->nextId = kStateRestart;
        break;
    case kGameOverMatchSetup:
        ShowGameOverMenu(false);
        wipe->Start(RequestState11);
        break;
    case kGameOverMainMenu:
        // The menu stays shown under the wipe.
        wipe->Start(RequestState3);
        break;
    default:
        break;
    }
}

void LevelGameState::FreePauseMenu() {
    pauseMenu.Free();
    pauseState = kPlaying;
}

void LevelGameState::FreeGameOverMenu() { gameOverMenu.Free(); }

void LevelGameState::UnloadPauseMenu() { pauseMenu.Unload(); }

void LevelGameState::UnloadGameOverMenu() { gameOverMenu.Unload(); }
