// Draws every generated picture through the engine's texture loader onto one contact sheet,
// written to build/pictures/contact-sheet.png for a person to look at.
#include <IL/il.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/assets/Texture.h"
#include "host/Files.h"
#include "tests/support/GLTestContext.h"
#include "tests/tools/assetgen/DataPaths.h"
#include "tests/support/PictureFile.h"

namespace {

// The sheet is 8 x 230 = 1840 pixels wide. A 210-pixel thumbnail leaves 10 pixels free on each
// side of its cell, and 124 pixels of height over a 26-pixel label strip leave 10 free at the top.
constexpr int kColumns = 8;
constexpr int kCellWidth = 230;
constexpr int kCellHeight = 160;
constexpr int kThumbWidth = 210;
constexpr int kThumbHeight = 124;

// The lower left corner gets texture coordinate (0, 0), so a picture stored bottom row first
// stands upright as long as y grows upwards. Colour and texture come from the current GL state,
// which the caller sets beforehand.
void Rect(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(1, 0);
    glVertex2f(x1, y0);
    glTexCoord2f(1, 1);
    glVertex2f(x1, y1);
    glTexCoord2f(0, 1);
    glVertex2f(x0, y1);
    glEnd();
}

// A checkerboard shows where a picture is transparent.
void Checkerboard(float x0, float y0, float x1, float y1) {
    const float step = 8.0f;
    for (float y = y0; y < y1; y += step) {
        for (float x = x0; x < x1; x += step) {
            // Squares are counted from the picture's own corner, so the lower left one is dark
            // under every thumbnail; its right neighbour gives 1 + 0, which is odd, and is light.
            const bool dark = (static_cast<int>((x - x0) / step) + static_cast<int>((y - y0) / step)) % 2 == 0;
            glColor4f(dark ? 0.32f : 0.42f, dark ? 0.32f : 0.42f, dark ? 0.36f : 0.46f, 1.0f);
            // The last square of a row or column is cut at the edge: a width of 210 takes 26 full
            // squares (208) and one 2 wide.
            Rect(x, y, std::min(x + step, x1), std::min(y + step, y1));
        }
    }
}

// White label text into a bottom-row-first RGBA buffer, baseline at (x, y from the bottom).
void Label(FT_Face face, std::vector<uint8_t>& pixels, int width, int height, int x, int y, const std::string& text) {
    // Works byte by byte, so it suits single-byte characters. The cast keeps bytes above 127 from
    // turning into negative codes, and a character that fails to load is skipped without moving x.
    for (char c : text) {
        if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // Glyph rows run top down while the buffer runs bottom up, hence the minus. With y =
            // 10 and bitmap_top = 8, row 0 lands on 18 and row 7 on 11.
            const int ty = y + face->glyph->bitmap_top - static_cast<int>(row);
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int tx = x + face->glyph->bitmap_left + static_cast<int>(col);
                // Pixels off the picture are dropped one by one. Without the test on tx, a label
                // past the right edge would continue at the left of the next row.
                if (tx < 0 || tx >= width || ty < 0 || ty >= height) continue;
                // Rows are pitch bytes apart, which can be more than the glyph's width.
                const uint8_t v = bitmap.buffer[row * bitmap.pitch + col];
                uint8_t* p = &pixels[(static_cast<size_t>(ty) * width + tx) * 4];
                // Moves each colour channel towards white by the glyph's coverage: 55 with
                // coverage 51 becomes 55 + 200 * 51 / 255 = 95, and 0 leaves it alone. Alpha is
                // not touched.
                for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(p[k] + (255 - p[k]) * v / 255);
            }
        }
        // FreeType gives the advance in 64ths of a pixel, so the shift leaves whole pixels.
        x += static_cast<int>(face->glyph->advance.x >> 6);
    }
}

// Adds up the same whole-pixel advances that Label steps by, so text centred with this width lands
// where Label draws it. The result is for the face's current pixel size, which has to be set
// first.
int Measure(FT_Face face, const std::string& text) {
    int width = 0;
    for (char c : text)
        if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x >> 6;
    return width;
}

// What both sheets draw with: the engine's texture loader with the origin at the lower left, and
// fixed-function drawing without depth or culling, blended by alpha.
void UseSheetState() {
    ilInit();
    // DevIL applies the chosen origin only while IL_ORIGIN_SET is enabled, so both calls are
    // needed, and both come after ilInit.
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
    ilEnable(IL_ORIGIN_SET);
    // With no program bound, the fixed-function pipeline takes the colours and texture coordinates
    // that Rect and its callers send. A GL context must already be current here.
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

TEST(ContactSheet, EveryPictureDrawsThroughTheEngineTextureLoader) {
    // The context's own 64 x 64 size does not limit the sheet, which is drawn into the framebuffer
    // below. Being declared first, the context is destroyed last.
    GLTestContext context(64, 64);
    ASSERT_TRUE(context.IsReady());
    std::vector<PicturePath> pictures = kUiPictures;
    pictures.insert(pictures.end(), kEffectPictures.begin(), kEffectPictures.end());
    // Rounds up so that a partly filled last row still gets its space: 16 pictures give 2 rows, 17
    // give (17 + 7) / 8 = 3.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * kCellWidth, height = rows * kCellHeight;
    TestFramebuffer target(width, height);
    ASSERT_TRUE(target.IsComplete());

    UseSheetState();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with y upwards, so the cell arithmetic serves both the drawing here
    // and the labels added later.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    for (size_t i = 0; i < pictures.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const float cellX = static_cast<float>(column * kCellWidth + (kCellWidth - kThumbWidth) / 2);
        // Row 0 is the top row although y grows upwards. With 3 rows the height is 480, the first
        // row's cells start at 480 - 160 = 320, and their thumbnails 26 higher at 346, above the
        // label.
        const float cellY = static_cast<float>(height - (row + 1) * kCellHeight + 26);
        // Fit the picture's on-screen shape into the thumbnail box.
        const float aspect = static_cast<float>(pictures[i].width) / pictures[i].height;
        // Tries the full width first and falls back to the full height. A 1280 x 720 picture
        // becomes 210 x 118; a square one would be 210 high, so it becomes 124 x 124. The shape
        // comes from the path table and not from the loaded file, which may be stored at another
        // size.
        float w = kThumbWidth, h = kThumbWidth / aspect;
        if (h > kThumbHeight) {
            h = kThumbHeight;
            w = kThumbHeight * aspect;
        }
        const float x0 = cellX + (kThumbWidth - w) * 0.5f, y0 = cellY + (kThumbHeight - h) * 0.5f;
        // The previous round left texturing on; the checkerboard needs plain colours.
        glDisable(GL_TEXTURE_2D);
        Checkerboard(x0, y0, x0 + w, y0 + h);

        Texture texture;
        // An expectation rather than an assertion, so one picture that fails to load is reported
        // by its path and the rest of the sheet is still drawn.
        EXPECT_TRUE(texture.Load(pictures[i].path, 0, false)) << pictures[i].path;
        // glTexCoord2f feeds texture unit 0, so the picture has to be bound and enabled on that
        // unit.
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        // The texture is multiplied by the current colour; without white, the checkerboard's last
        // grey would darken the picture.
        glColor4f(1, 1, 1, 1);
        Rect(x0, y0, x0 + w, y0 + h);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glDisable(GL_TEXTURE_2D);
    glFinish();
    // From here on the sheet is plain memory: labels are written into these pixels, not drawn by
    // GL.
    std::vector<uint8_t> pixels = target.ReadPixels();

    FT_Library library;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, host::ResolvePath("data/fonts/ravelmono_modified.ttf").c_str(), 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, 11);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        std::string name = pictures[i].path;
        // Cuts everything up to and including "texture/" (8 characters), so each path has to
        // contain it: "data/texture/MainMenu/guiTitle.tga" becomes "MainMenu/guiTitle.tga".
        name = name.substr(name.find("texture/") + 8);
        // Long names keep their last 31 characters behind three dots, 34 in all, because the file
        // name at the end tells pictures apart.
        if (name.size() > 34) name = "..." + name.substr(name.size() - 31);
        Label(face, pixels, width, height, column * kCellWidth + 8, height - (row + 1) * kCellHeight + 10, name);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    EXPECT_TRUE(SavePictureFile("contact-sheet.png", pixels, width, height));
}

// One sprite of a screen: picture, centre and size in overlay units (x 0..1, y 0..0.5625).
struct MockSprite {
    std::string path;
    float x, y, w, h;
};

// A text as the game queues it: overlay-unit baseline, size (72-pixel glyphs scaled by size / 4096).
struct MockText {
    std::string text;
    float x, y, size;
    int align;  // 0 left, 2 centre
};

// An element placed in pixels of the 1280 x 720 frame at fractions of the screen.
MockSprite Element(const std::string& path, float fx, float fy, float w, float h) {
    // One overlay unit is the frame's width on both axes, so the height is divided by 1280 too. A
    // 64 x 64 element at (0.13, 0.25) gets its centre at (0.13, 0.140625) and a size of 0.05 x
    // 0.05.
    return {path, fx, fy * 0.5625f, w / 1280.0f, h / 1280.0f};
}

// Paints the sprites in list order, later ones over earlier ones, then writes the texts into the
// pixels read back, so text lies above every picture. The caller provides the context, the state
// from UseSheetState and an identity modelview matrix; only the projection is set here. A failed
// assertion leaves this function but not the calling test.
void DrawMockScreen(const std::string& name, const std::vector<MockSprite>& sprites, const std::vector<MockText>& texts) {
    const int width = 1280, height = 720;
    TestFramebuffer target(width, height);
    ASSERT_TRUE(target.IsComplete());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 0.5625, -1, 1);
    glClearColor(0.12f, 0.14f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const MockSprite& sprite : sprites) {
        Texture texture;
        EXPECT_TRUE(texture.Load(sprite.path, 0, false)) << sprite.path;
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glColor4f(1, 1, 1, 1);
        Rect(sprite.x - sprite.w / 2, sprite.y - sprite.h / 2, sprite.x + sprite.w / 2, sprite.y + sprite.h / 2);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glFinish();
    std::vector<uint8_t> pixels = target.ReadPixels();
    FT_Library library;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, host::ResolvePath("data/fonts/ravelmono_modified.ttf").c_str(), 0, &face), 0);
    for (const MockText& text : texts) {
        // Size 1 gives 72 / 4096 * 1280 = 22.5, cut to 22 pixels; size 2 gives 45. This must
        // precede Measure, which depends on it.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(72.0f * text.size / 4096.0f * width));
        int x = static_cast<int>(text.x * width);
        if (text.align == 2) x -= Measure(face, text.text) / 2;
        // y is scaled by the width as well, since overlay units are fractions of the width: 0.5625
        // * 1280 = 720, the top edge.
        Label(face, pixels, width, height, x, static_cast<int>(text.y * width), text.text);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    EXPECT_TRUE(SavePictureFile(name + ".png", pixels, width, height));
}

// The main menu, the set-up screen and the match HUD put together from their layout tables,
// with the game's texts, to check that pictures and texts fit each other.
TEST(ContactSheet, ScreensComposedFromTheirLayouts) {
    GLTestContext context(64, 64);
    ASSERT_TRUE(context.IsReady());
    UseSheetState();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    std::vector<MockSprite> menu = {{"data/texture/Background/guiMainMenuBG.png", 0.5f, 0.28125f, 1.0f, 0.5625f},
                                    {"data/texture/MainMenu/guiTitle.tga", 0.8f, 0.225f, 0.359375f, 0.075f}};
    const char* const buttons[] = {"Start", "Options", "HowToPlay", "Credits", "Quit"};
    for (int i = 0; i < 5; ++i) {
        const float y = (0.3f - 0.06f * i) * 0.5625f;
        // The underlay goes in just before the first button, so it shows behind that one as the
        // selected entry.
        if (i == 0) menu.push_back({"data/texture/MainMenu/btnUnderlay.tga", 0.85f, y, 0.26953125f, 0.03125f});
        menu.push_back({std::string("data/texture/MainMenu/btn") + buttons[i] + ".tga", 0.85f, y, 0.26171875f, 0.034375f});
    }
    DrawMockScreen("screen-main-menu", menu, {});

    const std::string s = "data/texture/Setup/";
    std::vector<MockSprite> setup = {Element(s + "guiMatchSetupBG.png", 0.5f, 0.5f, 1280, 720),
                                     Element(s + "LevelSelectFocus.tga", 0.35f, 0.25f, 675, 283),
                                     Element(s + "RuleSettingsArea.png", 0.789f, 0.28f, 280, 250),
                                     Element(s + "LevelConfirm.png", 0.507f, 0.0875f, 256, 64)};
    // Four player slots centred at 0.28, 0.44, 0.60 and 0.76. The first two get a player picture
    // on top, the last two the prompt to join.
    for (int k = 0; k < 4; ++k) setup.push_back(Element(s + "guiPlayerSelectFrame.png", 0.28f + 0.16f * k, 0.65f, 180, 256));
    setup.push_back(Element(s + "guiP1Select.tga", 0.28f, 0.65f, 180, 256));
    setup.push_back(Element(s + "guiP2Select.tga", 0.44f, 0.65f, 180, 256));
    setup.push_back(Element(s + "btnPlayerCancel.tga", 0.41f, 0.52f, 128, 64));
    for (int k = 2; k < 4; ++k) setup.push_back(Element(s + "guiPressStartToJoin.tga", 0.28f + 0.16f * k, 0.65f, 180, 100));
    setup.push_back(Element(s + "guiRingBlue.tga", 0.225f, 0.8f, 80, 80));
    setup.push_back(Element(s + "guiKeyboardIcon.tga", 0.385f, 0.8f, 80, 80));
    setup.push_back(Element(s + "gui1Red.png", 0.385f, 0.8f, 80, 80));
    setup.push_back(Element(s + "guiRingBlue.tga", 0.118f, 0.38f, 80, 80));
    setup.push_back(Element(s + "guiLevelSelectFrame.png", 0.35f, 0.25f, 512, 193));
    setup.push_back(Element(s + "guiArrowL.tga", 0.13f, 0.25f, 64, 64));
    setup.push_back(Element(s + "guiArrowR2.tga", 0.57f, 0.25f, 64, 64));
    // The arrow pairs of the two rule rows; the numbers "10" and "50" passed below start between
    // them, at x = 0.86.
    for (float y : {0.29f, 0.187f}) {
        setup.push_back(Element(s + "guiArrowL_s.tga", 0.84f, y, 45, 45));
        setup.push_back(Element(s + "guiArrowR_s.tga", 0.915f, y, 45, 45));
    }
    setup.push_back(Element(s + "frameLevel1.png", 0.35f, 0.25f, 510, 179));
    setup.push_back(Element(s + "guiLevelNameFrame.png", 0.447f, 0.14f, 264, 36));
    DrawMockScreen("screen-match-setup", setup,
                   {{"Stonehenge", 0.45f, 0.073125f, 1.0f, 0}, {"Level Select", 0.3f, 0.225f, 1.5f, 0},
                    {"10", 0.86f, 0.15075f, 2.0f, 0}, {"50", 0.86f, 0.0928125f, 2.0f, 0}});

    const std::string t = "data/texture/";
    std::vector<MockSprite> hud = {{t + "Background/guiScreenGradient.png", 0.5f, 0.28125f, 1.0f, 0.5625f},
                                   {t + "hudTimer.tga", 0.5f, 0.05625f, 0.2f, 0.1f}};
    const float panels[4] = {0.1f, 0.3f, 0.7f, 0.875f};
    std::vector<MockText> texts = {{"10", 0.44f, 0.028125f, 1.8f, 2}, {"50", 0.505f, 0.0495f, 2.8f, 2},
                                   {"Loop Starting in", 0.35f, 0.3375f, 3.0f, 0}, {"3", 0.5f, 0.225f, 7.0f, 2},
                                   {"is in the lead", 0.42f, 0.1125f, 2.0f, 0}};
    const char* const colours[4] = {"Blue", "Red", "Green", "Yellow"};
    for (int i = 0; i < 4; ++i) {
        hud.push_back({t + "hudP" + std::to_string(i + 1) + ".tga", panels[i], 0.05625f, 0.2f, 0.1f});
        hud.push_back({t + "hud_shieldIcon.png", panels[i] + 0.0265f, 0.050596875f, 0.025f, 0.025f});
        hud.push_back({t + "player" + colours[i] + "Alpha.png", 0.35f + 0.1f * i, 0.16875f, 0.1f, 0.05f});
        texts.push_back({i == 1 ? " 1 1" : "0 1", panels[i] - 0.016f, 0.03625f, 2.35f, 2});
    }
    // Same place and size as the Alpha picture pushed for Red in the loop, so it covers that one.
    hud.push_back({t + "playerRed.png", 0.45f, 0.16875f, 0.1f, 0.05f});
    hud.push_back({t + "hudLeader.tga", 0.3f, 0.0984375f, 0.05f, 0.05f});
    hud.push_back({t + "hudOwnP2.tga", 0.1f, 0.05625f, 0.1875f, 0.075f});
    hud.push_back({t + "hudOwnP3.tga", 0.1f, 0.05625f, 0.1875f, 0.075f});
    DrawMockScreen("screen-match-hud", hud, texts);

    const std::string o = "data/texture/Options/";
    std::vector<MockSprite> options = {{t + "Background/guiMainMenuBG.png", 0.5f, 0.28125f, 1.0f, 0.5625f},
                                       {t + "Background/guiScreenGradient.png", 0.5f, 0.28125f, 1.0f, 0.5625f},
                                       {o + "guiOptionsTitle.tga", 0.5f, 0.50625f, 0.2f, 0.075f}};
    const float rowY[3] = {0.7f, 0.6f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        options.push_back(Element(o + "guiCheckBox.tga", 0.4f, rowY[i], 26, 26));
        if (i < 2) {
            options.push_back(Element(o + "guiSliderBG.tga", 0.55f, rowY[i], 333, 26));
            const float fraction = i == 0 ? 0.8f : 1.0f;
            // The fill is centred like any sprite, so it moves left by half of the missing width
            // to keep its left end on the track's. At 0.8 it is 266.4 pixels wide and shifted by
            // 33.3, and both left ends lie at about 0.42.
            options.push_back({o + "guiSliderFG.tga", 0.55f - 333.0f / 2560.0f * (1.0f - fraction), rowY[i] * 0.5625f,
                               333.0f * fraction / 1280.0f, 26.0f / 1280.0f});
            options.push_back(Element(o + "guiCheck.tga", 0.405f, rowY[i] + 0.005f, 50, 50));
        }
    }
    options.push_back({o + "selectHighlight.tga", 0.53f, 0.399375f, 0.32578125f, 0.06484375f});
    // The first of these lies over the highlight pushed just above, so the selected row carries
    // both pictures.
    for (float y : {0.399375f, 0.343125f, 0.2896875f}) options.push_back({o + "selectHighlight_inv.png", 0.53f, y, 0.32578125f, 0.06484375f});
    options.push_back({t + "MainMenu/btnBack.tga", 0.85f, 0.05625f, 0.26171875f, 0.034375f});
    DrawMockScreen("screen-options", options,
                   {{"SFX", 0.43f, 0.405f, 1.5f, 0}, {"BGM", 0.43f, 0.34875f, 1.5f, 0}, {"Fullscreen", 0.43f, 0.275625f, 1.5f, 0},
                    {"80", 0.55f, 0.405f, 1.5f, 0}, {"100", 0.55f, 0.34875f, 1.5f, 0}});

    std::vector<MockSprite> pause = {{t + "Setup/frameLevel2.png", 0.5f, 0.28125f, 1.0f, 0.5625f},
                                     {t + "Background/guiScreenGradient.png", 0.5f, 0.28125f, 1.0f, 0.5625f},
                                     Element(t + "MainMenu/btnUnderlay.tga", 0.5f, 0.53f, 345, 40)};
    const char* const items[] = {"Resume", "Options", "HowTo", "Credits", "Restart", "Quit"};
    // The first item shares its centre, 0.53, with the underlay pushed before it; the sixth ends
    // up at 0.53 - 0.30 = 0.23.
    for (int i = 0; i < 6; ++i)
        pause.push_back(Element(t + "Paused Screen/btn" + items[i] + ".png", 0.5f, 0.53f - 0.06f * i, 345, 40));
    DrawMockScreen("screen-pause", pause, {{"Keyboard", 0.43f, 0.39375f, 2.0f, 0}, {"Game Paused", 0.3f, 0.3375f, 4.0f, 0}});

    // The full-frame text picture is centred at 612 of 720 pixels, so it spans 252 to 972 and its
    // upper part falls outside the frame.
    std::vector<MockSprite> victory = {{t + "Setup/frameLevel3.png", 0.5f, 0.28125f, 1.0f, 0.5625f},
                                       Element(t + "Game Over/txtVictoryGoesTo.png", 0.5f, 0.85f, 1280, 720),
                                       Element(t + "Game Over/txtFireToContinue.png", 0.5f, 0.3f, 472, 170)};
    DrawMockScreen("screen-victory", victory, {});
}

}  // namespace
