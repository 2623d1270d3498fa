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
#include "game/menu/MenuInput.h"
#include "tests/game/menu/MenuInputState.h"
#include "tests/support/RecordingSoundDevice.h"
#include "tests/support/TestDocuments.h"

namespace screentest {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        documents = std::filesystem::temp_directory_path() / ("ostravel-screentest-" + std::to_string(::getpid()));
        UseTestDocuments(documents, TestConfig{"640", "360", "0.25", "0.75"});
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

    static void ResetInput() { ResetMenuInput(); }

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
        EndInputFrame();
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
