#pragma once
// The one application object: built on the entry point's stack, it owns the renderer, the window,
// the running game state and the settings for the whole run, and drives the frame loop.
//
// Start-up (constructor), the frame loop (Run) and shut-down (end of Run, then the destructor) run in
// a fixed order; the state machine is driven by nextId: a state id, -1 to quit, -2 to restart.

#include <cstdint>
#include <map>
#include <vector>

#include <tinyxml.h>

#include "engine/graphics/Renderer.h"
#include "engine/platform/Window.h"
#include "game/app/FormatText.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/StateId.h"
#include "game/level/EventManager.h"
#include "host/Messages.h"

// The eleven Config.xml values (posX ... vsync) are the application's own fields, loaded and
// saved as one record: posX, posY window position; screenWidth, screenHeight requested client
// size; bufferWidth, bufferHeight, muted, vsync only kept and saved; sfx, music volumes 0..1 (the
// options screen and pause menu write them); fullscreen opens the window full screen.
class Application : public ConfigValues {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The frame loop and state machine; returns once the state id -1 has been reached.
    // Run is Start, then Turn until the state id is -1, then Finish; a test harness that runs a
    // given number of frames drives the three itself.
    void Run();
    // Creates the first state (currentId) and makes the switches its Init requests.
    void Start();
    // One turn of the loop: one message, or else one frame; then the requested switches. True
    // when a frame ran.
    bool Turn();
    // Releases the sounds, the audio device and the tuning records once the loop has ended.
    void Finish();
    // Flips between full screen and windowed; does not touch `fullscreen` (callers save their choice).
    void ToggleFullscreen();
    // Queues the frame-time overlay when showDebugOverlay is set.
    void DrawDebugText();
    // Fills stateRegistry with the factories of the game's screens and the match; defined in
    // states/, the floor above both, so that app/ includes neither.
    void RegisterStates();
    // Reads Config.xml from the settings folder into the eleven values, checks them against the
    // display, and keeps the document in configDoc.
    void LoadConfig();
    // Writes the eleven values back into configDoc and saves it as Config.xml.
    void SaveConfig();

    Renderer renderer;                          // first member: the application's address is the renderer's
    Window window;                              // the application window
    GameState* currentState = nullptr;          // the running state; none before the first is created
    StateId currentId = 0;                      // id of the running state
    StateId nextId = 0;                         // requested id: a state, kStateQuit or kStateRestart
    std::map<StateId, StateFactory> stateRegistry;
    Application* self = nullptr;                // handed to GameState::SetApp
    TiXmlDocument configDoc;                    // Config.xml as loaded, kept for the run, saved at shut-down
    host::Message lastMessage;                  // filled by the message pump
    uint8_t hasFocus = 1;                       // 1 while the window is active
    uint8_t showDebugOverlay = 0;               // frame-time overlay on (F1)
    // 1: every frame is drawn. 0 (tests that read only the game's state): frames skip the
    // renderer; the beams and texts a frame queued stay until the next frame starts.
    uint8_t drawFrames = 1;
    float frameTime = 0.0f;                     // duration of the last frame in seconds
    float frameRate = 0.0f;                     // 1 / frameTime
    EventManager eventManager;                  // the removal queue, published through g_EventManager

private:
    // One frame: R, Update, F1, removal queue, Draw, overlay texts, render, input copy, pads, frame time.
    void RunFrame(uint64_t start, uint64_t frequency);
    // Switches while nextId differs from currentId (again when a new state's Init requests another).
    void SwitchStates();
    bool IsSwitchTarget(StateId id) const;
    // Replaces the state object by a new one of currentId: SetApp, Load, Init.
    void CreateCurrentState();
    // Says once on stdout that a requested id has no state.
    void ReportUnregistered(StateId id);

    StateId lastRefusedId = kStateQuit;         // the id last reported as unregistered
};

// The running application; set by its constructor, cleared by its destructor.
extern Application* g_App;
// Set to 1 by the entry point once the application is constructed; the window procedure resizes
// the renderer only while it is set.
extern int32_t g_AppRunning;
// Keyboard state by virtual-key code (1 down, 0 up), written by the window procedure.
extern uint8_t g_Keys[256];
// g_Keys as it was at the end of the previous frame: "newly pressed" is set here, clear there.
extern uint8_t g_PrevKeys[256];
// A key down this frame and up the frame before.
bool IsKeyNewlyPressed(uint8_t key);
// Button flags (kMouseFlag*) of the last mouse button or wheel message, and their previous-frame copy.
extern uint8_t g_MouseButtons;
extern uint8_t g_PrevMouseButtons;
// Controller id of each of the four player slots in slot order (6 for a free slot); filled by the
// match set-up screen, read by the match.
extern std::vector<int32_t> g_JoinedControllers;
// The other match globals that the set-up screen writes and the match reads when it loads.
// Controller ids: 0-3 the pads, 4 keyboard layout A, 5 keyboard layout B, 6 a free slot.
extern uint32_t g_NumPlayers;        // joined players (2 at the program's start)
extern int32_t g_SlotController[4];  // controller id of each player slot
extern int32_t g_SelectedLevel;      // 0 Tutorial, 1 Stonehenge, 2 Factory, 3 Oriental
extern const char* g_LevelPath;      // level file of the confirmed level
extern uint32_t g_ScoreLimit;        // points that win the match, 3 to 30
extern uint32_t g_RoundTimeSetting;  // seconds per round, 30 to 99

// The game's font files: the frame-time overlay's, and the one of the menus, screens and HUD.
constexpr const char* kDebugFontFile = "data/fonts/Georgia.ttf";
constexpr const char* kTextFontFile = "data/fonts/ravelmono_modified.ttf";

// Loads a font into the overlay; a font the game cannot load ends the program with the font's
// status (the reason is on stderr).
void LoadGameFont(UIManager& overlay, const std::string& file, const std::string& fontName);

// Loads the font once and lets it go, so that a font a screen loads later ends the program at
// start-up, not when the screen first opens.
void CheckGameFont(UIManager& overlay, const std::string& file);
