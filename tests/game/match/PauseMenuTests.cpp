// The pause menu and the game-over screen in a real match, run frame by frame: who may pause,
// navigate and resume, the options page's volumes, the confirmations, and the game-over choices.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/graphics/overlay/UISprite.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/match/LevelGameState.h"
#include "game/match/MatchTimer.h"
#include "game/menu/MenuElement.h"
#include "host/KeyCodes.h"
#include "host/Messages.h"
#include "tests/support/ScriptedMatch.h"

namespace {

constexpr uint8_t kPlaying = 1;
constexpr uint8_t kPausedByKeyboard = 0x20;
constexpr int kFrameLimit = 2000;

// Presses pad buttons for one frame, then releases them for one.
void PressPad(ScriptedMatch& match, int pad, uint16_t buttons) {
    match.Pad(pad).gamepad.buttons = buttons;
    match.Run(1);
    match.Pad(pad).gamepad.buttons = 0;
    match.Run(1);
}

bool PageShown(const PauseMenu& menu, int32_t page) {
    for (const MenuElement* element : menu.pages[page].elements) {
        if (IsMenuElementShown(element)) return true;
    }
    return false;
}

int ShownPageCount(const PauseMenu& menu) {
    int shown = 0;
    for (int32_t page = 0; page < kPausePageCount; ++page) shown += PageShown(menu, page) ? 1 : 0;
    return shown;
}

// Keyboard pause, then `downs` steps down the main page and a confirmation.
void OpenFromMainPage(ScriptedMatch& match, int downs) {
    match.Tap(host::kKeyEscape);
    for (int i = 0; i < downs; ++i) match.Tap(host::kKeyDown);
    match.Tap(host::kKeyEnter);
}

// The volume of the level's music channel.
float MusicVolume(const ScriptedMatch& match) {
    const host::SoundId music = AudioFindSound("BGM1");
    for (auto play = match.sound.plays.rbegin(); play != match.sound.plays.rend(); ++play) {
        if (play->sound == music && play->playing) return play->volume;
    }
    return -1.0f;
}

// Escape and pad 1's Start each pause for their own device: the pausing frame does not resume,
// the other devices can neither navigate nor resume, and the match stands still meanwhile.
TEST(PauseMenu, OnlyThePausingDeviceNavigatesAndResumes) {
    struct Case {
        const char* name;
        int pausePad;  // -1: Escape
        uint8_t state;
    };
    for (const Case& c : {Case{"Escape", -1, kPausedByKeyboard}, Case{"pad 1", 1, 4}}) {
        SCOPED_TRACE(c.name);
        MatchSetup setup;
        setup.slotControllers[0] = 0;
        setup.slotControllers[1] = 1;
        ScriptedMatch match(setup);
        match.Pad(0);
        match.Pad(1);
        match.Run(2);
        LevelGameState& state = match.Match();
        if (c.pausePad < 0) {
            match.Hold(host::kKeyEscape);
        } else {
            match.Pad(1).gamepad.buttons = host::kPadStart;
        }
        match.Run(1);
        ASSERT_EQ(state.pauseState, c.state);
        EXPECT_TRUE(PageShown(state.pauseMenu, kPauseMainPage));
        match.Release(host::kKeyEscape);
        match.Pad(1).gamepad.buttons = 0;
        match.Run(1);
        const float seconds = match.RoundSeconds();

        // The other devices: pad 0 steps and resumes nothing; Escape (for a pad pause) or pad 1
        // (for a keyboard pause) neither.
        PressPad(match, 0, host::kPadDpadDown);
        PressPad(match, 0, host::kPadStart);
        PressPad(match, 0, host::kPadA);
        if (c.pausePad < 0) {
            PressPad(match, 1, host::kPadDpadDown);
            PressPad(match, 1, host::kPadStart);
        } else {
            match.Tap(host::kKeyDown);
            match.Tap(host::kKeyEscape);
            match.Tap(host::kKeyEnter);
        }
        EXPECT_EQ(state.pauseState, c.state);
        EXPECT_EQ(state.pauseMenu.pages[kPauseMainPage].selection, 0);
        EXPECT_EQ(match.RoundSeconds(), seconds) << "the match stands still while paused";

        // The pausing device steps and resumes.
        if (c.pausePad < 0) {
            match.Tap(host::kKeyDown);
            match.Tap(host::kKeyEscape);
        } else {
            PressPad(match, 1, host::kPadDpadDown);
            PressPad(match, 1, host::kPadStart);
        }
        EXPECT_EQ(state.pauseMenu.pages[kPauseMainPage].selection, 1);
        EXPECT_EQ(state.pauseState, kPlaying);
        EXPECT_EQ(ShownPageCount(state.pauseMenu), 0);
        match.Run(1);
        EXPECT_LT(match.RoundSeconds(), seconds);
    }
}

// Losing the focus pauses as the keyboard does and runs the menu in the same frame; a pad's Start
// does not resume it, Escape does, and Resume does.
TEST(PauseMenu, FocusLossPausesForTheKeyboard) {
    MatchSetup setup;
    setup.slotControllers[0] = 0;
    ScriptedMatch match(setup);
    match.Pad(0);
    match.Run(2);
    LevelGameState& state = match.Match();
    host::PostMessage(host::Message{host::MessageType::Activate, 0, 0});
    match.Hold(host::kKeyDown);
    match.Run(1);
    match.Release(host::kKeyDown);
    EXPECT_EQ(match.App().hasFocus, 0);
    EXPECT_EQ(state.pauseState, kPausedByKeyboard);
    EXPECT_EQ(state.pauseMenu.pages[kPauseMainPage].selection, 1) << "the menu ran in the pausing frame";
    host::PostMessage(host::Message{host::MessageType::Activate, 1, 0});
    match.Run(1);
    PressPad(match, 0, host::kPadStart);
    EXPECT_EQ(state.pauseState, kPausedByKeyboard);
    match.Tap(host::kKeyEscape);
    EXPECT_EQ(state.pauseState, kPlaying);

    // Resume (the main page's first item) resumes as well.
    match.Tap(host::kKeyEscape);
    match.Tap(host::kKeyUp);
    match.Tap(host::kKeyEnter);
    EXPECT_EQ(state.pauseState, kPlaying);
    EXPECT_EQ(ShownPageCount(state.pauseMenu), 0);
}

// The options page: held keys move the selected volume by the frame time, the music follows at
// once, the check box mutes and restores the value set before, and Free stores the values shown
// (divided in floating point), which the next Init takes up again.
TEST(PauseMenu, OptionsVolumesMuteRestoreAndReachTheSettings) {
    ScriptedMatch match;
    match.Run(2);
    LevelGameState& state = match.Match();
    ASSERT_FLOAT_EQ(g_SfxVolume, 0.5f);
    OpenFromMainPage(match, 1);
    ASSERT_TRUE(PageShown(state.pauseMenu, kPauseOptionsPage));
    EXPECT_FALSE(PageShown(state.pauseMenu, kPauseMainPage));
    PauseMenu& menu = state.pauseMenu;

    match.Hold(host::kKeyLeft);
    match.Run(3);  // 3 x 0.05 s
    match.Release(host::kKeyLeft);
    EXPECT_NEAR(g_SfxVolume, 0.35f, 1e-5f);
    EXPECT_EQ(menu.sfxValues.current, 35);

    match.Tap(host::kKeyEnter);
    EXPECT_EQ(g_SfxVolume, 0.0f);
    EXPECT_EQ(menu.sfxValues.current, 0);
    EXPECT_FALSE(IsMenuElementShown(menu.checkMarks[kPauseSfx]));
    match.Tap(host::kKeyEnter);
    EXPECT_EQ(g_SfxVolume, 0.35f);
    EXPECT_EQ(menu.sfxValues.current, 35);
    EXPECT_TRUE(IsMenuElementShown(menu.checkMarks[kPauseSfx]));

    // BGM: the music channel takes the new volume in the same frame.
    match.Tap(host::kKeyDown);
    match.Hold('D');
    match.Run(20);  // capped at 1
    match.Release('D');
    EXPECT_EQ(g_BgmVolume, 1.0f);
    EXPECT_EQ(menu.bgmValues.current, 100);
    EXPECT_FLOAT_EQ(MusicVolume(match), 1.0f);
    match.Tap(host::kKeyEnter);
    EXPECT_EQ(MusicVolume(match), 0.0f);

    match.Tap('R');  // Free, then Init
    EXPECT_EQ(match.App().sfx, 35 / 100.0f);
    EXPECT_EQ(match.App().music, 0.0f);
    EXPECT_EQ(state.pauseState, kPlaying);
    EXPECT_EQ(menu.sfxValues.current, 35);
    EXPECT_EQ(menu.sfxValues.saved, 35);
}

// A row toggle on the options page plays the press sound, as every pause-menu confirmation does
// (the options screen's rows toggle silently).
TEST(PauseMenu, ARowTogglePlaysThePressSound) {
    ScriptedMatch match;
    match.Run(2);
    OpenFromMainPage(match, 1);
    ASSERT_TRUE(PageShown(match.Match().pauseMenu, kPauseOptionsPage));
    const host::SoundId press = AudioFindSound("buttonPressedSound");
    ASSERT_NE(press, host::kNoSound);
    const auto pressCount = [&] {
        return std::count_if(match.sound.plays.begin(), match.sound.plays.end(),
                             [&](const auto& play) { return play.sound == press; });
    };
    const auto before = pressCount();
    match.Tap(host::kKeyEnter);
    EXPECT_FALSE(IsMenuElementShown(match.Match().pauseMenu.checkMarks[kPauseSfx]));
    EXPECT_EQ(pressCount(), before + 1);
}

// A trigger pull on Back goes back (the volume step leaves the pull to the navigation); on SFX it
// toggles once per pull.
TEST(PauseMenu, PadTriggerTogglesOncePerPullAndGoesBack) {
    MatchSetup setup;
    setup.slotControllers[0] = 2;
    ScriptedMatch match(setup);
    match.Run(2);
    LevelGameState& state = match.Match();
    PressPad(match, 2, host::kPadStart);
    PressPad(match, 2, host::kPadDpadDown);
    PressPad(match, 2, host::kPadA);
    ASSERT_EQ(state.pauseMenu.page, kPauseOptionsPage);
    match.Pad(2).gamepad.rightTrigger = 255;
    match.Run(4);
    EXPECT_EQ(state.pauseMenu.sfxValues.current, 0) << "one toggle for a held pull";
    match.Pad(2).gamepad.rightTrigger = 0;
    match.Run(1);
    for (int i = 0; i < 3; ++i) PressPad(match, 2, host::kPadDpadDown);
    ASSERT_EQ(state.pauseMenu.pages[kPauseOptionsPage].selection, kPauseOptionsBack);
    match.Pad(2).gamepad.rightTrigger = 255;
    match.Run(1);
    EXPECT_EQ(state.pauseMenu.page, kPauseMainPage);
    EXPECT_TRUE(PageShown(state.pauseMenu, kPauseMainPage));
}

// Holding Right turns one picture per push and stays on the last; the page opens again on its
// first picture and counts from there.
TEST(PauseMenu, HowToPageTurnsOnePicturePerPushAndReopensAtTheFirst) {
    ScriptedMatch match;
    match.Run(2);
    PauseMenu& menu = match.Match().pauseMenu;
    OpenFromMainPage(match, 2);
    ASSERT_EQ(menu.page, kPauseHowToPage);
    EXPECT_TRUE(IsMenuElementShown(menu.howToPictures[0]));
    match.Hold(host::kKeyRight);
    match.Run(5);
    EXPECT_EQ(menu.howToPage, 1);
    match.Release(host::kKeyRight);
    match.Run(1);
    match.Hold(host::kKeyRight);
    match.Run(1);
    match.Release(host::kKeyRight);
    match.Run(1);
    match.Tap(host::kKeyRight);
    EXPECT_EQ(menu.howToPage, 2);
    EXPECT_TRUE(IsMenuElementShown(menu.howToPictures[2]));
    EXPECT_FALSE(IsMenuElementShown(menu.howToPictures[1]));

    match.Tap(host::kKeyEnter);  // Back
    match.Tap(host::kKeyEnter);  // How To again
    ASSERT_EQ(menu.page, kPauseHowToPage);
    EXPECT_EQ(menu.howToPage, 0);
    EXPECT_TRUE(IsMenuElementShown(menu.howToPictures[0]));
    EXPECT_FALSE(IsMenuElementShown(menu.howToPictures[2]));
    match.Tap(host::kKeyRight);
    EXPECT_EQ(menu.howToPage, 1);
}

// Quit: No goes back to the main page, Yes ends the program at the end of the frame.
TEST(PauseMenu, QuitNoGoesBackAndYesEndsTheProgram) {
    ScriptedMatch match;
    match.Run(2);
    PauseMenu& menu = match.Match().pauseMenu;
    OpenFromMainPage(match, 5);
    ASSERT_EQ(menu.page, kPauseQuitPage);
    match.Tap(host::kKeyDown);
    match.Tap(host::kKeyEnter);
    EXPECT_EQ(menu.page, kPauseMainPage);
    match.Tap(host::kKeyEnter);
    ASSERT_EQ(menu.page, kPauseQuitPage);
    match.Tap(host::kKeyUp);
    match.Hold(host::kKeyEnter);
    match.Run(1);
    EXPECT_EQ(match.App().currentId, kStateQuit);
}

// Restart's Yes hides the menu and wipes to the set-up screen; from then on the menu takes no
// input, so neither Escape nor a confirmation resumes or reopens anything under the wipe.
TEST(PauseMenu, RestartWipesToTheSetUpScreenAndIgnoresLaterInput) {
    ScriptedMatch match;
    match.Run(2);
    LevelGameState& state = match.Match();
    OpenFromMainPage(match, 4);
    ASSERT_EQ(state.pauseMenu.page, kPauseRestartPage);
    match.Hold(host::kKeyEnter);
    match.Run(1);
    match.Release(host::kKeyEnter);
    EXPECT_EQ(state.wipe->covering, 1);
    EXPECT_EQ(ShownPageCount(state.pauseMenu), 0);
    match.Hold(host::kKeyEscape);
    match.Hold(host::kKeyEnter);
    match.Run(1);
    match.Release(host::kKeyEscape);
    match.Release(host::kKeyEnter);
    EXPECT_NE(state.pauseState, kPlaying);
    EXPECT_EQ(ShownPageCount(state.pauseMenu), 0);
    EXPECT_GT(match.RunUntil([&] { return match.App().currentId == kStateLevelSelection; }, 40), 0);
}

// --- game over -------------------------------------------------------------------------------

void RunToGameOver(ScriptedMatch& match) {
    match.Run(5);
    match.Tap(host::kKeyHome);  // debug: the leader wins at once
    ASSERT_GT(match.RunUntil([&] { return match.Match().gameOver != 0; }, kFrameLimit), 0);
}

// After the victory the picture and the prompt show; the first fire input replaces them by the
// menu; pad 1 cannot operate it; Escape no longer pauses.
TEST(GameOverMenu, PromptThenMenuForPadZeroAndTheKeyboard) {
    MatchSetup setup;
    setup.slotControllers[1] = 1;
    ScriptedMatch match(setup);
    match.Pad(0);
    RunToGameOver(match);
    GameOverMenu& menu = match.Match().gameOverMenu;
    EXPECT_TRUE(IsMenuElementShown(menu.victory));
    EXPECT_TRUE(IsMenuElementShown(menu.prompt));
    EXPECT_FALSE(IsMenuElementShown(menu.buttons[0]));
    match.Tap(host::kKeyEscape);
    EXPECT_EQ(match.Match().pauseState, kPlaying);

    PressPad(match, 0, host::kPadA);
    EXPECT_FALSE(IsMenuElementShown(menu.victory));
    EXPECT_FALSE(IsMenuElementShown(menu.prompt));
    EXPECT_TRUE(IsMenuElementShown(menu.gradient));
    for (int i = 0; i < kGameOverItemCount; ++i) EXPECT_TRUE(IsMenuElementShown(menu.buttons[i]));
    PressPad(match, 1, host::kPadDpadDown);
    PressPad(match, 1, host::kPadA);
    EXPECT_EQ(menu.selection, 0);
    PressPad(match, 0, host::kPadDpadDown);
    match.Tap(host::kKeyDown);
    EXPECT_EQ(menu.selection, 2);
}

// Rematch restarts the same state (Free, Init) without doubling a sprite; Match Setup and Main
// Menu wipe to their screens.
TEST(GameOverMenu, ChoicesRestartOrWipeToTheirScreens) {
    struct Case {
        int32_t item;
        StateId screen;
    };
    for (const Case& c : {Case{kGameOverRematch, kStateLevelGame}, Case{kGameOverMatchSetup, kStateLevelSelection},
                          Case{kGameOverMainMenu, kStateMainMenu}}) {
        SCOPED_TRACE(c.item);
        ScriptedMatch match;
        match.Run(1);
        const size_t sprites = match.App().renderer.ui.sprites.size();
        RunToGameOver(match);
        match.Tap(host::kKeyEnter);
        ASSERT_TRUE(IsMenuElementShown(match.Match().gameOverMenu.buttons[0]));
        for (int i = 0; i < c.item; ++i) match.Tap(host::kKeyDown);
        LevelGameState* state = &match.Match();
        match.Tap(host::kKeyEnter);
        if (c.item == kGameOverRematch) {
            ASSERT_TRUE(match.IsInMatch());
            EXPECT_EQ(&match.Match(), state);
            EXPECT_EQ(state->gameOver, 0);
            EXPECT_EQ(state->preparing, 1);
            EXPECT_EQ(state->loopNumber, 1);
            EXPECT_FALSE(IsMenuElementShown(state->gameOverMenu.buttons[0]));
            EXPECT_EQ(match.App().renderer.ui.sprites.size(), sprites);
            continue;
        }
        EXPECT_EQ(state->wipe->covering, 1);
        EXPECT_EQ(IsMenuElementShown(state->gameOverMenu.buttons[0]), c.item == kGameOverMainMenu)
            << "Main Menu stays shown under its wipe";
        // Ignored under the wipe (else Up and a confirmation would choose the item above).
        match.Hold(host::kKeyUp);
        match.Hold(host::kKeyEnter);
        match.Run(1);
        match.Release(host::kKeyUp);
        match.Release(host::kKeyEnter);
        EXPECT_GT(match.RunUntil([&] { return match.App().currentId == c.screen; }, 40), 0);
    }
}

}  // namespace
