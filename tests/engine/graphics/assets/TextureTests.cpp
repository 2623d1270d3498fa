/*
 * Loads small image files through DevIL into GL textures and reads back what GL holds: pixels,
 * wrap and filter settings, mipmap size and active unit. The fixture prepares the context and the
 * image library, and its two helpers query the texture bound on the active unit. Load leaves its
 * unit active, so later binds in a test go to that unit.
 */
#include <string>
#include <vector>

#include <GL/glew.h>
#include <IL/il.h>
#include <gtest/gtest.h>

#include "engine/graphics/assets/Texture.h"
#include "engine/graphics/context/GLStateCache.h"
#include "tests/support/GLTestContext.h"

namespace {

// Fixture files sit beside this source file, which lets one test pass the source itself as a file
// that is no image.
std::string Fixture(const char* name) { return std::string(OSTRAVEL_TEST_DIR) + "/engine/graphics/assets/" + name; }

// A GL context plus DevIL set up as the renderer's start-up does (origin lower-left).
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context.IsReady());
        ilInit();
        ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
        // ilOriginFunc only names the wanted origin; DevIL converts loaded images to it once this
        // switch is on.
        ilEnable(IL_ORIGIN_SET);
    }

    // The buffer gets four bytes per pixel, so pixelCount must cover the whole level, or
    // glGetTexImage writes past its end. The texture stays bound afterwards.
    static std::vector<uint8_t> LevelPixels(const Texture& texture, int level, int pixelCount) {
        std::vector<uint8_t> pixels(4 * pixelCount);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Reads from whatever is bound to GL_TEXTURE_2D, so the caller must bind the texture first.
    static GLint Parameter(GLenum name) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    GLTestContext context;
};

TEST_F(TextureTest, ImagesArriveBottomRowFirst) {
    // Each picture: top row red, green; bottom row blue, white.
    const std::vector<uint8_t> expected = {0, 0, 255, 255, 255, 255, 255, 255,
                                           255, 0, 0, 255, 0, 255, 0, 255};
    // GL returns rows from the bottom up, so the first eight bytes must be blue and white
    // whichever file is loaded, followed by red and green.
    for (const char* name : {"TwoByTwo.png", "TwoByTwoTopFirst.tga", "TwoByTwoBottomFirst.tga"}) {
        Texture texture;
        ASSERT_TRUE(texture.Load(Fixture(name), 0, true)) << name;
        EXPECT_TRUE(texture.loaded);
        EXPECT_EQ(LevelPixels(texture, 0, 4), expected) << name;
    }
}

TEST_F(TextureTest, UploadsMipmapsOnItsUnitWithTheWrapAsked) {
    Texture repeat, clamp;
    ASSERT_TRUE(repeat.Load(Fixture("TwoByTwo.png"), 3, true));
    // The cache stores the plain unit number while GL reports an enum, and the two must agree.
    EXPECT_EQ(g_GLStateCache.activeUnit, 3);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, repeat.name);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(Parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    GLint mipWidth = 0;
    // A 2x2 image halves to 1x1 at level 1; a level that was never made would report width 0.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &mipWidth);
    EXPECT_EQ(mipWidth, 1);

    ASSERT_TRUE(clamp.Load(Fixture("TwoByTwo.png"), 0, false));
    EXPECT_NE(clamp.name, repeat.name);  // only the asset lists deduplicate by name
    glBindTexture(GL_TEXTURE_2D, clamp.name);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);

    // The name is copied first so that GL can still be asked about it after the release.
    const GLuint name = clamp.name;
    clamp.Release();
    EXPECT_FALSE(clamp.loaded);
    EXPECT_TRUE(clamp.file.empty());
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, UnreadableFileLoadsNothing) {
    Texture texture;
    EXPECT_FALSE(texture.Load(Fixture("Missing.png"), 0, true));
    // The second failure reuses the object, so the file name must change while the texture name
    // stays 0.
    EXPECT_FALSE(texture.Load(Fixture("TextureTests.cpp"), 0, true));
    EXPECT_FALSE(texture.loaded);
    EXPECT_EQ(texture.name, 0u);
    EXPECT_EQ(texture.file, Fixture("TextureTests.cpp"));
}

}  // namespace
