/*
 * Runs the application's main loop on a fake clock with recording states, and checks the order of
 * state calls, frame timing, key presses, closing and the removal queue. A test installs hooks
 * that the states run from Init and Update; there it posts input, advances the clock or writes
 * nextId. The states append their calls to g_Log, which is then compared as a whole sequence.
 * Hooks must be in place before Run, and one of them has to request kStateQuit or post a Close,
 * because Run returns only when the loop ends. The debug text is tested without the loop, by
 * calling DrawDebugText directly.
 */
#include "AppFixture.h"

#include "engine/mathphysics/FrameTime.h"
#include "engine/graphics/overlay/TextObject.h"
#include "engine/graphics/overlay/UIManager.h"
#include "game/app/WndProc.h"
#include "game/level/Level.h"
#include "game/objects/BasicObject.h"

using namespace apptest;

namespace {

// Windows virtual-key codes, used as indexes into the key arrays; a letter's code equals its ASCII
// capital.
constexpr uint8_t kKeyR = 0x52;
constexpr uint8_t kKeyF1 = 0x70;

// True only while R is down now and was up in the previous key snapshot, so holding the key does
// not count as another press.
bool RNewlyPressed() {
    return g_Keys[kKeyR] && !g_PrevKeys[kKeyR];
}

using Log = std::vector<std::string>;

// Each frame lasts 0.25 s on the fake clock; a frame's Update sees the previous frame's time.
TEST_F(AppTest, FirstFrameSeesZeroThenThePreviousFramesTime) {
    std::vector<float> seen;
    g_OnUpdate = [&](RecordingState& state) {
        seen.push_back(g_DeltaTime);
        Advance(0.25);
        // The request does not cut the frame short: frame 3 is still timed, and Free and Unload
        // follow its Update. No "A.destroy" is logged, since the application keeps its last state
        // until it is itself destroyed.
        if (state.frame == 3) state.app->nextId = kStateQuit;
    };
    app->Run();
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.25f}));
    EXPECT_FLOAT_EQ(app->frameTime, 0.25f);
    // The rate is the inverse of the frame time: 1 / 0.25 = 4.
    EXPECT_FLOAT_EQ(app->frameRate, 4.0f);
    EXPECT_FLOAT_EQ(g_FramesPerSecond, 4.0f);
    EXPECT_EQ(g_Log, (Log{"A.SetApp", "A.Load", "A.Init", "A.Update", "A.Update", "A.Update", "A.Free",
                          "A.Unload"}));
}

// A frame measured as 0 publishes a rate of 0, never infinity.
TEST_F(AppTest, ZeroFrameTimePublishesZeroRate) {
    // Nothing advances the clock here, so both frames measure exactly 0 s and a plain 1 / time
    // would divide by zero.
    g_OnUpdate = [&](RecordingState& state) {
        if (state.frame == 2) state.app->nextId = kStateQuit;
    };
    app->Run();
    EXPECT_EQ(g_DeltaTime, 0.0f);
    EXPECT_EQ(g_FramesPerSecond, 0.0f);
    EXPECT_EQ(app->frameRate, 0.0f);
}

// A restart skips Unload and Load and keeps the object. Its frame counter also runs on through
// Init, which is why frame 4 is the second frame after the restart.
TEST_F(AppTest, RRestartsTheSameObjectWithFreeThenInit) {
    std::vector<GameState*> initialised;
    g_OnInit = [&](RecordingState& state) { initialised.push_back(&state); };
    g_OnUpdate = [&](RecordingState& state) {
        if (state.frame == 1) PostKey(true, kKeyR);
        if (state.frame == 4) state.app->nextId = kStateQuit;
    };
    app->Run();
    // Frame 2 sees R pressed; frames 3 and 4 run after the restart while R is still held.
    EXPECT_EQ(g_Log, (Log{"A.SetApp", "A.Load", "A.Init", "A.Update", "A.Update", "A.Free", "A.Init",
                          "A.Update", "A.Update", "A.Free", "A.Unload"}));
    ASSERT_EQ(initialised.size(), 2u);
    EXPECT_EQ(initialised[0], initialised[1]);
}

// R is posted in frame 1, so in frame 2 the state's own request and the loop's restart compete.
// The request wins: the log has a single A.Free followed by Unload and destroy, with no second
// A.Init. The old state is gone before the new one gets SetApp.
TEST_F(AppTest, UpdateRequestInTheSameFrameWinsOverR) {
    g_OnUpdate = [&](RecordingState& state) {
        if (state.name == "A") {
            if (state.frame == 1) PostKey(true, kKeyR);
            if (RNewlyPressed()) state.app->nextId = kStateMainMenu;
        } else {
            state.app->nextId = kStateQuit;
        }
    };
    app->Run();
    EXPECT_EQ(g_Log, (Log{"A.SetApp", "A.Load", "A.Init", "A.Update", "A.Update", "A.Free", "A.Unload",
                          "A.destroy", "B.SetApp", "B.Load", "B.Init", "B.Update", "B.Free", "B.Unload"}));
    EXPECT_EQ(app->currentId, kStateQuit);
}

TEST_F(AppTest, StateWhoseInitRequestsAnotherRunsNoFrame) {
    g_OnInit = [&](RecordingState& state) {
        // The hook runs for both states, so the name test keeps the second one from requesting a
        // change in its own Init as well.
        if (state.name == "A") state.app->nextId = kStateMainMenu;
    };
    g_OnUpdate = [&](RecordingState& state) { state.app->nextId = kStateQuit; };
    app->Run();
    EXPECT_EQ(g_Log, (Log{"A.SetApp", "A.Load", "A.Init", "A.Free", "A.Unload", "A.destroy", "B.SetApp",
                          "B.Load", "B.Init", "B.Update", "B.Free", "B.Unload"}));
}

// Marked messages go through a logging procedure that also spends a second of clock time each.
constexpr uint64_t kMarker = 0x5eed;
// The window procedure is a plain function and cannot capture the fixture, so its clock and cost
// per message come through these globals. The clock pointer must be set before a marked message
// arrives.
double g_SecondsPerMessage = 0.0;
host::FakeClock* g_TestClock = nullptr;

// Marked messages are logged, charged to the clock and consumed; the rest go on to WndProc, so
// normal window handling still works.
int64_t LoggingProcedure(const host::Message& message) {
    if (message.type == host::MessageType::Other && message.wParam == kMarker) {
        g_Log.push_back("message");
        // Seconds become clock ticks: at 1.0 s per message the counter rises by exactly one
        // frequency.
        g_TestClock->counter += static_cast<uint64_t>(g_SecondsPerMessage * g_TestClock->frequency);
        return 0;
    }
    return WndProc(message);
}

// Frame 1 takes 0.125 s and leaves three messages that cost 1 s each. They are handled between the
// two Updates, and frame 2 must see 0.125, not 3.125.
TEST_F(AppTest, MessageTurnsRunNoFrameAndAreNotTimed) {
    g_TestClock = &clock;
    g_SecondsPerMessage = 1.0;
    host::SetWindowProcedure(LoggingProcedure);
    std::vector<float> seen;
    g_OnUpdate = [&](RecordingState& state) {
        seen.push_back(g_DeltaTime);
        if (state.frame == 1) {
            Advance(0.125);
            for (int i = 0; i < 3; ++i) PostSimple(host::MessageType::Other, kMarker);
        }
        if (state.frame == 2) state.app->nextId = kStateQuit;
    };
    app->Run();
    // The procedure is not part of the fixture, so the normal one is put back; the logging one
    // writes through a pointer to this test's clock.
    host::SetWindowProcedure(WndProc);
    EXPECT_EQ(LogWith("Update").size() + LogWith("message").size(), 5u);
    EXPECT_EQ(g_Log, (Log{"A.SetApp", "A.Load", "A.Init", "A.Update", "message", "message", "message",
                          "A.Update", "A.Free", "A.Unload"}));
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.125f}));
}

// The flag is read in Update, before the loop toggles it. A press posted in frame 1 is seen in
// frame 2 and shows from frame 3 on. The release in frame 4 is needed for the press in frame 5 to
// count as new; that one shows in frame 7.
TEST_F(AppTest, F1TogglesTheOverlayOncePerPress) {
    std::vector<int> overlay;
    g_OnUpdate = [&](RecordingState& state) {
        overlay.push_back(state.app->showDebugOverlay);
        if (state.frame == 1) PostKey(true, kKeyF1);
        if (state.frame == 4) PostKey(false, kKeyF1);
        if (state.frame == 5) PostKey(true, kKeyF1);
        if (state.frame == 7) state.app->nextId = kStateQuit;
    };
    app->Run();
    // Pressed before frame 2 and held to frame 4; pressed again before frame 6.
    EXPECT_EQ(overlay, (std::vector<int>{0, 0, 1, 1, 1, 1, 0}));
}

// The Close posted in frame 1 ends the loop before a second Update, though no hook writes nextId.
// The state object outlives Run and is destroyed with the application.
TEST_F(AppTest, ClosingTheWindowGivesFreeAndUnloadAndEndsTheLoop) {
    app->sfx = 0.5f;
    g_OnUpdate = [&](RecordingState& state) {
        if (state.frame == 1) PostSimple(host::MessageType::Close);
    };
    app->Run();
    EXPECT_EQ(g_Log, (Log{"A.SetApp", "A.Load", "A.Init", "A.Update", "A.Free", "A.Unload"}));
    EXPECT_EQ(app->currentId, kStateQuit);
    app.reset();
    EXPECT_EQ(LogWith("destroy"), (Log{"A.destroy"}));
    // The destructor saved the settings.
    std::ifstream saved(settingsFolder / "Config.xml");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<sfx value=\"0.5\""), std::string::npos) << text;
}

// An id without a state is refused before anything is freed, and reported once however often
// it is asked for (a covered wipe asks every frame).
// A removal queued during a frame's Update reaches its pool before that frame ends.
TEST_F(AppTest, EveryFrameDrainsTheRemovalQueueAfterTheUpdate) {
    // The check of app->eventManager.queue at the end means something only if the global names the
    // same manager.
    ASSERT_EQ(g_EventManager, &app->eventManager);
    Level level;
    level.objectLists.Build();
    g_Level = &level;
    BasicObject* object = NewObject<BasicObject>();
    level.objectLists.Add(ObjectCategory::Objects, object);
    std::vector<size_t> pooledAtUpdate;
    g_OnUpdate = [&](RecordingState& state) {
        pooledAtUpdate.push_back(level.objectLists.Pool(ObjectCategory::Objects).size());
        // The pool size was recorded just before this call, so frame 1 gives 0 and frame 2 gives 1
        // once the removal has been carried out.
        if (state.frame == 1) object->Deactivate();
        if (state.frame == 2) state.app->nextId = kStateQuit;
    };
    app->Run();
    EXPECT_EQ(pooledAtUpdate, (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(app->eventManager.queue.empty());
    level.objectLists.DestroyAll();
}

// Frames 1 to 3 ask for 42 and frame 4 quits. Each refusal puts nextId back to 0 before the next
// Update, and the state keeps running without a Free. Output is captured around the whole run, so
// a second report, or other text, would fail the comparison.
TEST_F(AppTest, UnregisteredRequestIsRefusedAndReportedOnce) {
    std::vector<StateId> nextAtUpdate;
    g_OnUpdate = [&](RecordingState& state) {
        nextAtUpdate.push_back(state.app->nextId);
        state.app->nextId = state.frame < 4 ? 42 : kStateQuit;
    };
    testing::internal::CaptureStdout();
    app->Run();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "State 42 is not registered\n");
    EXPECT_EQ(nextAtUpdate, (std::vector<StateId>{0, 0, 0, 0}));
    EXPECT_EQ(g_Log, (Log{"A.SetApp", "A.Load", "A.Init", "A.Update", "A.Update", "A.Update", "A.Update",
                          "A.Free", "A.Unload"}));
}

}  // namespace

namespace {

// Turns glyph indexes back into characters: a glyph is stored as its character code less
// kFirstGlyphCode.
std::string TextOf(const TextObject& text) {
    std::string characters;
    for (int32_t glyph : text.glyphs) characters += static_cast<char>(glyph + kFirstGlyphCode);
    return characters;
}

TEST_F(AppTest, DebugOverlayQueuesFrameTimeAndRateOnlyWhenOn) {
    UIManager& overlay = app->renderer.ui;
    app->frameTime = 0.5f;
    app->frameRate = 2.0f;
    app->DrawDebugText();
    EXPECT_EQ(overlay.textCount, 0);

    app->showDebugOverlay = 1;
    app->DrawDebugText();
    // An assertion that stops the test, because the lines below index texts[0] and texts[1].
    ASSERT_EQ(overlay.textCount, 2);
    EXPECT_EQ(TextOf(overlay.texts[0]), "Delta Time : 0.500000");
    EXPECT_EQ(TextOf(overlay.texts[1]), "Frame Rate : 2.000000");
    EXPECT_EQ(overlay.texts[0].position, glm::vec2(0.0f, 0.55f));
    EXPECT_EQ(overlay.texts[1].position, glm::vec2(0.0f, 0.53f));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(overlay.texts[i].depth, -0.25f);
        EXPECT_FLOAT_EQ(overlay.texts[i].size, 1.0f);
        EXPECT_EQ(overlay.texts[i].alignment, kAlignLeft);
        EXPECT_EQ(overlay.texts[i].colour, glm::vec4(1.0f));
        EXPECT_NE(overlay.texts[i].font, nullptr);
    }
}

}  // namespace
