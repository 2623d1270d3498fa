// The match set-up screen's layout on a real application: its 136 elements in drawing order,
// the restart, the turned rings, the row indicators, the focus frames and the texts.

#include "ScreenFixture.h"

#include <string>
#include <vector>

#include "engine/graphics/assets/Texture.h"
#include "engine/graphics/overlay/UISprite.h"
#include "game/menu/MenuElement.h"
#include "game/screens/LevelSelectionState.h"
#include "host/KeyCodes.h"

using namespace screentest;

namespace {

constexpr uint8_t kNumpad8 = host::kKeyNumpad0 + 8;
constexpr size_t kSetupSprites = 138;  // 136 elements and the wipe's two panels

class SetupLayoutTest : public ScreenTest {
protected:
    void EnterSetup() {
        AudioLoadStream("newPlayerJoined", "data/sound/SFX/UI/sfx_newPlayerJoined.wav");
        Enter(CreateLevelSelectionState);
        setup = static_cast<LevelSelectionState*>(state);
    }
    std::vector<uint8_t> Visibility() {
        std::vector<uint8_t> shown;
        for (const UISprite* sprite : Overlay().sprites) shown.push_back(sprite->visible);
        return shown;
    }
    std::string PictureOf(size_t sprite) {
        const std::string& file = Overlay().textures[Overlay().sprites[sprite]->textureIndex]->file;
        return file.substr(file.find_last_of('/') + 1);
    }
    static float Height(const MenuElement* element) { return element->sprite->transform[1][1]; }

    LevelSelectionState* setup = nullptr;
};

TEST_F(SetupLayoutTest, ElementsAreCreatedInDrawingOrder) {
    EnterSetup();
    ASSERT_EQ(SpriteCount(), kSetupSprites);
    const struct {
        size_t index;
        const char* picture;
    } checkpoints[] = {
        {0, "guiMatchSetupBG.png"},    {1, "LevelSelectFocus.tga"},     {3, "RuleSettingFocus.tga"},
        {4, "RuleSettingsArea.png"},   {6, "RuleConfirm.png"},          {7, "guiPlayerSelectFrame.png"},
        {11, "guiPressStartToJoin.tga"}, {18, "guiP4Select.tga"},       {19, "btnPlayerCancel.tga"},
        {23, "LevelSelect.png"},       {27, "guiRingBlue.tga"},         {34, "guiKeyboardIcon.tga"},
        {37, "gui1Green.png"},         {42, "gui2Yellow.png"},          {43, "guiRingBlue.tga"},
        {58, "guiRingYellow.tga"},     {59, "guiKeyboardIcon.tga"},     {67, "gui2Yellow.png"},
        {117, "gui2Yellow.png"},       {118, "guiLevelSelectFrame.png"}, {120, "guiArrowL2.tga"},
        {122, "guiArrowR2.tga"},       {124, "guiArrowL_s.tga"},        {126, "guiArrowR_s.tga"},
        {129, "guiArrowL2_s.tga"},     {131, "frameLevel0.png"},        {134, "frameLevel3.png"},
        {135, "guiLevelNameFrame.png"},
    };
    for (const auto& c : checkpoints) EXPECT_EQ(PictureOf(c.index), c.picture) << c.index;
    // Each picture is loaded once: 41 files and the wipe's panel.
    EXPECT_EQ(Overlay().textures.size(), 42u);
    // Slot columns and the pixel sizes: the fourth frame at 0.28 + 0.16 x 3, 180 x 256 pixels.
    const UISprite* frame = Overlay().sprites[10];
    EXPECT_FLOAT_EQ(frame->transform[3][0], 0.28f + 0.16f * 3.0f);
    EXPECT_FLOAT_EQ(frame->transform[3][1], 0.65f * 0.5625f);
    EXPECT_FLOAT_EQ(frame->transform[0][0], 180.0f / 1280.0f);
    EXPECT_FLOAT_EQ(frame->transform[1][1], 256.0f / 1280.0f);
}

// A restart (R) shows the screen as at its first appearance: no doubled sprite, every prompt,
// level picture 0, the rules kept.
TEST_F(SetupLayoutTest, RestartShowsTheScreenAsAtFirst) {
    g_DeltaTime = 0.05f;
    EnterSetup();
    const std::vector<uint8_t> first = Visibility();
    const size_t textures = Overlay().textures.size();
    Tap('U');
    Tap(kNumpad8);
    Tap('D');
    Tap('U');
    Tap('D');
    Frames(5);
    ASSERT_EQ(setup->phase, 2);
    Restart();
    EXPECT_EQ(SpriteCount(), kSetupSprites);
    EXPECT_EQ(Visibility(), first);
    EXPECT_EQ(Overlay().textures.size(), textures);
    EXPECT_EQ(g_NumPlayers, 0u);
    EXPECT_EQ(g_SelectedLevel, 0);
    EXPECT_EQ(g_ScoreLimit, 11u);
    EXPECT_TRUE(IsMenuElementShown(setup->panels[0].elements[kPanelPrompt]));
    EXPECT_FALSE(IsMenuElementShown(setup->panels[0].elements[kPanelPlayer]));
    EXPECT_TRUE(IsMenuElementShown(setup->levelPictures[0]));
    g_ScoreLimit = 10;
}

// A slot left by pad 1 and joined by pad 2 shows pad 2's turn (90 degrees), not the sum.
TEST_F(SetupLayoutTest, RingShowsTheLastPadThatJoinedItsSlot) {
    EnterSetup();
    g_PadCurrent[0].gamepad.buttons = host::kPadA;
    Frame();
    g_PadCurrent[0].gamepad.buttons = 0;
    g_PadCurrent[1].gamepad.buttons = host::kPadA;
    Frame();
    g_PadCurrent[1].gamepad.buttons = host::kPadB;
    Frame();
    g_PadCurrent[1].gamepad.buttons = 0;
    g_PadCurrent[2].gamepad.buttons = host::kPadA;
    Frame();
    ASSERT_EQ(g_SlotController[1], 2);
    const glm::mat4& ring = setup->panels[1].elements[kPanelRing]->sprite->transform;
    const float size = 80.0f / 1280.0f;
    EXPECT_NEAR(ring[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(ring[0][1], size, 1e-6f);
    EXPECT_NEAR(ring[1][0], -size, 1e-6f);
    // Row rings keep the orientation of their pad: pad 3's are turned half a circle.
    const glm::mat4& rowRing = setup->rowRings[kSetupRowLevel][3][0]->sprite->transform;
    EXPECT_NEAR(rowRing[0][0], -size, 1e-6f);
}

// Keyboard layout A in slot 3 on the score-limit row: the row's keyboard icon and the green digit 1.
TEST_F(SetupLayoutTest, KeyboardIndicatorTakesTheColourOfItsSlot) {
    EnterSetup();
    g_PadCurrent[0].gamepad.buttons = host::kPadA;
    Frame();
    g_PadCurrent[1].gamepad.buttons = host::kPadA;
    Frame();
    g_Keys['U'] = 1;
    Frame();
    ASSERT_EQ(setup->layoutASlot, 3);
    setup->ShowSlotElement(kSetupRowScoreLimit, kControllerKeyboardA, 3);
    EXPECT_TRUE(IsMenuElementShown(setup->rowKeyboardIcons[kSetupRowScoreLimit]));
    EXPECT_TRUE(IsMenuElementShown(setup->rowDigitIcons[kSetupRowScoreLimit][0][2]));
    EXPECT_FALSE(IsMenuElementShown(setup->rowDigitIcons[kSetupRowScoreLimit][1][2]));
    setup->HideSlotElement(kSetupRowScoreLimit, kControllerKeyboardA, 3);
    EXPECT_FALSE(IsMenuElementShown(setup->rowKeyboardIcons[kSetupRowScoreLimit]));
    // Row 3 and beyond name no row.
    setup->ShowSlotElement(kSetupNoRow, kControllerKeyboardA, 3);
}

// The focus frames start open; with no focus all three are shut 0.125 s (plus one frame) later,
// and the focused one opens to its full height in the same time.
TEST_F(SetupLayoutTest, FocusFramesOpenAndCloseInAnEighthOfASecond) {
    EnterSetup();
    const float levelHeight = 283.0f / 1280.0f;
    EXPECT_FLOAT_EQ(Height(setup->focusFrames[kSetupRowLevel]), levelHeight);
    g_DeltaTime = 0.03125f;
    Frames(5);
    for (const MenuElement* frame : setup->focusFrames) EXPECT_EQ(Height(frame), 0.0f);
    g_Keys['U'] = 1;
    Frames(5);
    EXPECT_EQ(setup->focus, kSetupRowLevel);
    EXPECT_FLOAT_EQ(Height(setup->focusFrames[kSetupRowLevel]), levelHeight);
    EXPECT_EQ(Height(setup->focusFrames[kSetupRowScoreLimit]), 0.0f);
    // The width never changes.
    EXPECT_FLOAT_EQ(setup->focusFrames[kSetupRowLevel]->sprite->transform[0][0], 675.0f / 1280.0f);
}

// The four texts; a value below 10 has a leading zero.
TEST_F(SetupLayoutTest, TextsShowTheLevelNameAndTheRules) {
    EnterSetup();
    g_ScoreLimit = 3;
    g_RoundTimeSetting = 99;
    state->Update();
    ASSERT_EQ(Overlay().textCount, 4);
    auto glyphs = [](const char* text) {
        std::vector<int32_t> indices;
        for (const char* c = text; *c != 0; ++c) indices.push_back(*c - kFirstGlyphCode);
        return indices;
    };
    EXPECT_EQ(Overlay().texts[0].glyphs, glyphs("Tutorial"));
    EXPECT_EQ(Overlay().texts[1].glyphs, glyphs("Level Select"));
    EXPECT_EQ(Overlay().texts[2].glyphs, glyphs("03"));
    EXPECT_EQ(Overlay().texts[3].glyphs, glyphs("99"));
    EXPECT_FLOAT_EQ(Overlay().texts[2].position.y, 0.15075f);
    g_ScoreLimit = 10;
    g_RoundTimeSetting = 50;
}

}  // namespace
