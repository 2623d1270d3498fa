// The options screen on a real application: the rows' values, mutes, sliders and labels, the
// volume input, the settings it leaves behind and their way into Config.xml.

#include "ScreenFixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/overlay/UISprite.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"
#include "game/screens/OptionsState.h"
#include "host/KeyCodes.h"

using namespace screentest;

namespace {

class OptionsTest : public ScreenTest {
protected:
    // The music plays, as the first splash leaves it, so its channel volume can be read.
    void EnterOptions(float sfxVolume, float bgmVolume) {
        g_SfxVolume = sfxVolume;
        g_BgmVolume = bgmVolume;
        AudioLoadStream("BGM", "data/sound/BGM/bgmMenu.mp3");
        AudioLoadStream("buttonSound", "data/sound/SFX/UI/sfx_mouseOver.wav");
        AudioLoadStream("buttonPressedSound", "data/sound/SFX/UI/sfx_mouseDown.wav");
        AudioPlayBGM(AudioFindSound("BGM"));
        Enter(CreateOptionsState);
        options = static_cast<OptionsState*>(state);
    }
    void Select(int32_t item) {
        while (options->selection < item) Tap(host::kKeyDown);
    }
    void Hold(uint8_t key, int frames) {
        g_Keys[key] = 1;
        Frames(frames);
        g_Keys[key] = 0;
        Frame();
    }
    bool CheckMarkShown(const std::vector<OptionsWidget>& row) { return row[kWidgetCheckMark].sprite->visible != 0; }
    // The fill's width as a fraction of its bar, and the gap between their left edges.
    static float FillFraction(const std::vector<OptionsWidget>& row) {
        return row[kWidgetSliderFill].sprite->transform[0][0] / row[kWidgetSliderBackground].sprite->transform[0][0];
    }
    static float LeftEdgeGap(const std::vector<OptionsWidget>& row) {
        const glm::mat4& fill = row[kWidgetSliderFill].sprite->transform;
        const glm::mat4& bar = row[kWidgetSliderBackground].sprite->transform;
        return (fill[3][0] - fill[0][0] * 0.5f) - (bar[3][0] - bar[0][0] * 0.5f);
    }
    float MusicChannelVolume() const { return sound.FindPlay(g_BgmChannel)->volume; }

    OptionsState* options = nullptr;
};

TEST_F(OptionsTest, RowShowsTheRoundedVolumeAndTheExactFill) {
    EnterOptions(0.537f, 0.3f);
    EXPECT_EQ(options->sfxValues.current, 54);
    EXPECT_EQ(options->sfxValues.saved, 54);
    EXPECT_TRUE(CheckMarkShown(options->sfxRow));
    EXPECT_NEAR(FillFraction(options->sfxRow), 0.537f, 1e-6f);
    EXPECT_NEAR(LeftEdgeGap(options->sfxRow), 0.0f, 1e-6f);
    state->Update();
    ASSERT_EQ(Overlay().textCount, 5);
    EXPECT_EQ(Overlay().texts[3].glyphs, (std::vector<int32_t>{'5' - kFirstGlyphCode, '4' - kFirstGlyphCode}));
    // A change shows the rounded value's fraction.
    g_PadCurrent[0].gamepad.buttons = host::kPadDpadRight;
    Frame();
    EXPECT_EQ(options->sfxValues.current, 55);
    EXPECT_NEAR(g_SfxVolume, 0.547f, 1e-6f);
    EXPECT_NEAR(FillFraction(options->sfxRow), 0.55f, 1e-6f);
    EXPECT_NEAR(LeftEdgeGap(options->sfxRow), 0.0f, 1e-6f);
}

// Confirming a volume row mutes it and confirming again restores it, without a sound.
TEST_F(OptionsTest, ConfirmTogglesARowBetweenItsValueAndZero) {
    EnterOptions(0.537f, 0.3f);
    Tap(host::kKeyEnter);
    EXPECT_EQ(options->sfxValues.current, 0);
    EXPECT_FALSE(CheckMarkShown(options->sfxRow));
    EXPECT_EQ(g_SfxVolume, 0.0f);
    EXPECT_EQ(FillFraction(options->sfxRow), 0.0f);
    Tap(host::kKeyEnter);
    EXPECT_EQ(options->sfxValues.current, 54);
    EXPECT_TRUE(CheckMarkShown(options->sfxRow));
    EXPECT_FLOAT_EQ(g_SfxVolume, 0.54f);
    EXPECT_EQ(PlayCount("buttonPressedSound"), 0);

    // The music row the same; raising a muted row shows its check mark again.
    Select(kOptionsBgm);
    Tap('U');
    EXPECT_EQ(g_BgmVolume, 0.0f);
    EXPECT_FALSE(CheckMarkShown(options->bgmRow));
    g_PadCurrent[0].gamepad.buttons = host::kPadDpadRight;
    Frame();
    EXPECT_EQ(options->bgmValues.current, 1);
    EXPECT_TRUE(CheckMarkShown(options->bgmRow));
}

// D held for half a second raises the music by half the range, heard at once; it stops at 100.
TEST_F(OptionsTest, HeldKeyMovesTheVolumeByTheFrameTimeAndCaps) {
    EnterOptions(0.25f, 0.3f);
    Select(kOptionsBgm);
    g_DeltaTime = 0.05f;
    g_Keys['D'] = 1;
    Frames(10);
    EXPECT_NEAR(g_BgmVolume, 0.8f, 1e-5f);
    EXPECT_EQ(options->bgmValues.current, 80);
    EXPECT_NEAR(MusicChannelVolume(), 0.8f, 1e-5f);
    Frames(10);
    EXPECT_EQ(g_BgmVolume, 1.0f);
    EXPECT_EQ(options->bgmValues.current, 100);
    g_Keys['D'] = 0;
    // Left arrow on the effects row lowers them, stopping at 0.
    Select(kOptionsSfx);
    while (options->selection > kOptionsSfx) Tap(host::kKeyUp);
    Hold(host::kKeyLeft, 10);
    EXPECT_EQ(g_SfxVolume, 0.0f);
    EXPECT_EQ(options->sfxValues.current, 0);
}

TEST_F(OptionsTest, PadStepsStopAtTheEndsAndOtherRowsIgnoreSideways) {
    const struct {
        const char* what;
        int32_t item;
        float volume;
        uint16_t buttons;
        int16_t stickX;
        float expected;
    } cases[] = {
        {"d-pad right at 100", kOptionsSfx, 1.0f, host::kPadDpadRight, 0, 1.0f},
        {"d-pad left at 0", kOptionsSfx, 0.0f, host::kPadDpadLeft, 0, 0.0f},
        {"d-pad left at 0.5", kOptionsSfx, 0.5f, host::kPadDpadLeft, 0, 0.49f},
        {"stick at the threshold", kOptionsSfx, 0.5f, 0, 13107, 0.5f},
        {"stick past it, one 0.1 s frame", kOptionsSfx, 0.5f, 0, 13108, 0.6f},
        {"d-pad right on Fullscreen", kOptionsFullscreen, 0.5f, host::kPadDpadRight, 0, 0.5f},
        {"stick left on Back", kOptionsBack, 0.5f, 0, -32768, 0.5f},
    };
    for (const auto& c : cases) {
        EnterOptions(c.volume, 0.5f);
        Select(c.item);
        g_DeltaTime = 0.1f;
        g_PadCurrent[0].gamepad.buttons = c.buttons;
        g_PadCurrent[0].gamepad.thumbLeftX = c.stickX;
        Frame();
        EXPECT_NEAR(g_SfxVolume, c.expected, 1e-6f) << c.what;
        EXPECT_EQ(g_BgmVolume, 0.5f) << c.what;
        Leave();
        ResetInput();
    }
}

// Free stores the shown values as volumes; a muted row stores 0.
TEST_F(OptionsTest, LeavingStoresTheRowValuesIntoTheSettings) {
    EnterOptions(0.537f, 0.3f);
    Tap(host::kKeyEnter);
    Select(kOptionsBack);
    Tap(host::kKeyEnter);
    EXPECT_EQ(PlayCount("buttonPressedSound"), 1);
    g_DeltaTime = 0.05f;
    EXPECT_GT(FramesUntilRequest(app->nextId), 0);
    EXPECT_EQ(app->nextId, kStateMainMenu);
    Leave();
    EXPECT_EQ(app->sfx, 0.0f);
    EXPECT_EQ(app->music, 0.3f);
}

// What the player set reaches Config.xml exactly, the other values untouched.
TEST_F(OptionsTest, OptionsSurviveTheQuitInConfigFile) {
    EnterOptions(0.25f, 0.75f);
    for (int i = 0; i < 3; ++i) {
        g_PadCurrent[0].gamepad.buttons = host::kPadDpadRight;
        Frame();
        g_PadCurrent[0].gamepad.buttons = 0;
        Frame();
    }
    Select(kOptionsBgm);
    g_DeltaTime = 0.05f;
    Hold('D', 2);
    g_DeltaTime = 0.0f;
    Select(kOptionsFullscreen);
    Tap(host::kKeyEnter);
    EXPECT_TRUE(app->window.fullscreen);
    EXPECT_TRUE(CheckMarkShown(options->fullscreenRow));
    EXPECT_EQ(app->fullscreen, 1);
    Leave();
    app.reset();
    std::ifstream file(documents / "Harlowen" / "Ostravel" / "Config.xml", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(),
              "<?xml version=\"1.0\" standalone=\"no\" ?>\n"
              "<posX value=\"0\" />\n<posY value=\"0\" />\n"
              "<screenWidth value=\"640\" />\n<screenHeight value=\"360\" />\n"
              "<bufferWidth value=\"1280\" />\n<bufferHeight value=\"720\" />\n"
              "<sfx value=\"0.28\" />\n<music value=\"0.85\" />\n<muted value=\"0\" />\n"
              "<fullscreen value=\"1\" />\n<vsync value=\"0\" />\n");
}

}  // namespace
