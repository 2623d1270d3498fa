#pragma once
// The match (state 2): everything a match needs for its whole visit and the frame-by-frame run.
//
// Life: the loading screen's request creates it (construct, SetApp, Load, Init). Each frame runs
// Update. A restart (R, or Rematch: nextId -2) runs Free and Init on the same object, replaying
// the match on the level already loaded. Leaving (set-up screen, main menu, quit) runs Free,
// Unload and the destructor.
//
// Load loads once per visit: the font, the level file with its templates and sounds, the camera,
// the two timers, the wipe and the kill indicator. Init builds a run: the level's objects, the
// players, the camera's start view, the timers. Free destroys every game object of the run.
//
// A visit that cannot start (too few recorded controllers, or a level file that cannot be read)
// stays inert: its wipe returns to the set-up screen and nothing else runs.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/app/GameState.h"
#include "game/level/Level.h"
#include "game/level/ObjectLists.h"
#include "game/match/GameOverMenu.h"
#include "game/match/Hud.h"
#include "game/match/PauseMenu.h"
#include "game/match/PowerUpManager.h"

class Application;
class KillIndicator;
class MatchCamera;
class PlayerCharacter;
struct MatchTimer;
struct ScreenWipe;

constexpr int kMatchSlotCount = 4;
constexpr int32_t kFreeSlot = 6;          // controller id of a slot nobody joined
constexpr float kTimeOutSeconds = 5.0f;   // the time-out after a loop's round time
constexpr float kVictorySeconds = 5.0f;   // the last-player-standing countdown
constexpr float kSlowMotionFactor = 0.3f;
// The player set-up's object type, and the tutorial's level number.
constexpr int32_t kTutorialLevel = 0;

class LevelGameState : public GameState {
public:
    LevelGameState();
    ~LevelGameState() override;

    void Load() override;
    void Init() override;
    void Update() override;
    void Draw() override;
    void Free() override;
    void Unload() override;
    void SetApp(Application* app) override;

    // --- the match flow (MatchFlow.cpp) ---
    // One played frame: objects, sounds, power-ups, camera, timers, kills, loop ends, game over.
    void UpdateMatch();
    // The preparation has ended: the players are enabled and a loop is recorded.
    void StartLoop();
    // The loop has ended: the next loop is prepared with every player back at its loop start.
    void NextLoop();
    // The countdown announcements of the preparation and of the last ten seconds of a loop.
    void UpdateCountdownSounds();
    // The players of the occupied slots, in slot order (none for a free slot).
    PlayerCharacter* PlayerInSlot(int slot) const;

    // --- the HUD (Hud.cpp) ---
    // The timer, panel and shield-icon textures (Load).
    void LoadHudTextures();
    // The panels of a run, and the sprites of the visit that do not exist yet (Init).
    void BuildHud();
    // Queues this frame's texts: score limit, round timer, announcements, scores, winner.
    void DrawHud();
    void DrawRoundTimer();
    // Removes the sprites of a run (Free).
    void FreeHud();
    // Forgets every HUD sprite and texture once the overlay has been cleared (Unload).
    void ForgetHud();
    // Between loops the loop marks of the players and the top marks of the leaders; none in a loop.
    void ShowLoopScores();
    void ShowGradient();
    void HideGradient();
    // The leader marker of every slot whose player has the top score; none when all scores tie.
    void UpdateLeaderMarkers();
    void UpdateShieldIcon(int slot, bool shown);
    void ShowKill(int victimIndex, int killerIndex);
    void HideKills();

    // --- the pause and game-over menus (LevelGameState_Menus.cpp) ---
    // Load: the menus' elements. Init: their sprites, hidden; the volumes shown.
    void BuildPauseMenu();
    void BuildGameOverMenu();
    void ResetPauseMenu();
    void ResetGameOverMenu();
    // Every frame before the match update: pausing by Esc, a pad's Start or focus loss, and
    // resuming by the same device; the menu while paused.
    void UpdatePause();
    void UpdatePauseMenu();
    // The victory picture and the fire-to-continue prompt, once the victory sequence has ended.
    void ShowVictory();
    // Shows or hides the game-over menu; shown, it takes the place of the victory picture and prompt.
    void ShowGameOverMenu(bool show);
    void NavigateGameOverMenu();
    // Free: the volumes stored into the settings, the pause ended, the sprites removed.
    void FreePauseMenu();
    void FreeGameOverMenu();
    // Unload: the element records released.
    void UnloadPauseMenu();
    void UnloadGameOverMenu();

    float uiScale = 0.05f;                   // the HUD's unit of size
    Application* application = nullptr;
    Level level;                             // g_Level while the match is loaded
    PowerUpManager powerUpManager;           // g_PowerUpManager while the match is loaded
    MatchCamera* camera = nullptr;           // created by Load, destroyed by Unload
    MatchTimer* roundTimer = nullptr;        // preparation, loop and time-out
    MatchTimer* victoryTimer = nullptr;      // last-player-standing countdown
    ObjectList* players = nullptr;           // the level's active list of players; set by Init
    int16_t loopNumber = 1;                  // the current loop, 1 at the start of a match
    uint8_t preparing = 0;                   // a preparation countdown runs
    uint8_t gameOver = 0;                    // the victory sequence has ended
    uint8_t gameOverMenuShown = 0;           // the game-over menu replaced the fire-to-continue prompt
    int32_t winnerIndex = 0;                 // colour index of the match winner
    uint8_t timeOut = 0;                     // the time-out after a loop's round time runs
    std::vector<int32_t> slotControllers;    // controller id of each slot, kFreeSlot when free
    std::string levelPath;                   // the level file, copied from g_LevelPath
    glm::vec3 startPositions[kMatchSlotCount] = {};  // where Init creates each slot's player
    Hud hud;                                 // the HUD's sprites and textures
    uint8_t pauseState = 1;                  // 1 while the match plays
    // Paused, pauseState holds the bit of the device that operates the menu: 2, 4, 8 or 0x10 for
    // pads 0 to 3, 0x20 for the keyboard (also after focus loss).
    PauseMenu pauseMenu;
    GameOverMenu gameOverMenu;
    int32_t lastTimerSecond = 0;             // the round timer's red pulse
    float pulseSize = 0.0f;
    float pulseAlpha = 0.0f;
    ScreenWipe* wipe = nullptr;              // the match's transition
    KillIndicator* killIndicator = nullptr;

    // Countdown announcements, reset by every Init: the lowest whole second of the preparation
    // and of the played phase announced so far, and whether "sfx_go" was played.
    int32_t lastCountdownSecond = 0;
    uint8_t goPlayed = 0;
    int32_t lastRoundSecond = 10;

    uint8_t inert = 0;                       // the visit could not start: only the wipe runs
};

// Parks the objects that must not outlive a loop: lasers, guides, charged shots, pickups lying on
// the level, EMP pulses and stun links.
void DeactivateLoopObjects();
// Stops the vibration of all four pads.
void StopAllRumble();

// Creates the match state through the MemoryManager.
GameState* CreateLevelGameState();
