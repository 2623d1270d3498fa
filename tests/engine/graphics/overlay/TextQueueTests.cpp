/*
 * Tests the overlay's text queue and font table without a GL context. The fixture swaps the state
 * cache's GL calls for empty functions, sizes the text records and registers one font; the tests
 * then queue texts by font name and look at the records and the count. Texts fill the records from
 * the front, and drawing sets the count back to zero so that they are reused. The last test checks
 * the matrix from overlay units to clip space.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/overlay/Font.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/memory/MemoryManager.h"

namespace {

// GL state calls that go nowhere, so that Draw runs without a context: with no programs it only
// sets state through the cache.
void NoActiveTexture(GLenum) {}
void NoViewport(GLint, GLint, GLsizei, GLsizei) {}
void NoCapability(GLenum) {}
void NoBlendFunc(GLenum, GLenum) {}
void NoClearDepth(GLdouble) {}
void NoClearColor(GLfloat, GLfloat, GLfloat, GLfloat) {}
void NoMode(GLenum) {}
const GLStateCalls kNoGLState = {NoActiveTexture, NoViewport, NoCapability, NoCapability, NoBlendFunc,
                                 NoClearDepth,    NoClearColor, NoMode,     NoMode};

// An overlay with its 512 texts and one (unrendered) font named "Known", without GL.
class TextQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallGLStateCalls(&kNoGLState);
        // The vector keeps this size throughout; textCount says how many records at its front are
        // in use.
        overlay.texts.resize(kMaxQueuedTexts);
        font = NewObject<Font>();
        overlay.fonts.emplace("Known", font);
    }
    void TearDown() override { InstallGLStateCalls(nullptr); }

    void Queue(const char* fontName, const std::string& text, float depth = 0.0f) {
        overlay.QueueText(fontName, text, {0.1f, 0.2f}, depth, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f), 2.0f, 2);
    }

    UIManager overlay;
    Font* font = nullptr;
};

TEST_F(TextQueueTest, QueuedTextKeepsItsFieldsAndPrintableCharacters) {
    // A glyph is the character code minus 32, so '~' (126) gives 94 and the space gives 0, which
    // is kept.
    Queue("Known", "A~ b\n\x7f\xc3\xa9!");
    ASSERT_EQ(overlay.textCount, 1);
    const TextObject& text = overlay.texts[0];
    EXPECT_EQ(text.font, font);
    EXPECT_EQ(text.position, glm::vec2(0.1f, 0.2f));
    EXPECT_EQ(text.colour, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(text.size, 2.0f);
    EXPECT_EQ(text.alignment, 2);
    // Control characters, DEL and the bytes of a UTF-8 letter have no glyph.
    EXPECT_EQ(text.glyphs, (std::vector<int32_t>{'A' - 32, '~' - 32, 0, 'b' - 32, '!' - 32}));
}

TEST_F(TextQueueTest, UnknownFontsAndTextsPastTheLimitAreNotQueued) {
    Queue("Missing", "lost");
    EXPECT_EQ(overlay.textCount, 0);
    for (int i = 0; i < kMaxQueuedTexts + 3; ++i) Queue("Known", "x", static_cast<float>(i));
    EXPECT_EQ(overlay.textCount, kMaxQueuedTexts);
    // Each depth is the text's own number, so the last record shows that the three extra texts
    // were dropped and did not overwrite it.
    EXPECT_FLOAT_EQ(overlay.texts.back().depth, static_cast<float>(kMaxQueuedTexts - 1));
}

TEST_F(TextQueueTest, DrawEmptiesTheQueueForTheNextFrame) {
    Queue("Known", "one");
    Queue("Known", "two");
    overlay.SortByDepth();
    overlay.Draw(16.0f / 9.0f);
    EXPECT_EQ(overlay.textCount, 0);
    Queue("Known", "three");
    EXPECT_EQ(overlay.textCount, 1);
    EXPECT_EQ(overlay.texts[0].glyphs.size(), 5u);
}

TEST_F(TextQueueTest, UnloadForgetsTheFontAndIgnoresUnknownNames) {
    overlay.UnloadFont("Missing");
    EXPECT_EQ(overlay.fonts.size(), 1u);
    overlay.UnloadFont("Known");
    EXPECT_TRUE(overlay.fonts.empty());
    Queue("Known", "gone");
    EXPECT_EQ(overlay.textCount, 0);
}

TEST(UnitToClip, MapsOverlayUnitsOntoClipSpace) {
    InitUnitToClipMatrix();
    glm::mat4 projection = g_UnitToClipMatrix;
    // Scaling the y column by the aspect ratio leaves the translation alone. At 16:9 the top edge
    // is y = 9/16 = 0.5625, and 0.5625 * 16/9 = 1, which lands on clip 1 just as x = 1 does.
    projection[1] *= 16.0f / 9.0f;
    EXPECT_EQ(projection * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), glm::vec4(-1.0f, -1.0f, 0.0f, 1.0f));
    const glm::vec4 topRight = projection * glm::vec4(1.0f, 0.5625f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(topRight.x, 1.0f);
    EXPECT_FLOAT_EQ(topRight.y, 1.0f);
}

}  // namespace
