#pragma once
// A real Application (window, GL context, renderer) under Xvfb, driven through the host seams:
// a fake clock, messages pushed into the host queue, and recording test states.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/GameState.h"
#include "host/Clock.h"
#include "host/Messages.h"
#include "tests/support/TestDocuments.h"

namespace apptest {

class RecordingState;

// Every call on a recording state, as "<name>.<operation>".
inline std::vector<std::string> g_Log;
// Test hooks run by every recording state's Init and Update.
inline std::function<void(RecordingState&)> g_OnInit;
inline std::function<void(RecordingState&)> g_OnUpdate;

constexpr int kFrameLimit = 500;  // a state that runs this long ends the loop (a test gone wrong)

class RecordingState : public GameState {
public:
    explicit RecordingState(std::string stateName) : name(std::move(stateName)) {}
    ~RecordingState() override { Log("destroy"); }
    void Load() override { Log("Load"); }
    void Init() override {
        Log("Init");
        ++initCount;
        if (g_OnInit) g_OnInit(*this);
    }
    void Update() override {
        Log("Update");
        ++frame;
        if (g_OnUpdate) g_OnUpdate(*this);
        if (frame >= kFrameLimit) {
            ADD_FAILURE() << name << " ran " << frame << " frames";
            app->nextId = kStateQuit;
        }
    }
    void Draw() override {}
    void Free() override { Log("Free"); }
    void Unload() override { Log("Unload"); }
    void SetApp(Application* application) override {
        Log("SetApp");
        app = application;
    }

    void Log(const char* operation) { g_Log.push_back(name + "." + operation); }

    std::string name;
    Application* app = nullptr;
    int frame = 0;      // Updates run by this object
    int initCount = 0;
};

inline GameState* CreateStateA() { return NewObject<RecordingState>("A"); }
inline GameState* CreateStateB() { return NewObject<RecordingState>("B"); }

// Message helpers.
inline void PostKey(bool down, uint8_t key) {
    host::Message message;
    message.type = down ? host::MessageType::KeyDown : host::MessageType::KeyUp;
    message.wParam = key;
    host::PostMessage(message);
}

inline void PostSimple(host::MessageType type, uint64_t wParam = 0, int64_t lParam = 0) {
    host::Message message;
    message.type = type;
    message.wParam = wParam;
    message.lParam = lParam;
    host::PostMessage(message);
}

// Entries of g_Log that contain `part`, in order.
inline std::vector<std::string> LogWith(const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& entry : g_Log) {
        if (entry.find(part) != std::string::npos) found.push_back(entry);
    }
    return found;
}

// Each test gets its own settings folder holding a windowed Config.xml, so that parallel tests
// neither share nor race over one file.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        documents = std::filesystem::temp_directory_path() / ("ostravel-apptest-" + std::to_string(::getpid()));
        settingsFolder = UseTestDocuments(documents, TestConfig{"640", "360", "1", "1"});
        // A Quit or Destroy an earlier test left queued would end this one's loop at once.
        host::ClearMessages();
        g_Log.clear();
        g_OnInit = nullptr;
        g_OnUpdate = nullptr;
        host::InstallFakeClock(&clock);
        app = std::make_unique<Application>();
        g_AppRunning = 1;
        app->stateRegistry.clear();
        app->stateRegistry.insert({kStateHarlowenSplash, CreateStateA});
        app->stateRegistry.insert({kStateMainMenu, CreateStateB});
    }

    void TearDown() override {
        app.reset();
        host::InstallFakeClock(nullptr);
        std::filesystem::remove_all(documents);
    }

    // Advances the fake clock by `seconds` (exact for the fractions the tests use).
    void Advance(double seconds) {
        clock.counter += static_cast<uint64_t>(seconds * static_cast<double>(clock.frequency));
    }

    std::filesystem::path documents;
    std::filesystem::path settingsFolder;
    host::FakeClock clock;
    std::unique_ptr<Application> app;
};

}  // namespace apptest
