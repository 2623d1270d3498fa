#pragma once
// A real Application (window, context, renderer and overlay) under Xvfb whose screens the tests
// drive by hand, as the frame loop would: SetApp, Load, Init, Updates, Free, Init, Unload. Frame
// time, keys and pads are set directly; sounds go to a recording device. The overlay is filled but
// never drawn: the tests read its sprite and texture lists.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/memory/MemoryManager.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/app/GameState.h"
#include "game/screens/MenuInput.h"
#include "tests/support/RecordingSoundDevice.h"

namespace screentest {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        documents = std::filesystem::temp_directory_path() / ("ostravel-screentest-" + std::to_string(::getpid()));
        std::filesystem::remove_all(documents);
        const std::filesystem::path settings = documents / "Harlowen" / "Ostravel";
        std::filesystem::create_directories(settings);
        ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
        std::ofstream(settings / "Config.xml")
            << "<?xml version=\"1.0\" standalone=\"no\" ?>"
               "<posX value=\"0\" /><posY value=\"0\" />"
               "<screenWidth value=\"320\" /><screenHeight value=\"180\" />"
               "<bufferWidth value=\"1280\" /><bufferHeight value=\"720\" />"
               "<sfx value=\"0.25\" /><music value=\"0.75\" /><muted value=\"0\" />"
               "<fullscreen value=\"0\" /><vsync value=\"0\" />";
        host::UseSoundDevice(&sound);
        app = std::make_unique<Application>();
        ResetInput();
    }

    void TearDown() override {
        if (state != nullptr) Leave();
        app.reset();
        AudioShutdown();
        host::UseSoundDevice(nullptr);
        g_SfxVolume = 1.0f;
        g_BgmVolume = 1.0f;
        ResetInput();
        std::filesystem::remove_all(documents);
    }

    static void ResetInput() {
        std::memset(g_Keys, 0, sizeof g_Keys);
        std::memset(g_PrevKeys, 0, sizeof g_PrevKeys);
        g_MouseButtons = 0;
        for (int pad = 0; pad < host::kPadCount; ++pad) {
            g_PadCurrent[pad] = PadState();
            g_PadPrevious[pad] = PadState();
            g_TriggerLatch[pad] = 0;
        }
        g_MenuStepLatch = 1;
        g_DeltaTime = 0.0f;
    }

    UIManager& Overlay() { return app->renderer.ui; }
    size_t SpriteCount() { return Overlay().sprites.size(); }

    // Creates the screen and starts it as the frame loop does.
    void Enter(StateFactory factory) {
        state = factory();
        state->SetApp(app.get());
        state->Load();
        state->Init();
    }
    void Restart() {
        state->Free();
        state->Init();
    }
    void Leave() {
        state->Free();
        state->Unload();
        DeleteObject(state);
        state = nullptr;
    }

    // One Update, then this frame's input becomes the previous frame's.
    void Frame() {
        state->Update();
        std::memcpy(g_PrevKeys, g_Keys, sizeof g_Keys);
        for (int pad = 0; pad < host::kPadCount; ++pad) g_PadPrevious[pad] = g_PadCurrent[pad];
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // A key down for one frame and up in the next.
    void Tap(uint8_t key) {
        g_Keys[key] = 1;
        Frame();
        g_Keys[key] = 0;
        Frame();
    }
    // Frames until nextId changes from `from` (at most `limit`); returns how many ran.
    int FramesUntilRequest(StateId from, int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (app->nextId != from) return frame;
        }
        return -1;
    }

    // How many times the sound loaded under `name` was started.
    int PlayCount(const char* name) const {
        const host::SoundId id = AudioFindSound(name);
        int count = 0;
        for (const host::RecordingSoundDevice::PlayRecord& play : sound.plays) count += play.sound == id ? 1 : 0;
        return id == host::kNoSound ? 0 : count;
    }

    std::filesystem::path documents;
    host::RecordingSoundDevice sound;
    std::unique_ptr<Application> app;
    GameState* state = nullptr;
};

}  // namespace screentest
