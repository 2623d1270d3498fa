// The match set-up screen's behaviour through a recording fake of its layout: joining, leaving,
// the lead's three phases, the rules and the match globals it writes. No window.

#include "tests/game/menu/MenuInputState.h"

#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"
#include "game/menu/MenuInput.h"
#include "game/screens/LevelSelectionState.h"
#include "host/KeyCodes.h"
#include "host/RecordingSoundDevice.h"

namespace {

constexpr uint8_t kNumpad5 = host::kKeyNumpad0 + 5;
constexpr uint8_t kNumpad8 = host::kKeyNumpad0 + 8;

// Keeps what the behaviour shows and hides, as the real layout's sprites would.
class RecordingLayout : public SetupLayout {
public:
    void ShowPanelElements(int32_t slot, int32_t element) override { SetPanel(slot, element, true); }
    void HidePanelElements(int32_t slot, int32_t element) override { SetPanel(slot, element, false); }
    void RotatePlayerRing(int32_t slot, int32_t pad) override { ringPad[slot - 1] = pad; }
    void ShowSlotElement(int32_t row, int32_t controller, int32_t slot) override {
        if (row < kSetupRowCount) indicators.insert({row, controller, slot});
    }
    void HideSlotElement(int32_t row, int32_t controller, int32_t slot) override {
        indicators.erase({row, controller, slot});
    }
    void SetLevelPictureShown(int32_t level, bool shown) override { levelPictures[level] = shown; }
    void SetHintShown(SetupHint hint, bool shown) override { hints[static_cast<int>(hint)] = shown; }
    bool IsArrowHighlightShown(int32_t row, int32_t side) const override { return arrows[row][side]; }
    void SetArrowHighlightShown(int32_t row, int32_t side, bool shown) override { arrows[row][side] = shown; }

    bool Panel(int32_t slot, int32_t element) const { return panels[slot - 1][element]; }
    bool Hint(SetupHint hint) const { return hints[static_cast<int>(hint)]; }
    bool Indicator(int32_t row, int32_t controller, int32_t slot) const {
        return indicators.count({row, controller, slot}) != 0;
    }

    bool panels[4][kPanelElementCount] = {};
    int32_t ringPad[4] = {-1, -1, -1, -1};
    std::set<std::tuple<int32_t, int32_t, int32_t>> indicators;  // (row, controller, slot)
    bool levelPictures[4] = {true, false, false, false};
    bool hints[2] = {};
    bool arrows[kSetupRowCount][2] = {};

private:
    void SetPanel(int32_t slot, int32_t element, bool shown) {
        if (element != kAllPanelElements) {
            panels[slot - 1][element] = shown;
        } else if (shown) {
            panels[slot - 1][kPanelPrompt] = panels[slot - 1][kPanelPlayer] = true;
        } else {
            for (bool& e : panels[slot - 1]) e = false;
        }
    }
};

class LevelSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInput();
        host::UseSoundDevice(&sound);
        AudioInit();
        for (const char* name : {"buttonSound", "buttonPressedSound", "newPlayerJoined"}) {
            AudioLoadStream(name, std::string("data/sound/SFX/UI/") + name + ".wav");
        }
        // A wipe record that only takes requests: its covering panel is a bare sprite.
        wipe.panelB = &panel;
        screen.layout = &fake;
        screen.wipe = &wipe;
        g_ScoreLimit = 10;
        g_RoundTimeSetting = 50;
        screen.ResetPlayers();
        for (int32_t slot = 1; slot <= 4; ++slot) fake.ShowPanelElements(slot, kPanelPrompt);
    }
    void TearDown() override {
        screen.wipe = nullptr;
        AudioShutdown();
        host::UseSoundDevice(nullptr);
        ResetInput();
        g_JoinedControllers.clear();
        g_NumPlayers = 2;
        for (int32_t& c : g_SlotController) c = kControllerFree;
        g_SelectedLevel = 0;
        g_LevelPath = "data/level/PrototypeLevel.xml";
        g_ScoreLimit = 10;
        g_RoundTimeSetting = 50;
    }

    static void ResetInput() { screentest::ResetMenuInput(); }

    // One frame of the screen's input, then this frame's input becomes the previous frame's.
    void Frame() {
        screen.UpdateInput();
        screentest::EndInputFrame();
    }
    // A key or pad buttons down for one frame and up in the next.
    void Tap(uint8_t key) {
        g_Keys[key] = 1;
        Frame();
        g_Keys[key] = 0;
        Frame();
    }
    void TapPad(int pad, uint16_t buttons) {
        g_PadCurrent[pad].gamepad.buttons = buttons;
        Frame();
        g_PadCurrent[pad].gamepad.buttons = 0;
        Frame();
    }
    int PlayCount(const char* name) const {
        const host::SoundId id = AudioFindSound(name);
        int count = 0;
        for (const host::RecordingSoundDevice::PlayRecord& play : sound.plays) count += play.sound == id ? 1 : 0;
        return count;
    }
    // Keyboard A leads in the rules phase, keyboard B has joined too.
    void TwoPlayersInRulesPhase() {
        Tap('U');
        Tap(kNumpad8);
        Tap('U');
        ASSERT_EQ(screen.phase, 2);
    }

    host::RecordingSoundDevice sound;
    RecordingLayout fake;
    UISprite panel;
    ScreenWipe wipe;
    LevelSelectionState screen;
};

TEST_F(LevelSelectionTest, PadThatJoinsWithALeadsInTheLevelPhase) {
    TapPad(2, host::kPadA);
    EXPECT_EQ(g_NumPlayers, 1u);
    EXPECT_EQ(g_SlotController[0], 2);
    EXPECT_EQ(screen.lead, 2);
    EXPECT_EQ(screen.phase, 1);
    EXPECT_EQ(screen.focus, kSetupRowLevel);
    EXPECT_TRUE(fake.Indicator(kSetupRowLevel, 2, 1));
    EXPECT_TRUE(fake.Hint(SetupHint::LevelConfirm));
    // Slot 1 shows the picture and pad 2's ring, no prompt and no back hint (it leads).
    EXPECT_FALSE(fake.Panel(1, kPanelPrompt));
    EXPECT_TRUE(fake.Panel(1, kPanelPlayer));
    EXPECT_TRUE(fake.Panel(1, kPanelRing));
    EXPECT_FALSE(fake.Panel(1, kPanelBackHint));
    EXPECT_EQ(fake.ringPad[0], 2);
    EXPECT_EQ(PlayCount("newPlayerJoined"), 1);
}

// Every controller joins once; a second join press and a fifth player are ignored.
TEST_F(LevelSelectionTest, JoiningTakesFreeSlotsInOrderUpToFour) {
    Tap('U');
    Tap('U');  // the lead's confirmation now, not a second join
    TapPad(1, host::kPadStart);
    g_PadCurrent[3].gamepad.rightTrigger = 31;
    Frame();
    g_PadCurrent[3].gamepad.rightTrigger = 0;
    Tap(kNumpad8);
    TapPad(0, host::kPadA);
    EXPECT_EQ(g_NumPlayers, 4u);
    EXPECT_EQ(std::vector<int32_t>(g_SlotController, g_SlotController + 4), (std::vector<int32_t>{4, 1, 3, 5}));
    EXPECT_EQ(screen.layoutBSlot, 4);
    EXPECT_TRUE(fake.Panel(2, kPanelBackHint));
    EXPECT_TRUE(fake.Panel(4, kPanelKeyboard));
    EXPECT_TRUE(fake.Panel(4, kPanelDigit2));
    EXPECT_FALSE(fake.Panel(4, kPanelRing));
    EXPECT_EQ(PlayCount("newPlayerJoined"), 4);

    // A player who is not the lead leaves with B; another controller takes the slot.
    TapPad(1, host::kPadB);
    EXPECT_EQ(g_SlotController[1], kControllerFree);
    EXPECT_TRUE(fake.Panel(2, kPanelPrompt));
    EXPECT_FALSE(fake.Panel(2, kPanelPlayer));
    TapPad(0, host::kPadA);
    EXPECT_EQ(g_SlotController[1], 0);
    EXPECT_EQ(fake.ringPad[1], 0);
}

// The debug join (Home) joins pad 0 without marking it, so it repeats.
TEST_F(LevelSelectionTest, HomeJoinsPadZeroRepeatedly) {
    Tap(host::kKeyHome);
    Tap(host::kKeyHome);
    EXPECT_EQ(g_NumPlayers, 2u);
    EXPECT_EQ(g_SlotController[0], 0);
    EXPECT_EQ(g_SlotController[1], 0);
    EXPECT_EQ(screen.padJoined[0], 0);
    EXPECT_EQ(fake.ringPad[0], -1);
}

TEST_F(LevelSelectionTest, StartWithOnePlayerWorksOnlyOnTheTutorial) {
    TapPad(0, host::kPadA);
    TapPad(1, host::kPadA);
    TapPad(0, host::kPadDpadRight);
    EXPECT_EQ(g_SelectedLevel, 1);
    TapPad(0, host::kPadA);
    ASSERT_EQ(screen.phase, 2);
    EXPECT_STREQ(g_LevelPath, "data/level/PrototypeLevel.xml");

    TapPad(1, host::kPadB);
    EXPECT_EQ(g_NumPlayers, 1u);
    TapPad(0, host::kPadA);
    EXPECT_FALSE(wipe.covering);
    EXPECT_TRUE(g_JoinedControllers.empty());

    TapPad(0, host::kPadB);
    TapPad(0, host::kPadDpadLeft);
    TapPad(0, host::kPadA);
    EXPECT_STREQ(g_LevelPath, "data/level/Tutorial.xml");
    TapPad(0, host::kPadA);
    EXPECT_TRUE(wipe.covering);
    EXPECT_EQ(wipe.callback, RequestState9);
}

TEST_F(LevelSelectionTest, RuleStepsStopAtTheirBounds) {
    const struct {
        int32_t row;
        uint32_t start;
        uint8_t key;
        uint32_t expected;
        int sounds;  // "buttonSound" plays for a step up, also at the bound
    } cases[] = {
        {kSetupRowRoundTime, 99, 'A', 90, 0},  {kSetupRowRoundTime, 60, 'A', 50, 0},
        {kSetupRowRoundTime, 30, 'A', 30, 0},  {kSetupRowRoundTime, 90, 'D', 99, 1},
        {kSetupRowRoundTime, 99, 'D', 99, 1},  {kSetupRowScoreLimit, 30, 'D', 30, 1},
        {kSetupRowScoreLimit, 3, 'A', 3, 0},   {kSetupRowScoreLimit, 10, 'D', 11, 1},
    };
    TwoPlayersInRulesPhase();
    for (const auto& c : cases) {
        Tap(c.row == kSetupRowScoreLimit ? 'W' : 'S');
        ASSERT_EQ(screen.focus, c.row);
        uint32_t& rule = c.row == kSetupRowScoreLimit ? g_ScoreLimit : g_RoundTimeSetting;
        rule = c.start;
        const int before = PlayCount("buttonSound");
        Tap(c.key);
        EXPECT_EQ(rule, c.expected) << c.start << " " << c.key;
        EXPECT_EQ(PlayCount("buttonSound") - before, c.sounds) << c.start << " " << c.key;
    }
}

// Holding a direction moves once per push, in the level phase and on the rules.
TEST_F(LevelSelectionTest, HeldDirectionStepsOnce) {
    Tap('U');
    g_Keys['D'] = 1;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(g_SelectedLevel, 1);
    EXPECT_TRUE(fake.arrows[kSetupRowLevel][kArrowRight]);
    EXPECT_TRUE(fake.levelPictures[1]);
    EXPECT_FALSE(fake.levelPictures[0]);
    g_Keys['D'] = 0;
    Frame();
    EXPECT_FALSE(fake.arrows[kSetupRowLevel][kArrowRight]);
    Tap('D');
    Tap('D');
    Tap('D');
    EXPECT_EQ(g_SelectedLevel, 3);
    EXPECT_EQ(PlayCount("buttonSound"), 3);

    Tap('U');
    g_Keys['D'] = 1;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(g_ScoreLimit, 11u);
}

// rules -> level -> join -> the lead removed, and the next player leads in the level phase.
TEST_F(LevelSelectionTest, LeadsBackChainEndsWithTheNextPlayerLeading) {
    TwoPlayersInRulesPhase();
    EXPECT_TRUE(fake.Hint(SetupHint::RulesConfirm));
    EXPECT_TRUE(fake.Indicator(kSetupRowScoreLimit, 4, 1));

    Tap('J');
    EXPECT_EQ(screen.phase, 1);
    EXPECT_TRUE(fake.Hint(SetupHint::LevelConfirm));
    EXPECT_FALSE(fake.Hint(SetupHint::RulesConfirm));
    EXPECT_TRUE(fake.Indicator(kSetupRowLevel, 4, 1));
    EXPECT_FALSE(fake.Indicator(kSetupRowScoreLimit, 4, 1));

    Tap('J');
    EXPECT_EQ(screen.phase, 0);
    EXPECT_EQ(screen.focus, kSetupNoRow);
    EXPECT_FALSE(fake.Hint(SetupHint::LevelConfirm));
    EXPECT_TRUE(fake.Panel(1, kPanelLevelSelectHint));
    EXPECT_TRUE(fake.indicators.empty());

    Tap('J');
    EXPECT_EQ(g_NumPlayers, 1u);
    EXPECT_EQ(screen.lead, 5);
    EXPECT_EQ(screen.phase, 1);
    EXPECT_TRUE(fake.Panel(1, kPanelPrompt));
    EXPECT_FALSE(fake.Panel(2, kPanelBackHint));
    EXPECT_TRUE(fake.Indicator(kSetupRowLevel, 5, 2));
    EXPECT_TRUE(fake.Hint(SetupHint::LevelConfirm));
}

// With nobody joined, any device's back input returns to the main menu; a left-trigger pull
// counts once.
TEST_F(LevelSelectionTest, BackWithNobodyJoinedReturnsToTheMainMenu) {
    const struct {
        const char* what;
        uint8_t key;
        int pad;
        uint16_t buttons;
        uint8_t leftTrigger;
    } backs[] = {
        {"J", 'J', 0, 0, 0},
        {"Numpad 5", kNumpad5, 0, 0, 0},
        {"B on pad 2", 0, 2, host::kPadB, 0},
        {"left trigger on pad 3", 0, 3, 0, 31},
    };
    for (const auto& back : backs) {
        wipe.covering = 0;
        wipe.callback = nullptr;
        ResetInput();
        screen.ResetPlayers();
        if (back.key != 0) g_Keys[back.key] = 1;
        g_PadCurrent[back.pad].gamepad.buttons = back.buttons;
        g_PadCurrent[back.pad].gamepad.leftTrigger = back.leftTrigger;
        Frame();
        EXPECT_TRUE(wipe.covering) << back.what;
        EXPECT_EQ(wipe.callback, RequestState3) << back.what;
    }
    // The last player leaving does not also leave the screen in the same press.
    wipe.covering = 0;
    ResetInput();
    screen.ResetPlayers();
    Tap('U');
    Tap('J');
    Tap('J');
    EXPECT_EQ(g_NumPlayers, 0u);
    EXPECT_FALSE(wipe.covering);
}

TEST_F(LevelSelectionTest, StartWritesTheSlotControllersInSlotOrder) {
    TapPad(0, host::kPadA);   // slot 1, lead
    Tap('U');                 // slot 2, layout A
    TapPad(3, host::kPadA);   // slot 3
    Tap('J');                 // layout A leaves: slots 1 and 3 are taken
    EXPECT_EQ(screen.layoutAJoined, 0);
    TapPad(0, host::kPadA);
    ASSERT_EQ(screen.phase, 2);
    TapPad(0, host::kPadStart);
    EXPECT_EQ(wipe.callback, RequestState9);
    EXPECT_EQ(g_JoinedControllers, (std::vector<int32_t>{0, 6, 3, 6}));
    EXPECT_EQ(PlayCount("buttonPressedSound"), 2);

    // Frozen while the cover runs: neither a second start nor a join changes anything.
    TapPad(0, host::kPadStart);
    TapPad(1, host::kPadA);
    EXPECT_EQ(g_JoinedControllers.size(), 4u);
    EXPECT_EQ(g_NumPlayers, 2u);
    EXPECT_EQ(PlayCount("buttonPressedSound"), 2);
}

// A right-trigger pull joins a pad and confirms once; holding it does not confirm again.
TEST_F(LevelSelectionTest, TriggerPullConfirmsOncePerPull) {
    g_PadCurrent[1].gamepad.rightTrigger = 200;
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(screen.lead, 1);
    EXPECT_EQ(screen.phase, 1);
    g_PadCurrent[1].gamepad.rightTrigger = 30;
    Frame();
    g_PadCurrent[1].gamepad.rightTrigger = 31;
    Frame();
    EXPECT_EQ(screen.phase, 2);
}

}  // namespace
