#include "game/match/LevelGameState.h"

#include "engine/graphics/Renderer.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/match/KillIndicator.h"
#include "game/match/MatchCamera.h"
#include "game/match/MatchTimer.h"

LevelGameState::LevelGameState() : levelPath(g_LevelPath != nullptr ? g_LevelPath : "") {}

LevelGameState::~LevelGameState() = default;

void LevelGameState::SetApp(Application* app) { application = app; }

void LevelGameState::Load() {
    wipe = NewObject<ScreenWipe>();
    application->renderer.ui.LoadFont("data/fonts/ravelmono_modified.ttf", "KitchenFont");
    LoadHudTextures();
    g_Level = &level;
    level.RegisterCreators(&application->renderer);
    camera = NewObject<MatchCamera>();
    application->renderer.currentCamera = camera;
    roundTimer = NewObject<MatchTimer>();
    victoryTimer = NewObject<MatchTimer>();
    killIndicator = NewObject<KillIndicator>();
    killIndicator->Reset();
}

void LevelGameState::Init() {
    players = &level.objectLists.Active(ObjectCategory::Players);
    camera->Start(players, g_SelectedLevel == kTutorialLevel);
    BuildHud();
    killIndicator->Create(application, kHudPanelCentres);
    wipe->Init(application);
}

void LevelGameState::Update() {
    DrawHud();
    wipe->Update();
    killIndicator->Update();
}

void LevelGameState::Draw() {}

void LevelGameState::Free() {
    FreeHud();
    level.Clear();
}

void LevelGameState::Unload() {
    DeleteObject(killIndicator);
    DeleteObject(wipe);
    application->renderer.ui.UnloadFont("KitchenFont");
    application->renderer.ui.Clear();
    ForgetHud();
    application->renderer.currentCamera = application->renderer.defaultCamera;
    level.Unload();
    DeleteObject(camera);
    DeleteObject(roundTimer);
    DeleteObject(victoryTimer);
    killIndicator = nullptr;
    wipe = nullptr;
    camera = nullptr;
    roundTimer = nullptr;
    victoryTimer = nullptr;
}

GameState* CreateLevelGameState() { return NewObject<LevelGameState>(); }
