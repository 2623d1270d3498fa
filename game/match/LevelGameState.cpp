#include "game/match/LevelGameState.h"

#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"
#include "game/level/LevelFile.h"
#include "game/match/KillIndicator.h"
#include "game/match/MatchCamera.h"
#include "game/match/MatchTimer.h"
#include "game/menu/MenuInput.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/PlayerCharacter.h"
#include "host/KeyCodes.h"

namespace {

constexpr const char* kHudFont = "KitchenFont";
constexpr uint8_t kKeyFullscreen = host::kKeyF1 + 3;  // F4
constexpr glm::vec3 kStartPositions[kMatchSlotCount] = {
    {-50.0f, 1.0f, 0.0f}, {53.0f, 1.0f, 0.0f}, {103.0f, 1.0f, 0.0f}, {153.0f, 1.0f, 0.0f}};

// A timer that has not started: at 0, paused, counting up.
void ResetTimer(MatchTimer& timer) { timer = MatchTimer{}; }

}  // namespace

// A null path becomes an empty string, so the failure surfaces later as an unreadable level in
// Load.
LevelGameState::LevelGameState() : levelPath(g_LevelPath != nullptr ? g_LevelPath : "") {}

LevelGameState::~LevelGameState() = default;

void LevelGameState::SetApp(Application* app) { application = app; }

// --- Load -----------------------------------------------------------------------------------

void LevelGameState::Load() {
    // The wipe comes first: a visit that cannot start still needs it to leave.
    wipe = NewObject<ScreenWipe>();
    if (g_JoinedControllers.size() < g_NumPlayers) {
        std::printf("MATCH: %zu controllers recorded for %u players; back to the set-up screen\n",
                    g_JoinedControllers.size(), g_NumPlayers);
        inert = 1;
        return;
    }
    UIManager& overlay = application->renderer.ui;
    LoadGameFont(overlay, kTextFontFile, kHudFont);
    LoadHudTextures();
    BuildPauseMenu();
    BuildGameOverMenu();

    g_PowerUpManager = &powerUpManager;
    g_Level = &level;
    level.RegisterCreators(&application->renderer);
    // A file that cannot be read leaves the document empty: the readers then find nothing. Such a
    // level, one without the players' kinds, or one whose characters did not load would build a
    // match of nothing or of invisible players: back to the set-up screen (each is reported where
    // it is found).
    const bool readable = LoadLevelDocument(level, levelPath);
    level.LoadGameProperties();
    if (!readable || !HasRequiredObjectIds(level) || !HasLoadedCharacters(level)) inert = 1;

    camera = NewObject<MatchCamera>();
    application->renderer.currentCamera = camera;
    roundTimer = NewObject<MatchTimer>();
    victoryTimer = NewObject<MatchTimer>();

    level.LoadSoundList();
    AudioStopAll();
    AudioPlayBGM(AudioFindSound("BGM1"));

    killIndicator = NewObject<KillIndicator>();
    killIndicator->Reset();
}

// --- Init -----------------------------------------------------------------------------------

void LevelGameState::Init() {
    wipe->Init(application);
    if (inert) {
        // The wipe receives the state request to make, so Update has to keep advancing it even in
        // an inert visit.
        wipe->Start(RequestState11);
        return;
    }
    g_RoundTime = static_cast<float>(g_RoundTimeSetting);
    ResetTimer(*victoryTimer);
    loopNumber = 1;
    lastTimerSecond = 0;
    winnerIndex = 0;
    gameOver = 0;
    gameOverMenuShown = 0;
    preparing = 1;
    timeOut = 0;
    // Starts one above the first whole second. With a g_PrepTime of 3 it is 4, a value the
    // countdown itself never shows, so the opening 3 counts as a new second.
    lastCountdownSecond = static_cast<int32_t>(g_PrepTime) + 1;
    goPlayed = 0;
    lastRoundSecond = 10;

    g_GhostIdCounter = kFirstGhostId;
    // Set before the camera starts, which is handed this list, and before Update walks it to
    // disable players in slow motion.
    players = &level.objectLists.Active(ObjectCategory::Players);
    level.LoadObjectInstances();
    level.LoadLightList();
    level.LoadEmitterList();
    level.LoadPowerUpSettings();
    powerUpManager.CollectSpawners();
    powerUpManager.loopNumber = 1;

    camera->Start(players, g_SelectedLevel == kTutorialLevel);
    for (int slot = 0; slot < kMatchSlotCount; ++slot) startPositions[slot] = kStartPositions[slot];
    ResetPauseMenu();
    ResetGameOverMenu();

    slotControllers.clear();
    for (size_t slot = 0; slot < kMatchSlotCount && slot < g_JoinedControllers.size(); ++slot) {
        slotControllers.push_back(g_JoinedControllers[slot]);
    }
    // Two numberings run side by side: slot keeps the player's place and colour, while
    // controllerSlot counts only the occupied ones. With controllers 0, free, 2 the players stand
    // in slots 0 and 2, and g_PlayerController gets 0 and 2 at indexes 0 and 1.
    int controllerSlot = 0;
    for (int slot = 0; slot < static_cast<int>(slotControllers.size()); ++slot) {
        if (slotControllers[slot] == kFreeSlot) continue;
        CreateObjectOfType(ObjectType::Player, startPositions[slot], glm::vec3(1.0f), glm::vec3(0.0f), slot);
        g_PlayerController[controllerSlot] = slotControllers[slot];
        ++controllerSlot;
    }
    BuildHud();
    roundTimer->Start(g_PrepTime, true);
    // The first second of the preparation is announced now, as every later preparation's is in
    // the frame that starts it; the match's first frame already counts the timer down.
    UpdateCountdownSounds();
    killIndicator->Create(application, kHudPanelCentres);
}

// --- Update ---------------------------------------------------------------------------------

void LevelGameState::Update() {
    if (inert) {
        wipe->Update();
        return;
    }
    // The scaling comes before everything else in the frame, so the match, the timer pulse and the
    // kill icons slow down together. Players are disabled again on every such frame.
    if (camera->slowMotion && pauseState == 1) {
        g_DeltaTime *= kSlowMotionFactor;
        for (BasicObject* object : *players) static_cast<PlayerCharacter*>(object)->SetDisabled(1);
    }
    if (IsKeyNewlyPressed(kKeyFullscreen)) application->ToggleFullscreen();
    // Runs before the test below, so a change of pauseState takes effect in the same frame.
    UpdatePause();
    if (pauseState == 1) UpdateMatch();
    UpdateCountdownSounds();
    // Comes after the match step, so the scores and the timer show this frame's values.
    DrawHud();
    if (!g_AudioDisabled) {
        AudioSetMusicVolume(g_BgmVolume);
        AudioUpdate();
    }
    wipe->Update();
    killIndicator->Update();
}

void LevelGameState::Draw() {}

// --- Free and Unload ------------------------------------------------------------------------

void LevelGameState::Free() {
    // An inert Init returned before it built any sprites or objects, so there is nothing to take
    // back.
    if (inert) return;
    FreePauseMenu();
    FreeGameOverMenu();
    FreeHud();
    level.Clear();
}

void LevelGameState::Unload() {
    DeleteObject(killIndicator);
    killIndicator = nullptr;
    DeleteObject(wipe);
    wipe = nullptr;
    UIManager& overlay = application->renderer.ui;
    if (camera == nullptr) {
        // Load returned before anything but the wipe existed.
        overlay.Clear();
        return;
    }
    overlay.UnloadFont(kHudFont);
    UnloadPauseMenu();
    UnloadGameOverMenu();
    // Clearing removes the sprites still on the overlay, including the kill icons and the HUD's
    // lasting ones, so ForgetHud must follow to drop the pointers to them.
    overlay.Clear();
    ForgetHud();
    // The renderer has to leave the match camera before that camera is deleted further down.
    application->renderer.currentCamera = application->renderer.defaultCamera;
    level.Unload();
    powerUpManager.spawners.clear();
    // The test leaves the global alone if it already points to another manager.
    if (g_PowerUpManager == &powerUpManager) g_PowerUpManager = nullptr;
    DeleteObject(camera);
    camera = nullptr;
    DeleteObject(roundTimer);
    roundTimer = nullptr;
    DeleteObject(victoryTimer);
    victoryTimer = nullptr;
    AudioStopAll();
    AudioPlayBGM(AudioFindSound("BGM"));
}

GameState* CreateLevelGameState() { return NewObject<LevelGameState>(); }
