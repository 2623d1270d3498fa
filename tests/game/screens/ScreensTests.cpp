// The front-end screens driven by hand on a real application: their transitions, sounds,
// layouts and restarts.

#include "ScreenFixture.h"

#include "engine/graphics/overlay/UISprite.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateId.h"
#include "game/screens/ConfirmQuitState.h"
#include "game/screens/CreditsState.h"
#include "game/screens/HowToPlayState.h"
#include "game/screens/LevelSelectionState.h"
#include "game/screens/LoadingGameState.h"
#include "game/screens/MainMenuGameState.h"
#include "game/screens/OptionsState.h"
#include "game/screens/SplashScreen.h"
#include "host/KeyCodes.h"
#include "host/Messages.h"

using namespace screentest;

namespace {

struct ScreenCase {
    const char* name;
    StateFactory factory;
    size_t sprites;  // sprites after Init, the wipe's two panels included
};

// The menus play the interface sounds by name; the first splash registers them in a run.
void LoadMenuSounds() {
    // PlayCount returns 0 for a name that was never loaded, so a test that counts sounds has to
    // call this first, or its counts stay at 0 whatever the screen plays.
    AudioLoadStream("buttonSound", "data/sound/SFX/UI/sfx_mouseOver.wav");
    AudioLoadStream("buttonPressedSound", "data/sound/SFX/UI/sfx_mouseDown.wav");
}

// The matrix is stored by columns: column 3 holds the position, and its element 1 is y.
float CentreY(const UISprite* sprite) { return sprite->transform[3][1]; }

// --- every screen -----------------------------------------------------------------------------

// A restart (R: Free, then Init) builds the screen again without doubling a sprite or loading a
// texture again; Free leaves nothing behind and Unload clears the textures.
TEST_F(ScreenTest, RestartRebuildsEachScreenWithoutDoubledSpritesOrTextures) {
    // The loading screen's single sprite is its picture, since it has no wipe and so no panels to
    // count.
    const ScreenCase cases[] = {
        {"Harlowen splash", CreateHarlowenSplashState, 3},
        {"Quistral splash", CreateQuistralSplashState, 3},
        {"controller notice", CreateControllerRequiredSplashState, 3},
        {"main menu", CreateMainMenuGameState, 14},
        {"quit confirmation", CreateConfirmQuitState, 9},
        {"how to play", CreateHowToPlayState, 12},
        {"credits", CreateCreditsState, 6},
        {"loading", CreateLoadingGameState, 1},
        {"match set-up", CreateLevelSelectionState, 138},
        {"options", CreateOptionsState, 23},
    };
    g_DeltaTime = 0.05f;
    for (const ScreenCase& c : cases) {
        Enter(c.factory);
        EXPECT_EQ(SpriteCount(), c.sprites) << c.name;
        const size_t textures = Overlay().textures.size();
        // A few frames put the screen in the middle of its reveal, so the restart is tried on a
        // running screen and not on a fresh one.
        Frames(3);
        Restart();
        EXPECT_EQ(SpriteCount(), c.sprites) << c.name;
        EXPECT_EQ(Overlay().textures.size(), textures) << c.name;
        // These are the steps of Leave written out, so that the sprites can be counted after Free
        // and the textures after Unload.
        state->Free();
        EXPECT_EQ(SpriteCount(), 0u) << c.name;
        state->Unload();
        EXPECT_TRUE(Overlay().textures.empty()) << c.name;
        DeleteObject(state);
        // TearDown calls Leave when state is not null, which would free the deleted screen a
        // second time.
        state = nullptr;
    }
}

TEST_F(ScreenTest, EveryScreenPictureLoads) {
    const StateFactory factories[] = {CreateHarlowenSplashState, CreateQuistralSplashState,
                                      CreateControllerRequiredSplashState, CreateMainMenuGameState,
                                      CreateConfirmQuitState, CreateHowToPlayState, CreateCreditsState,
                                      CreateLoadingGameState, CreateLevelSelectionState,
                                      CreateOptionsState};
    for (StateFactory factory : factories) {
        Enter(factory);
        // The loaded flag is checked on each texture in the overlay's list, and the file name in
        // the message tells which picture failed.
        for (const Texture* texture : Overlay().textures) EXPECT_EQ(texture->loaded, 1) << texture->file;
        Leave();
    }
}

// --- splash screens ---------------------------------------------------------------------------

// 0.1 s frames: the time is up in the 20th frame, the cover passes the middle 3 frames later.
TEST_F(ScreenTest, SplashScreensTimeOutToTheirNextScreen) {
    const struct {
        const char* name;
        StateFactory factory;
        StateId next;
    } cases[] = {
        {"Harlowen splash", CreateHarlowenSplashState, kStateQuistralSplash},
        {"Quistral splash", CreateQuistralSplashState, kStateControllerRequiredSplash},
        {"controller notice", CreateControllerRequiredSplashState, kStateMainMenu},
    };
    g_DeltaTime = 0.1f;
    for (const auto& c : cases) {
        // FramesUntilRequest(0) waits for nextId to differ from 0. A request left from the row
        // before would end the wait in the first frame.
        app->nextId = 0;
        Enter(c.factory);
        // Twenty frames of 0.1 s make the 2 s the splash stays up, and the cover takes three more
        // before it asks for the next screen.
        EXPECT_EQ(FramesUntilRequest(0), 23) << c.name;
        EXPECT_EQ(app->nextId, c.next) << c.name;
        Leave();
    }
}

// The screen is 1 wide and 0.5625 high, a 16:9 shape, so a picture that fills it has its centre at
// 0.5 and 0.28125, half of each.
TEST_F(ScreenTest, SplashPictureFillsTheScreen) {
    Enter(CreateQuistralSplashState);
    const UISprite* picture = Overlay().sprites[0];
    EXPECT_EQ(picture->transform[3][0], 0.5f);
    EXPECT_EQ(picture->transform[3][1], 0.28125f);
    EXPECT_EQ(picture->transform[0][0], 1.0f);
    EXPECT_EQ(picture->transform[1][1], 0.5625f);
    EXPECT_EQ(picture->depth, -0.25f);
}

TEST_F(ScreenTest, SkipInputsGoToTheMainMenu) {
    const struct {
        const char* what;
        uint8_t key;
        uint8_t mouse;
        uint16_t padButtons;
        int pad;
    } skips[] = {
        {"Escape", host::kKeyEscape, 0, 0, 0},
        {"Enter", host::kKeyEnter, 0, 0, 0},
        {"Space", host::kKeySpace, 0, 0, 0},
        {"left mouse button", 0, host::kMouseFlagLeft, 0, 0},
        {"right mouse button", 0, host::kMouseFlagRight, 0, 0},
        {"A on pad 3", 0, 0, host::kPadA, 3},
        {"Start on pad 1", 0, 0, host::kPadStart, 1},
    };
    g_DeltaTime = 0.1f;
    for (const auto& skip : skips) {
        app->nextId = 0;
        ResetInput();
        // ResetInput also sets the frame time to 0, and without a new value neither the splash nor
        // its wipe would advance.
        g_DeltaTime = 0.1f;
        Enter(CreateHarlowenSplashState);
        // The input comes after 0.5 s, well before the time is up. The request must then arrive
        // within 10 frames, by frame 15, while an unskipped splash takes 23.
        Frames(5);
        if (skip.key != 0) g_Keys[skip.key] = 1;
        g_MouseButtons = skip.mouse;
        g_PadCurrent[skip.pad].gamepad.buttons = skip.padButtons;
        EXPECT_GT(FramesUntilRequest(0, 10), 0) << skip.what;
        // The destination tells a skip from a timeout, as this splash running out would lead to
        // the Quistral splash.
        EXPECT_EQ(app->nextId, kStateMainMenu) << skip.what;
        Leave();
    }
}

TEST_F(ScreenTest, InputsThatAreNotSkipsLeaveTheSplashRunning) {
    Enter(CreateHarlowenSplashState);
    g_DeltaTime = 0.1f;
    g_Keys['W'] = 1;
    g_Keys[host::kKeyDown] = 1;
    g_PadCurrent[0].gamepad.buttons = host::kPadB | host::kPadX;
    g_MouseButtons = host::kMouseFlagMiddle;
    // One second in all, half the splash's time, so the timeout cannot be what makes a request
    // here.
    Frames(10);
    EXPECT_EQ(app->nextId, 0);
    // A held Escape is not a new press.
    ResetInput();
    g_DeltaTime = 0.1f;
    // A key set in both the current and the previous frame is held, not pressed.
    g_PrevKeys[host::kKeyEscape] = 1;
    g_Keys[host::kKeyEscape] = 1;
    state->Update();
    EXPECT_EQ(app->nextId, 0);
}

// Once the time is up the cover has its destination; a skip then changes nothing.
TEST_F(ScreenTest, SkipAfterTheTimeIsUpKeepsTheNextScreen) {
    Enter(CreateHarlowenSplashState);
    g_DeltaTime = 0.1f;
    // In the 20th frame the cover starts toward the Quistral splash, but nextId is still 0, so
    // Enter arrives while the wipe is under way.
    Frames(20);
    g_Keys[host::kKeyEnter] = 1;
    EXPECT_GT(FramesUntilRequest(0), 0);
    EXPECT_EQ(app->nextId, kStateQuistralSplash);
}

TEST_F(ScreenTest, FirstSplashRegistersTheInterfaceSoundsAndStartsTheMusic) {
    // The application has already been built with the test settings, yet the volumes are still 1.
    // It is the first splash that brings them to 0.25 and 0.75.
    EXPECT_EQ(g_SfxVolume, 1.0f);
    EXPECT_EQ(g_BgmVolume, 1.0f);
    Enter(CreateHarlowenSplashState);
    const char* names[] = {"BGM", "buttonSound", "buttonPressedSound", "newPlayerJoined", "sfx_3,2,1countdown",
                           "sfx_countdown", "sfx_go", "sfx_timeout", "sfx_victory"};
    for (const char* name : names) EXPECT_NE(AudioFindSound(name), host::kNoSound) << name;
    EXPECT_EQ(sound.sounds.size(), 9u);
    EXPECT_EQ(sound.sounds[0].path, "data/sound/BGM/bgmMenu.mp3");
    EXPECT_FLOAT_EQ(g_SfxVolume, 0.25f);
    EXPECT_FLOAT_EQ(g_BgmVolume, 0.75f);
    // Nine sounds are registered but only the music is started, looped and at the music volume.
    ASSERT_EQ(sound.plays.size(), 1u);
    EXPECT_EQ(sound.plays[0].sound, AudioFindSound("BGM"));
    EXPECT_TRUE(sound.plays[0].loop);
    EXPECT_FLOAT_EQ(sound.plays[0].volume, 0.75f);
    // A restart neither registers nor starts anything again.
    Restart();
    // The counts must stay at 9 and 1 after Free and Init, otherwise restarting would play the
    // music twice over.
    EXPECT_EQ(sound.sounds.size(), 9u);
    EXPECT_EQ(sound.plays.size(), 1u);
}

// These two screens are entered without the first splash before them, so any sound or volume
// change found here would be their own doing. The volume stays at 1, not the 0.25 of the settings.
TEST_F(ScreenTest, LaterSplashesLeaveSoundsAndVolumesAlone) {
    Enter(CreateQuistralSplashState);
    Leave();
    Enter(CreateControllerRequiredSplashState);
    EXPECT_TRUE(sound.sounds.empty());
    EXPECT_TRUE(sound.plays.empty());
    EXPECT_EQ(g_SfxVolume, 1.0f);
}

// --- main menu --------------------------------------------------------------------------------

TEST_F(ScreenTest, MainMenuLayout) {
    Enter(CreateMainMenuGameState);
    MainMenuGameState& menu = *static_cast<MainMenuGameState*>(state);
    EXPECT_EQ(menu.selection, 0);
    EXPECT_EQ(menu.backgrounds[1], nullptr);
    // The centres step down in single precision from the first.
    const float centres[] = {0.16875f, 0.135f, 0.10125f, 0.0675f, 0.03375f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(CentreY(menu.buttons[i]), centres[i], 1e-6f) << i;
        EXPECT_EQ(CentreY(menu.highlights[i]), CentreY(menu.buttons[i]));
        // All five highlights share one texture, so the pointers are equal.
        EXPECT_EQ(menu.highlightTextures[i], menu.highlightTextures[0]);
    }
    // Each button comes before its highlight.
    EXPECT_EQ(Overlay().sprites[2], menu.buttons[0]);
    EXPECT_EQ(Overlay().sprites[3], menu.highlights[0]);
}

TEST_F(ScreenTest, MainMenuDownStopsAtQuitWithOneSoundPerStep) {
    LoadMenuSounds();
    Enter(CreateMainMenuGameState);
    MainMenuGameState& menu = *static_cast<MainMenuGameState*>(state);
    g_DeltaTime = 0.02f;
    // Five taps on five items give four steps, from 0 to 4. The last tap finds no further item, so
    // it moves nothing and plays nothing.
    for (int i = 0; i < 5; ++i) Tap(host::kKeyDown);
    EXPECT_EQ(menu.selection, 4);
    EXPECT_EQ(PlayCount("buttonSound"), 4);
    EXPECT_EQ(PlayCount("buttonPressedSound"), 0);
    EXPECT_EQ(app->nextId, 0);
    // The highlights follow: Quit's is open, the others closed.
    Frames(10);
    // The open height is 0.05 x 0.625 = 0.03125, and a closed highlight is put on exactly 0, which
    // is why the others can be compared without a tolerance.
    EXPECT_FLOAT_EQ(menu.highlights[4]->transform[1][1], 0.03125f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(menu.highlights[i]->transform[1][1], 0.0f) << i;
}

TEST_F(ScreenTest, MainMenuItemsLeadToTheirScreens) {
    LoadMenuSounds();
    // The order follows the menu from top to bottom, so the index of a target is also the number
    // of Down taps that reach its item.
    const StateId targets[] = {kStateLevelSelection, kStateOptions, kStateHowToPlay, kStateCredits,
                               kStateConfirmQuit};
    g_DeltaTime = 0.05f;
    for (int item = 0; item < 5; ++item) {
        app->nextId = 0;
        ResetInput();
        g_DeltaTime = 0.05f;
        Enter(CreateMainMenuGameState);
        for (int step = 0; step < item; ++step) Tap(host::kKeyDown);
        // Enter stays down until the next round's ResetInput. Only its first frame counts as a
        // press, so the wait below confirms once.
        g_Keys[host::kKeyEnter] = 1;
        EXPECT_GT(FramesUntilRequest(0), 0) << item;
        EXPECT_EQ(app->nextId, targets[item]) << item;
        Leave();
    }
}

// A confirmation during the reveal starts the cover at once; later confirmations play the sound
// but keep the first destination.
TEST_F(ScreenTest, MainMenuConfirmDuringTheRevealCoversAtOnce) {
    LoadMenuSounds();
    Enter(CreateMainMenuGameState);
    MainMenuGameState& menu = *static_cast<MainMenuGameState*>(state);
    g_DeltaTime = 0.05f;
    g_PadCurrent[0].gamepad.buttons = host::kPadA;
    Frame();
    EXPECT_EQ(menu.wipe->revealing, 1);
    // The cover starts in the same frame as the press, although the reveal is still running, so
    // both flags are set together.
    EXPECT_EQ(menu.wipe->covering, 1);
    g_PadCurrent[0].gamepad.buttons = 0;
    // The selection moves to Options before the second confirmation. The request must still be for
    // the match set-up, the item confirmed first.
    Tap(host::kKeyDown);
    g_Keys['U'] = 1;
    Frame();
    EXPECT_EQ(PlayCount("buttonPressedSound"), 2);
    EXPECT_GT(FramesUntilRequest(0), 0);
    EXPECT_EQ(app->nextId, kStateLevelSelection);
}

TEST_F(ScreenTest, MenusConfirmOnlyWithPadZeroAndTheKeyboard) {
    LoadMenuSounds();
    Enter(CreateMainMenuGameState);
    g_DeltaTime = 0.05f;
    // Pads 1 and 2 and the mouse all hold something that would count elsewhere, but the menu reads
    // only pad 0 and the keyboard, so 20 frames pass without a request or a sound.
    g_PadCurrent[1].gamepad.buttons = host::kPadA;
    g_PadCurrent[2].gamepad.rightTrigger = 255;
    g_MouseButtons = host::kMouseFlagLeft;
    Frames(20);
    EXPECT_EQ(app->nextId, 0);
    EXPECT_EQ(PlayCount("buttonPressedSound"), 0);
    // Pad 0's trigger, held: one confirmation.
    g_PadCurrent[0].gamepad.rightTrigger = 31;
    Frames(20);
    EXPECT_EQ(PlayCount("buttonPressedSound"), 1);
    EXPECT_EQ(app->nextId, kStateLevelSelection);
}

// --- quit confirmation ------------------------------------------------------------------------

TEST_F(ScreenTest, QuitConfirmationOpensOnNoAndNoGoesBackToTheMenu) {
    LoadMenuSounds();
    Enter(CreateConfirmQuitState);
    ConfirmQuitState& quit = *static_cast<ConfirmQuitState*>(state);
    // The screen opens on No, the lower item, so a player who confirms without looking does not
    // quit.
    EXPECT_EQ(quit.selection, kConfirmQuitNo);
    EXPECT_NE(quit.backgrounds[1], nullptr);
    EXPECT_FLOAT_EQ(CentreY(quit.buttons[kConfirmQuitYes]), 0.241875f);
    EXPECT_FLOAT_EQ(CentreY(quit.buttons[kConfirmQuitNo]), 0.196875f);
    g_DeltaTime = 0.05f;
    Tap(host::kKeyDown);  // already the last item
    EXPECT_EQ(PlayCount("buttonSound"), 0);
    g_Keys[host::kKeyEnter] = 1;
    // More than one frame shows that No leaves by way of the cover, unlike Yes, which makes its
    // request in the frame of the press.
    EXPECT_GT(FramesUntilRequest(0), 1);  // through the wipe
    EXPECT_EQ(app->nextId, kStateMainMenu);
}

TEST_F(ScreenTest, QuitConfirmationYesEndsTheProgramInTheSameFrame) {
    LoadMenuSounds();
    Enter(CreateConfirmQuitState);
    ConfirmQuitState& quit = *static_cast<ConfirmQuitState*>(state);
    g_DeltaTime = 0.05f;
    Tap(host::kKeyUp);
    EXPECT_EQ(quit.selection, kConfirmQuitYes);
    EXPECT_EQ(PlayCount("buttonSound"), 1);
    g_Keys[host::kKeyNumpad0 + 8] = 1;
    // A single frame is enough for Yes: nextId is already the quit state and the wipe has not
    // begun to cover.
    Frame();
    EXPECT_EQ(app->nextId, kStateQuit);
    EXPECT_EQ(quit.wipe->covering, 0);
    EXPECT_EQ(PlayCount("buttonPressedSound"), 1);
}

// --- credits, how to play, loading ------------------------------------------------------------

TEST_F(ScreenTest, CreditsBackGoesToTheMenuWithoutAStepSound) {
    LoadMenuSounds();
    Enter(CreateCreditsState);
    CreditsState& credits = *static_cast<CreditsState*>(state);
    EXPECT_FLOAT_EQ(credits.buttons[0]->transform[3][0], 0.85f);
    EXPECT_FLOAT_EQ(CentreY(credits.buttons[0]), 0.05625f);
    g_DeltaTime = 0.05f;
    // There is only one item, so up and down have nowhere to go and the step sound must stay
    // silent.
    Tap(host::kKeyUp);
    Tap(host::kKeyDown);
    Frames(5);
    // Back is the selected item from the start, so its highlight opens to the full 0.03125 without
    // any input.
    EXPECT_FLOAT_EQ(credits.highlights[0]->transform[1][1], 0.03125f);
    EXPECT_EQ(PlayCount("buttonSound"), 0);
    g_PadCurrent[0].gamepad.buttons = host::kPadStart;
    EXPECT_GT(FramesUntilRequest(0), 0);
    EXPECT_EQ(app->nextId, kStateMainMenu);
    EXPECT_EQ(PlayCount("buttonPressedSound"), 1);
}

class HowToPlayTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base must run first because it creates the application that Enter needs. It also
        // resets the frame time to 0, so the value for these tests is set last.
        ScreenTest::SetUp();
        LoadMenuSounds();
        Enter(CreateHowToPlayState);
        screen = static_cast<HowToPlayState*>(state);
        g_DeltaTime = 0.05f;
    }
    // Which pages are shown, as "100" for page 1 only.
    std::string Shown() const {
        std::string shown;
        for (const UISprite* page : screen->pages) shown += page->visible ? '1' : '0';
        return shown;
    }
    // The same object as state, seen as its own type. The base owns and deletes it, so this
    // pointer is not valid after Leave.
    HowToPlayState* screen = nullptr;
};

TEST_F(HowToPlayTest, OpensOnPageOneNumberedOne) {
    EXPECT_EQ(Shown(), "100");
    // Both arrows are lit as built, and the first Update puts them out when nothing is held.
    EXPECT_EQ(screen->leftArrowHighlight->visible, 1);
    EXPECT_EQ(screen->rightArrowHighlight->visible, 1);
    // Init adds no text. The page number is written by Update, so the count becomes 1 only after
    // the first frame.
    ASSERT_EQ(Overlay().textCount, 0);
    Frame();
    // Nothing held: both arrow highlights go out.
    EXPECT_EQ(screen->leftArrowHighlight->visible, 0);
    EXPECT_EQ(screen->rightArrowHighlight->visible, 0);
    ASSERT_EQ(Overlay().textCount, 1);
    const TextObject& text = Overlay().texts[0];
    EXPECT_EQ(text.glyphs.size(), 4u);  // "Pg 1"
    // Glyphs are stored as the character code less kFirstGlyphCode, and the page digit is the
    // fourth of them.
    EXPECT_EQ(text.glyphs[3], '1' - kFirstGlyphCode);
    EXPECT_FLOAT_EQ(text.position.x, 0.888f);
    EXPECT_FLOAT_EQ(text.position.y, 0.048375f);
    EXPECT_FLOAT_EQ(text.size, 1.5f);
    EXPECT_EQ(text.font, Overlay().fonts.find("KitchenFont")->second);
}

TEST_F(HowToPlayTest, EachPushTurnsOnePageAndThePagesStopAtTheEnds) {
    Frame();
    g_Keys['D'] = 1;
    // Holding D for ten frames turns one page, from the first to the second, while the arrow stays
    // lit as long as the key is down.
    Frames(10);
    EXPECT_EQ(Shown(), "010");
    EXPECT_EQ(screen->rightArrowHighlight->visible, 1);
    g_Keys['D'] = 0;
    // The frame without a key ends the push, so that the next one can turn a page again.
    Frame();
    EXPECT_EQ(screen->rightArrowHighlight->visible, 0);
    g_Keys[host::kKeyRight] = 1;
    Frame();
    g_Keys[host::kKeyRight] = 0;
    Frame();
    EXPECT_EQ(Shown(), "001");
    EXPECT_EQ(screen->page, 2);
    g_Keys['D'] = 1;
    Frame();
    g_Keys['D'] = 0;
    Frame();
    // The third push finds the last page already shown, and page stays at 2.
    EXPECT_EQ(Shown(), "001");
    // Back to the first page, and no further.
    for (int push = 0; push < 4; ++push) {
        g_Keys[host::kKeyLeft] = 1;
        Frame();
        EXPECT_EQ(screen->leftArrowHighlight->visible, 1);
        g_Keys[host::kKeyLeft] = 0;
        Frame();
    }
    EXPECT_EQ(Shown(), "100");
    // Setting the count back to 0 makes the next frame's text the first in the list, so the digit
    // read is the current one and not that of an earlier frame.
    Overlay().textCount = 0;
    Frame();
    EXPECT_EQ(Overlay().texts[0].glyphs[3], '1' - kFirstGlyphCode);
}

TEST_F(HowToPlayTest, RightAndLeftTogetherTurnRight) {
    Frame();
    g_Keys['D'] = 1;
    g_Keys['A'] = 1;
    Frame();
    EXPECT_EQ(Shown(), "010");
    // Right is taken first when both are held, and then the left arrow does not light either.
    EXPECT_EQ(screen->leftArrowHighlight->visible, 0);
}

TEST_F(HowToPlayTest, AnyPadTurnsPagesButOnlyPadZeroConfirmsBack) {
    Frame();
    g_PadCurrent[2].gamepad.thumbLeftX = 20000;
    g_PadCurrent[2].gamepad.buttons = host::kPadA;
    g_PadCurrent[3].gamepad.rightTrigger = 255;
    // Pad 2's stick turns one page, but its A button and pad 3's trigger must not confirm Back, so
    // after ten frames there is no request.
    Frames(10);
    EXPECT_EQ(Shown(), "010");
    EXPECT_EQ(app->nextId, 0);
    g_PadCurrent[2] = PadState();
    // This frame with nothing held ends pad 2's push. Without it the d-pad on pad 1 would look
    // like the same push going on, and no page would turn.
    Frame();
    g_PadCurrent[1].gamepad.buttons = host::kPadDpadRight;
    Frame();
    EXPECT_EQ(Shown(), "001");
    g_PadCurrent[0].gamepad.buttons = host::kPadX;
    EXPECT_GT(FramesUntilRequest(0), 0);
    EXPECT_EQ(app->nextId, kStateMainMenu);
}

TEST_F(ScreenTest, LoadingScreenRequestsTheMatchOnItsFirstUpdateWithoutAWipe) {
    Enter(CreateLoadingGameState);
    LoadingGameState& loading = *static_cast<LoadingGameState*>(state);
    ASSERT_EQ(SpriteCount(), 1u);
    EXPECT_EQ(Overlay().sprites[0], loading.picture);
    // One frame is enough for the request, as there is no cover to wait for.
    Frame();
    EXPECT_EQ(app->nextId, kStateLevelGame);
}

}  // namespace
