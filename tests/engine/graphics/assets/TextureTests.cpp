/*
 * Checks Texture.Load and Release against a real GL context, reading results back from GL and not
 * only from the Texture object. The fixture creates the context and sets DevIL's global origin
 * before each test body, since the pixel comparisons depend on both. Successful loads are compared
 * by texels, sampler parameters and mip size; failed ones by the object's fields and the text
 * captured from stderr. The last test builds its damaged files from a good PNG and then repeats
 * one failure through AssetStore.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <GL/glew.h>
#include <IL/il.h>
#include <gtest/gtest.h>

#include "engine/graphics/assets/AssetStore.h"
#include "engine/graphics/assets/Texture.h"
#include "engine/graphics/context/GLStateCache.h"
#include "tests/support/BrokenFiles.h"
#include "tests/support/GLTestContext.h"

namespace {

std::string Fixture(const char* name) { return std::string(OSTRAVEL_TEST_DIR) + "/engine/graphics/assets/" + name; }

// A GL context plus DevIL set up as the renderer's start-up does (origin lower-left).
class TextureTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test makes GL calls without
    // a ready context. DevIL has to be initialised before its state is set, and the origin mode
    // takes effect only once IL_ORIGIN_SET is enabled.
    void SetUp() override {
        ASSERT_TRUE(context.IsReady());
        ilInit();
        ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
        ilEnable(IL_ORIGIN_SET);
    }

    // GL writes the whole level into the buffer, so pixelCount must be at least width times height
    // of that level: 4 for level 0 of a 2 x 2 image, giving 16 bytes. Leaves the texture bound on
    // the active unit.
    static std::vector<uint8_t> LevelPixels(const Texture& texture, int level, int pixelCount) {
        std::vector<uint8_t> pixels(4 * pixelCount);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Reads from whatever texture is bound on the active unit, so callers bind the one they mean
    // first.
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
    // One expected array serves all three files: the row order a file is stored in must not reach
    // the texture.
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
    // The cache and GL are both asked, as a cache that disagreed with GL would make later unit
    // switches go wrong.
    EXPECT_EQ(g_GLStateCache.activeUnit, 3);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, repeat.name);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(Parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(Parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // Level 1 of a 2 x 2 image is 1 x 1; a level that was never uploaded would report width 0.
    GLint mipWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &mipWidth);
    EXPECT_EQ(mipWidth, 1);

    ASSERT_TRUE(clamp.Load(Fixture("TwoByTwo.png"), 0, false));
    EXPECT_NE(clamp.name, repeat.name);  // only the asset lists deduplicate by name
    glBindTexture(GL_TEXTURE_2D, clamp.name);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(Parameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);

    // Copied before Release so that GL can still be asked about the old name afterwards.
    const GLuint name = clamp.name;
    clamp.Release();
    EXPECT_FALSE(clamp.loaded);
    EXPECT_TRUE(clamp.file.empty());
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// One object takes both failures, a path that does not exist and a file that is no image. The path
// of the latest attempt stays in file even though nothing was loaded.
TEST_F(TextureTest, UnreadableFileLoadsNothing) {
    Texture texture;
    EXPECT_FALSE(texture.Load(Fixture("Missing.png"), 0, true));
    EXPECT_FALSE(texture.Load(Fixture("TextureTests.cpp"), 0, true));
    EXPECT_FALSE(texture.loaded);
    EXPECT_EQ(texture.name, 0u);
    EXPECT_EQ(texture.file, Fixture("TextureTests.cpp"));
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Every texture that does not load says which file and why, as a model does; the asset list
// tries (and reports) a name once.
TEST_F(TextureTest, AFileThatDoesNotLoadIsReportedWithItsReason) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("ostravel-textures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ifstream png(Fixture("TwoByTwo.png"), std::ios::binary);
    // The offsets below follow the PNG layout: 8 signature bytes and the 25-byte IHDR chunk make
    // 33, then 8 bytes of IDAT length and type put the image data at 41. Cutting at 45 therefore
    // leaves four data bytes. The text chunk declares 0x3f = 63 bytes but only 7 + 1 + 30 = 38
    // follow. Its length string needs the explicit count of 4, as it starts with zero bytes.
    const std::string pngBytes{std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>()};
    // A text chunk cut short (libpng spins inside it), and image data with one byte changed.
    const std::string cutText = pngBytes.substr(0, 33) + std::string("\0\0\0\x3f", 4) + "tEXtComment" +
                                std::string(1, '\0') + std::string(30, 'x');
    std::string corrupt = pngBytes;
    // Flipping every bit guarantees a different value, whatever the byte was.
    corrupt[45] = static_cast<char>(corrupt[45] ^ 0xff);
    struct Case {
        const char* name;
        BrokenFileKind kind;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.png", BrokenFileKind::File, "", "No such file or directory"},
        {"folder.png", BrokenFileKind::Folder, "", "Is a directory"},
        {"pipe.png", BrokenFileKind::Pipe, "", "not a regular file"},
        {"empty.png", BrokenFileKind::File, "", "the file is empty"},
        {"cut.png", BrokenFileKind::File, pngBytes.substr(0, 45), "the PNG file ends inside its IDAT chunk"},
        {"cuttext.png", BrokenFileKind::File, cutText, "the PNG file ends inside its tEXt chunk"},
        {"corrupt.png", BrokenFileKind::File, corrupt, "the PNG data is broken (DevIL error 0x05E3)"},
        {"text.tga", BrokenFileKind::File, "not an image at all", "the image header is invalid (DevIL error 0x0508)"},
    };
    for (const Case& c : cases) {
        const fs::path file = folder / c.name;
        if (std::string(c.name) != "missing.png") {
            ASSERT_TRUE(MakeBrokenFile(file, c.kind, c.bytes)) << c.name;
        }
        Texture texture;
        // Capturing afresh for each case keeps one file's message from satisfying the check of
        // another.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(texture.Load(file.string(), 0, true)) << c.name;
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(texture.loaded);
        EXPECT_NE(output.find("Texture: [" + file.string() + "] " + c.reason), std::string::npos) << output;
        EXPECT_NE(output.find("Loading Failed: Texture " + file.string() + " load fails"), std::string::npos)
            << output;
    }

    AssetStore store;
    const std::string cut = (folder / "cut.png").string();
    testing::internal::CaptureStderr();
    // Equal results alone would not show that the second call skipped the file; the single "load
    // fails" in the output does.
    EXPECT_EQ(store.LoadTexture(cut), store.LoadTexture(cut));
    EXPECT_EQ(CountOf(testing::internal::GetCapturedStderr(), "load fails"), 1u);
    fs::remove_all(folder);
}

}  // namespace
