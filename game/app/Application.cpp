#include "game/app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/graphics/overlay/Font.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/memory/MemoryManager.h"
#include "engine/platform/Pads.h"
#include "game/app/Settings.h"
#include "game/app/TuningChecks.h"
#include "game/app/WndProc.h"
#include "host/Clock.h"
#include "host/HostWindow.h"
#include "host/KeyCodes.h"

Application* g_App = nullptr;
int32_t g_AppRunning = 0;
uint8_t g_Keys[256] = {};
uint8_t g_PrevKeys[256] = {};
uint8_t g_MouseButtons = 0;
uint8_t g_PrevMouseButtons = 0;
std::vector<int32_t> g_JoinedControllers;
uint32_t g_NumPlayers = 2;
int32_t g_SlotController[4] = {6, 6, 6, 6};
int32_t g_SelectedLevel = 0;
const char* g_LevelPath = "data/level/PrototypeLevel.xml";
uint32_t g_ScoreLimit = 10;
uint32_t g_RoundTimeSetting = 50;

namespace {

constexpr uint8_t kKeyRestart = 'R';               // restarts the running state
constexpr uint8_t kKeyDebugOverlay = host::kKeyF1;  // toggles the frame-time overlay

}  // namespace

bool IsKeyNewlyPressed(uint8_t key) {
    return g_Keys[key] != 0 && g_PrevKeys[key] == 0;
}

// Start-up in a fixed order: the settings before the window (its place and size come from them),
// the window before the renderer, audio last.
Application::Application() {
    window.RegisterClass(WndProc);
    g_App = this;
    window.creationParameter = this;
    self = this;
    LoadConfig();
    LoadPlayerProperties();
    LoadWeaponProperties();
    ValidateTuning(g_PlayerProperties, g_WeaponTable);
    g_EventManager = &eventManager;
    RegisterStates();
    std::memset(g_PrevKeys, 0, sizeof g_PrevKeys);
    std::memset(g_Keys, 0, sizeof g_Keys);
    g_MouseButtons = 0;
    g_PrevMouseButtons = 0;
    InitPads();
    // Without a window or a context the program cannot run: say why and end (the host has
    // written the reason to stderr).
    if (!window.Create("Ostravel", posX, posY, screenWidth, screenHeight, fullscreen != 0)) {
        std::fprintf(stderr, "Ostravel: the window could not be created\n");
        std::exit(EXIT_FAILURE);
    }
    window.Show();
    int width = 0;
    int height = 0;
    window.GetClientSize(&width, &height);
    if (!renderer.Init(window.window, width, height)) {
        std::fprintf(stderr, "Ostravel: the renderer could not be started\n");
        std::exit(EXIT_FAILURE);
    }
    LoadGameFont(renderer.ui, kDebugFontFile, "DebugFont");
    CheckGameFont(renderer.ui, kTextFontFile);
    AudioInit();
}

Application::~Application() {
    if (g_App == this) g_App = nullptr;
    if (g_EventManager == &eventManager) g_EventManager = nullptr;
    SaveConfig();
    DeleteObject(currentState);
    currentState = nullptr;
    stateRegistry.clear();
    window.UnregisterClass();
    // GL objects go before the context the renderer owns, and the context before its window.
    renderer.Shutdown();
    host::DestroyHostWindow(window.window);
    window.window = nullptr;
}

void Application::Run() {
    Start();
    while (currentId != kStateQuit) Turn();
    Finish();
}

void Application::Start() {
    host::ShowCursor(false);
    CreateCurrentState();
    SwitchStates();
}

bool Application::Turn() {
    const uint64_t start = host::ReadCounter();
    const uint64_t frequency = host::ReadCounterFrequency();
    // One turn either handles one message or runs one frame.
    const bool message = host::PeekMessage(&lastMessage);
    if (message) {
        host::DispatchMessage(lastMessage);
    } else {
        RunFrame(start, frequency);
    }
    SwitchStates();
    return !message;
}

void Application::Finish() {
    AudioReleaseSounds();
    AudioShutdown();
    FreePlayerProperties();
    FreeWeaponTable();
    host::ShowCursor(true);
}

void Application::ToggleFullscreen() {
    window.fullscreen = !window.fullscreen;
    // Refitting applies the style, then measures the frame of the new style.
    window.FitToClient();
    int width = 0;
    int height = 0;
    window.GetClientSize(&width, &height);
    renderer.Resize(width, height);
}

void Application::RunFrame(uint64_t start, uint64_t frequency) {
    // Before the Update, so that a request the Update writes in the same frame replaces it.
    if (IsKeyNewlyPressed(kKeyRestart)) nextId = kStateRestart;
    // The frame's beams and texts are queued from here on: drawing empties the queues, and a frame
    // that is not drawn leaves its own for the next one to drop here.
    renderer.laserBeams.beams.clear();
    renderer.ui.textCount = 0;
    if (currentState != nullptr) currentState->Update();
    if (IsKeyNewlyPressed(kKeyDebugOverlay)) showDebugOverlay = showDebugOverlay ? 0 : 1;
    eventManager.Update();
    if (currentState != nullptr) currentState->Draw();
    DrawDebugText();
    if (drawFrames) renderer.RenderFrame();
    std::memcpy(g_PrevKeys, g_Keys, sizeof g_Keys);
    g_PrevMouseButtons = g_MouseButtons;
    PollPads();

    const uint64_t end = host::ReadCounter();
    const double seconds = frequency != 0 ? static_cast<double>(end - start) / static_cast<double>(frequency) : 0.0;
    frameTime = static_cast<float>(seconds);
    // A frame measured as 0 (a coarse or fake clock) publishes rate 0 rather than infinity.
    g_FramesPerSecond = frameTime > 0.0f ? 1.0f / frameTime : 0.0f;
    frameRate = g_FramesPerSecond;
    g_DeltaTime = frameTime;
}

void Application::SwitchStates() {
    // Repeats while the Init of the state just started requests another one.
    while (nextId != currentId) {
        if (!IsSwitchTarget(nextId)) {
            ReportUnregistered(nextId);
            nextId = currentId;
            return;
        }
        if (currentState != nullptr) currentState->Free();
        const bool restart = nextId == kStateRestart;
        if (!restart) {
            if (currentState != nullptr) currentState->Unload();
            currentId = nextId;
        }
        // On quit the state object stays allocated; the destructor destroys it.
        if (currentId == kStateQuit) return;
        if (restart) {
            nextId = currentId;
            if (currentState != nullptr) currentState->Init();
        } else {
            CreateCurrentState();
        }
    }
}

bool Application::IsSwitchTarget(StateId id) const {
    return id == kStateQuit || id == kStateRestart || stateRegistry.count(id) != 0;
}

void Application::CreateCurrentState() {
    DeleteObject(currentState);
    currentState = nullptr;
    auto found = stateRegistry.find(currentId);
    if (found == stateRegistry.end()) {
        // Only the first state can be missing here: the program then runs its frames without a state.
        ReportUnregistered(currentId);
        return;
    }
    currentState = found->second();
    if (currentState == nullptr) return;
    currentState->SetApp(self);
    currentState->Load();
    currentState->Init();
}

void Application::ReportUnregistered(StateId id) {
    // A covered wipe repeats its request every frame: say it once.
    if (id == lastRefusedId) return;
    lastRefusedId = id;
    std::printf("State %d is not registered\n", id);
    std::fflush(stdout);
}

void Application::DrawDebugText() {
    if (!showDebugOverlay) return;
    char deltaText[32];
    char rateText[32];
    FormatText32(deltaText, "Delta Time : %f", frameTime);
    FormatText32(rateText, "Frame Rate : %f", frameRate);
    constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    constexpr float kDepth = -0.25f;
    renderer.ui.QueueText("DebugFont", deltaText, glm::vec2(0.0f, 0.55f), kDepth, kWhite, 1.0f, kAlignLeft);
    renderer.ui.QueueText("DebugFont", rateText, glm::vec2(0.0f, 0.53f), kDepth, kWhite, 1.0f, kAlignLeft);
}

void LoadGameFont(UIManager& overlay, const std::string& file, const std::string& fontName) {
    const int status = overlay.LoadFont(file, fontName);
    if (status != kFontLoaded) std::exit(status);
}

void CheckGameFont(UIManager& overlay, const std::string& file) {
    constexpr const char* kCheckedFont = "FontCheck";
    LoadGameFont(overlay, file, kCheckedFont);
    overlay.UnloadFont(kCheckedFont);
}
