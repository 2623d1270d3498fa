#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "engine/graphics/overlay/Font.h"
#include "engine/graphics/overlay/Glyph.h"

namespace {

TEST(GlyphImage, ThirteenByTenPadsToSixteenByTwelveBottomRowFirst) {
    // Bitmap as the rasteriser gives it, top row first, each byte = row * 16 + column + 1.
    const int rows = 10, width = 13;
    std::vector<uint8_t> bitmap(rows * width);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) bitmap[y * width + x] = static_cast<uint8_t>(y * 16 + x + 1);

    Glyph glyph;
    StoreGlyphBitmap(bitmap.data(), rows, width, width, glyph);
    EXPECT_EQ(glyph.paddedWidth, 16);
    EXPECT_EQ(glyph.paddedRows, 12);
    std::vector<uint8_t> image;
    BuildGlyphImage(glyph, image);
    ASSERT_EQ(image.size(), 16u * 12u);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Image row 0 is the bitmap's last row; padding above and to the right is 0.
            const uint8_t expected = (y < rows && x < width) ? bitmap[(rows - 1 - y) * width + x] : 0;
            ASSERT_EQ(image[y * 16 + x], expected) << "texel " << x << "," << y;
        }
    }
}

TEST(GlyphImage, PitchWiderThanTheRowAndUpwardFlowAreRead) {
    // Two rows of three pixels with a pitch of 4: top row 1 2 3, bottom row 4 5 6.
    const uint8_t down[] = {1, 2, 3, 99, 4, 5, 6, 99};
    Glyph glyph;
    StoreGlyphBitmap(down, 2, 3, 4, glyph);
    EXPECT_EQ(glyph.pixels, (std::vector<uint8_t>{4, 5, 6, 1, 2, 3}));
    // The same picture stored bottom row first (negative pitch).
    const uint8_t up[] = {4, 5, 6, 99, 1, 2, 3, 99};
    StoreGlyphBitmap(up, 2, 3, -4, glyph);
    EXPECT_EQ(glyph.pixels, (std::vector<uint8_t>{4, 5, 6, 1, 2, 3}));
    // An empty bitmap (the space) gives an empty image.
    StoreGlyphBitmap(nullptr, 0, 0, 0, glyph);
    std::vector<uint8_t> image{7};
    BuildGlyphImage(glyph, image);
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(RoundUpToMultipleOfFour(4), 4);
    EXPECT_EQ(RoundUpToMultipleOfFour(5), 8);
}

// A font whose glyph advances are known: A = 40 pixels, B = 24 pixels.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font.glyphs.resize(kGlyphCount);
        font.glyphs['A' - 32].advance = 40;
        font.glyphs['B' - 32].advance = 24;
    }
    Font font;
};

TEST_F(TextLayoutTest, AlignmentPlacesTheTextAgainstItsPosition) {
    const float size = 4096.0f / 64.0f;  // one overlay unit per 64 pixels
    const float width = (40.0f + 24.0f) / 64.0f;
    struct Case {
        int32_t alignment;
        float start;
    };
    for (const Case& c : {Case{0, 0.5f}, Case{2, 0.5f - width / 2.0f}, Case{1, 0.5f - width}, Case{7, 0.5f - width}}) {
        TextObject text;
        text.SetText(&font, "AB", {0.5f, 0.25f}, 0.0f, glm::vec4(1.0f), size, c.alignment);
        EXPECT_FLOAT_EQ(font.GetTextStartX(text), c.start) << "alignment " << c.alignment;
    }
}

TEST(FontLoad, AMissingFontFileFailsWithItsStatusAndKeepsNothing) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    Font font;
    testing::internal::CaptureStderr();
    EXPECT_EQ(font.Load(library, "data/fonts/NoSuchFont.ttf"), kExitFontOpen);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NoSuchFont.ttf"), std::string::npos);
    EXPECT_EQ(font.face, nullptr);
    EXPECT_EQ(font.textures[0], 0u);
    FT_Done_FreeType(library);
}

}  // namespace
