/*
 * Loads a real font through FreeType and compares its glyph records, GL textures and quads with
 * each other, then checks that Release lets go of them. The fixture supplies the GL context and
 * the FreeType library that loading needs, and both must outlive the font's resources.
 */
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <GL/glew.h>
#include <gtest/gtest.h>

#include "engine/graphics/overlay/Font.h"
#include "tests/support/GLTestContext.h"

namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context.IsReady());
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
    }
    void TearDown() override {
        // The font goes first: FT_Done_FreeType also destroys the faces opened from the library,
        // which would leave the font with a dangling face.
        font.Release();
        FT_Done_FreeType(library);
    }

    // Declared first and therefore destroyed last, after the font.
    GLTestContext context;
    FT_Library library = nullptr;
    Font font;
};

TEST_F(FontTest, EveryPrintableCharacterGetsItsTextureAndQuad) {
    font.Load(library, "data/fonts/Georgia.ttf");
    // Character codes 32 to 126 make 95 glyphs; four vertices each make 380.
    ASSERT_EQ(font.glyphs.size(), 95u);
    ASSERT_EQ(font.vertices.size(), 380u);

    // The space: no bitmap, a zero-width quad, an advance all the same.
    const Glyph& space = font.glyphs[0];
    EXPECT_EQ(space.paddedWidth * space.paddedRows, 0);
    EXPECT_EQ(font.vertices[0].position.x, font.vertices[1].position.x);
    EXPECT_GT(space.advance, 0);

    // "A": a texture of the padded size holding the glyph image, a quad from its metrics.
    const int a = 'A' - 32;
    const Glyph& glyph = font.glyphs[a];
    EXPECT_GT(glyph.height, 40);
    EXPECT_LE(glyph.height, 72);
    glBindTexture(GL_TEXTURE_2D, font.textures[a]);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, glyph.paddedWidth);
    EXPECT_EQ(height, glyph.paddedRows);
    std::vector<uint8_t> expected, uploaded(static_cast<size_t>(width) * height);
    BuildGlyphImage(glyph, expected);
    // Rows come back tightly packed, matching the width times height bytes of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, uploaded.data());
    EXPECT_EQ(uploaded, expected);
    const GlyphVertex* quad = &font.vertices[4 * a];
    // Corner 0 is the top right and corner 3 the bottom left, with y pointing up from the
    // baseline.
    EXPECT_EQ(quad[0].position, glm::vec3(glyph.bearingX + glyph.width, glyph.bearingY, 0));
    EXPECT_EQ(quad[3].position, glm::vec3(glyph.bearingX, glyph.bearingY - glyph.height, 0));
    EXPECT_EQ(quad[0].texCoord, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(quad[3].texCoord, glm::vec2(0.0f, 0.0f));

    for (const Glyph& g : font.glyphs) {
        EXPECT_EQ(g.paddedWidth % 4, 0);
        EXPECT_GE(g.paddedWidth, g.bitmapWidth);
        // Padding goes to the next multiple of 4 and no further: a width of 13 becomes 16.
        EXPECT_LT(g.paddedWidth - g.bitmapWidth, 4);
    }

    const GLuint first = font.textures[0];
    font.Release();
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_EQ(font.vertexArray, 0u);
    EXPECT_EQ(font.face, nullptr);
}

}  // namespace
