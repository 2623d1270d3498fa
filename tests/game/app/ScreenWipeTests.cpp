/*
 * Checks the screen wipe, which slides two overlay panels across the screen to reveal one state
 * and cover it again before the next. Init leaves panel A covering the screen and moving off;
 * Start brings in panel B, and once B passes the middle Update calls the given callback, which
 * requests the next state through nextId. Movement depends on the global g_DeltaTime, so a test
 * sets it before calling Update by hand.
 */
#include "AppFixture.h"

#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"

using namespace apptest;

namespace {

// Wipe callbacks are plain functions without captures, so calls are counted in globals that SetUp
// resets.
int g_CallbackCalls = 0;
int g_OtherCalls = 0;
void CountingCallback(Application*) { ++g_CallbackCalls; }
void OtherCallback(Application*) { ++g_OtherCalls; }

// glm matrices are column-major, so column 3 holds the translation.
float PanelX(const UISprite* panel) { return panel->transform[3][0]; }

class ScreenWipeTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        g_CallbackCalls = 0;
        g_OtherCalls = 0;
        wipe = NewObject<ScreenWipe>();
        wipe->Init(app.get());
    }
    void TearDown() override {
        // The wipe goes before the application, whose overlay holds its panels. Release must stand
        // a second call, because one test has already released the wipe by now.
        wipe->Release();
        DeleteObject(wipe);
        g_DeltaTime = 0.0f;
        AppTest::TearDown();
    }
    UIManager& Overlay() { return app->renderer.ui; }

    ScreenWipe* wipe = nullptr;
};

// Panels are 1.71875 wide and placed by their centre. At 0.5 panel A spans -0.359375 to 1.359375,
// past both sides of a screen of width 1. Panel B waits at minus half its width, so its right edge
// just touches 0.
TEST_F(ScreenWipeTest, InitCoversTheScreenWithPanelAAndParksPanelB) {
    ASSERT_NE(wipe->panelA, nullptr);
    ASSERT_NE(wipe->panelB, nullptr);
    EXPECT_EQ(Overlay().sprites.size(), 2u);
    EXPECT_EQ(wipe->revealing, 1);
    EXPECT_EQ(wipe->covering, 0);
    EXPECT_EQ(wipe->callback, nullptr);
    EXPECT_EQ(wipe->owner, app.get());
    EXPECT_EQ(wipe->panelA->visible, 1);
    EXPECT_EQ(wipe->panelB->visible, 0);
    EXPECT_FLOAT_EQ(PanelX(wipe->panelA), 0.5f);
    EXPECT_FLOAT_EQ(PanelX(wipe->panelB), -0.859375f);
    EXPECT_FLOAT_EQ(wipe->panelA->transform[3][1], 0.28125f);
    EXPECT_FLOAT_EQ(wipe->panelA->transform[0][0], 1.71875f);
    EXPECT_FLOAT_EQ(wipe->panelA->transform[1][1], 0.5625f);
    EXPECT_FLOAT_EQ(wipe->panelA->depth, 100.0f);
    EXPECT_FLOAT_EQ(wipe->panelB->depth, 100.0f);
}

TEST_F(ScreenWipeTest, ZeroFrameTimeMovesNoPanel) {
    // Starting during the reveal sets both panels in motion, so one Update tests both against a
    // zero step.
    wipe->Start(CountingCallback);
    g_DeltaTime = 0.0f;
    wipe->Update();
    EXPECT_FLOAT_EQ(PanelX(wipe->panelA), 0.5f);
    EXPECT_FLOAT_EQ(PanelX(wipe->panelB), -0.859375f);
    EXPECT_EQ(g_CallbackCalls, 0);
}

// 0.05 s frames move a panel 0.25: A passes 1.859375 in the 6th frame, B passes 0.5 in the 6th.
TEST_F(ScreenWipeTest, RevealHidesPanelAOnceItHasLeftTheScreen) {
    // The limit 1.859375 is 1 plus half the panel width, where A's left edge reaches the right
    // side. A stands at 1.75 after five frames and 2.0 after six.
    g_DeltaTime = 0.05f;
    for (int frame = 1; frame <= 5; ++frame) wipe->Update();
    EXPECT_EQ(wipe->revealing, 1);
    EXPECT_EQ(wipe->panelA->visible, 1);
    wipe->Update();
    EXPECT_EQ(wipe->revealing, 0);
    EXPECT_EQ(wipe->panelA->visible, 0);
    const float parked = PanelX(wipe->panelA);
    wipe->Update();
    EXPECT_FLOAT_EQ(PanelX(wipe->panelA), parked);
}

// B starts at -0.859375 and stands at 0.390625 after five frames and 0.640625 after six. The
// callback then repeats in frame seven, so it must tolerate repeated calls.
TEST_F(ScreenWipeTest, CallbackFirstRunsInTheFramePanelBPassesTheMiddleAndThenEveryFrame) {
    g_DeltaTime = 0.05f;
    wipe->Start(CountingCallback);
    EXPECT_EQ(wipe->panelB->visible, 1);
    for (int frame = 1; frame <= 5; ++frame) wipe->Update();
    EXPECT_LT(PanelX(wipe->panelB), 0.5f);
    EXPECT_EQ(g_CallbackCalls, 0);
    wipe->Update();
    EXPECT_GT(PanelX(wipe->panelB), 0.5f);
    EXPECT_EQ(g_CallbackCalls, 1);
    wipe->Update();
    EXPECT_EQ(g_CallbackCalls, 2);
    // Started during the reveal, both panels moved together.
    EXPECT_EQ(wipe->revealing, 0);
}

TEST_F(ScreenWipeTest, SecondStartWhileCoveringIsIgnored) {
    g_DeltaTime = 0.1f;
    wipe->Start(CountingCallback);
    wipe->Update();
    wipe->Start(OtherCallback);
    EXPECT_EQ(wipe->callback, &CountingCallback);
    // Steps are now 0.5, so B is past the middle, at 0.640625, in the third Update of six.
    for (int frame = 0; frame < 5; ++frame) wipe->Update();
    EXPECT_GT(g_CallbackCalls, 0);
    EXPECT_EQ(g_OtherCalls, 0);
}

// A restart builds a new wipe in Init; the old one's panels must not stay behind.
TEST_F(ScreenWipeTest, ReleaseRemovesBothPanelsFromTheOverlay) {
    // A foreign sprite shows that Release removes its own two panels and leaves the rest.
    UISprite* other = Overlay().AddSprite(-1);
    wipe->Release();
    EXPECT_EQ(wipe->panelA, nullptr);
    EXPECT_EQ(wipe->panelB, nullptr);
    ASSERT_EQ(Overlay().sprites.size(), 1u);
    EXPECT_EQ(Overlay().sprites[0], other);
    Overlay().RemoveSprite(other);
}

TEST_F(ScreenWipeTest, RequestCallbacksSetTheirIds) {
    const std::pair<WipeCallback, StateId> table[] = {
        {RequestState1, 1}, {RequestState3, 3}, {RequestState4, 4}, {RequestState5, 5},  {RequestState6, 6},
        {RequestState8, 8}, {RequestState9, 9}, {RequestState10, 10}, {RequestState11, 11},
    };
    for (const auto& [callback, id] : table) {
        // Cleared so that a callback that writes nothing cannot pass on the previous id.
        app->nextId = 0;
        callback(app.get());
        EXPECT_EQ(app->nextId, id);
    }
}

}  // namespace
