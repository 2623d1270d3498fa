#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <IL/il.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/graphics/assets/Texture.h"
#include "engine/graphics/assets/formats/ModelFormat.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/overlay/Font.h"
#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/graphics/shaders/FontProgram.h"
#include "engine/graphics/shaders/ProgramRegistry.h"
#include "engine/graphics/shaders/ShaderEffects.h"
#include "engine/graphics/shaders/ShaderSourceLibrary.h"
#include "engine/graphics/shaders/UIProgram.h"
#include "tests/support/GLTestContext.h"

namespace {

namespace fs = std::filesystem;

// A 160 x 90 target: one overlay unit is 160 pixels in both directions.
constexpr int kWidth = 160;
constexpr int kHeight = 90;
constexpr float kPixelsPerUnit = 160.0f;
const char* kFontFile = "data/fonts/Georgia.ttf";

// The unit quad centred on the origin, texture coordinate (0, 0) at the bottom left.
void WriteQuad(const std::string& path) {
    ModelFileData quad;
    const glm::vec2 corners[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const glm::vec2& corner : corners) {
        ModelVertex vertex;
        vertex.position = glm::vec3(corner, 0.0f);
        vertex.texCoord = corner + glm::vec2(0.5f);
        quad.vertices.push_back(vertex);
    }
    quad.indices = {0, 1, 2, 0, 2, 3};
    std::ofstream out(path, std::ios::binary);
    std::string error;
    ASSERT_TRUE(WriteModelFile(out, quad, error)) << error;
}

// A 2 x 2 uncompressed 32-bit TGA of one colour.
void WriteTga(const std::string& path, glm::u8vec4 colour) {
    std::vector<uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8};
    for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), {colour.b, colour.g, colour.r, colour.a});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

glm::mat4 Place(float x, float y, float width, float height) {
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(x, y, 0.0f)), glm::vec3(width, height, 1.0f));
}

// The overlay set up as the renderer does, with the shipped "ui" and "font" programs, a quad
// fixture, the debug font and two one-colour textures, drawing into a 160 x 90 target.
class OverlayDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context.IsReady());
        ASSERT_TRUE(target.IsComplete());
        ilInit();
        ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
        ilEnable(IL_ORIGIN_SET);
        // One folder per test: ctest runs them in parallel processes, which would otherwise
        // read each other's half-written fixtures.
        folder = fs::path(OSTRAVEL_BINARY_DIR) / "test-scratch" / "OverlayDrawTest" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(folder);
        WriteQuad((folder / "quad.vmsh").string());
        WriteTga((folder / "red.tga").string(), {255, 0, 0, 255});
        WriteTga((folder / "green.tga").string(), {0, 255, 0, 255});

        ASSERT_TRUE(LoadShaderEffects(sources, programs));
        overlay.Init(programs.GetAs<UIProgram>("ui"), programs.GetAs<FontProgram>("font"),
                     (folder / "quad.vmsh").string());
        ASSERT_NE(overlay.uiProgram, nullptr);
        ASSERT_NE(overlay.fontProgram, nullptr);
        ASSERT_EQ(overlay.LoadFont(kFontFile, "DebugFont"), kFontLoaded);
        red = overlay.LoadTexture((folder / "red.tga").string());
        green = overlay.LoadTexture((folder / "green.tga").string());

        target.Bind();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void TearDown() override {
        overlay.Shutdown();
        DestroyShaderPrograms(programs);
    }

    void DrawFrame() {
        overlay.SortByDepth();
        overlay.Draw(16.0f / 9.0f);
    }

    // The pixel rectangle, bottom-left inclusive and top-right exclusive, that the glyphs of a
    // left-aligned one-line text cover according to the font's metrics.
    struct Box {
        float x0, y0, x1, y1;
    };
    Box TextBox(const std::string& text, glm::vec2 position, float size) const {
        const Font& font = *overlay.fonts.at("DebugFont");
        const float s = GetTextScale(size);
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        float pen = position.x;
        for (char c : text) {
            const Glyph& glyph = font.glyphs[c - 32];
            box.x0 = std::min(box.x0, (pen + glyph.bearingX * s) * kPixelsPerUnit);
            box.x1 = std::max(box.x1, (pen + (glyph.bearingX + glyph.width) * s) * kPixelsPerUnit);
            box.y0 = std::min(box.y0, (position.y + (glyph.bearingY - glyph.height) * s) * kPixelsPerUnit);
            box.y1 = std::max(box.y1, (position.y + glyph.bearingY * s) * kPixelsPerUnit);
            pen += glyph.advance * s;
        }
        return box;
    }

    // Pixels whose colour satisfies `lit`, inside and outside the box (one pixel of slack).
    template <typename Predicate>
    std::pair<int, int> CountLit(const Box& box, Predicate lit) const {
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!lit(target.ReadPixel(x, y))) continue;
                const bool in = x + 1 >= box.x0 && x <= box.x1 && y + 1 >= box.y0 && y <= box.y1;
                (in ? inside : outside) += 1;
            }
        }
        return {inside, outside};
    }

    GLTestContext context{kWidth, kHeight};
    TestFramebuffer target{kWidth, kHeight};
    ShaderSourceLibrary sources;
    ProgramRegistry programs;
    UIManager overlay;
    fs::path folder;
    int32_t red = -1;
    int32_t green = -1;
};

bool IsRed(glm::u8vec4 p) { return p.r > 200 && p.g < 50 && p.b < 50; }
bool IsGreen(glm::u8vec4 p) { return p.g > 200 && p.r < 50 && p.b < 50; }
bool IsWhitish(glm::u8vec4 p) { return p.r > 60 && p.g > 60 && p.b > 60; }
bool IsBlack(glm::u8vec4 p) { return p.r == 0 && p.g == 0 && p.b == 0; }

TEST_F(OverlayDrawTest, SpriteAndTextLandWhereTheOverlayUnitsPutThem) {
    // A red square of 0.125 units centred on (0.25, 0.28125): pixels 30-50 across, 35-55 up.
    overlay.AddSprite(red)->transform = Place(0.25f, 0.28125f, 0.125f, 0.125f);
    // Full-screen sprites that must not show: hidden, without texture, with a texture index past the list.
    UISprite* hidden = overlay.AddSprite(green);
    hidden->transform = Place(0.5f, 0.28125f, 1.0f, 0.5625f);
    hidden->visible = 0;
    overlay.AddSprite(-1)->transform = hidden->transform;
    overlay.AddSprite(99)->transform = hidden->transform;
    // A white text whose 72 pixels span 0.15 units (24 pixels).
    const glm::vec2 position(0.6f, 0.2f);
    const float size = 4096.0f / 72.0f * 0.15f;
    overlay.QueueText("DebugFont", "HI", position, 0.0f, glm::vec4(1.0f), size, kAlignLeft);
    DrawFrame();

    EXPECT_TRUE(IsRed(target.ReadPixel(40, 45)));
    EXPECT_TRUE(IsRed(target.ReadPixel(31, 36)));
    EXPECT_TRUE(IsRed(target.ReadPixel(48, 53)));
    for (auto [x, y] : {std::pair{28, 45}, {52, 45}, {40, 33}, {40, 57}, {5, 5}, {150, 85}}) {
        EXPECT_TRUE(IsBlack(target.ReadPixel(x, y))) << x << "," << y;
    }
    const Box box = TextBox("HI", position, size);
    const auto [inside, outside] = CountLit(box, IsWhitish);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, static_cast<int>((box.x1 - box.x0) * (box.y1 - box.y0) * 0.15f));
    EXPECT_EQ(overlay.textCount, 0);

    // The state the 3-D passes expect is back.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(g_GLStateCache.blendEnabled, 0);
    EXPECT_EQ(g_GLStateCache.depthTestEnabled, 1);
}

TEST_F(OverlayDrawTest, DepthDecidesWhatLiesOnTop) {
    // A full-screen panel at depth 100 covers a text at 0; a text at 200 lies over the panel.
    overlay.AddSprite(green)->transform = Place(0.5f, 0.28125f, 1.0f, 0.5625f);
    overlay.sprites.back()->depth = 100.0f;
    const float size = 4096.0f / 72.0f * 0.15f;
    overlay.QueueText("DebugFont", "HH", {0.6f, 0.2f}, 200.0f, glm::vec4(1.0f), size, kAlignLeft);
    overlay.QueueText("DebugFont", "HH", {0.1f, 0.2f}, 0.0f, glm::vec4(1.0f), size, kAlignLeft);
    DrawFrame();

    const auto [coveredInside, coveredOutside] = CountLit(TextBox("HH", {0.1f, 0.2f}, size), IsWhitish);
    EXPECT_EQ(coveredInside, 0);
    const Box over = TextBox("HH", {0.6f, 0.2f}, size);
    EXPECT_GT(CountLit(over, IsWhitish).first, 0);
    EXPECT_EQ(coveredOutside, CountLit(over, IsWhitish).first);  // every white pixel is the top text's
    EXPECT_TRUE(IsGreen(target.ReadPixel(5, 5)));

    // A text not queued again is gone the next frame.
    glClear(GL_COLOR_BUFFER_BIT);
    DrawFrame();
    EXPECT_EQ(CountLit(over, IsWhitish).first, 0);
}

TEST_F(OverlayDrawTest, CentredTextStraddlesItsPosition) {
    const float size = 4096.0f / 72.0f * 0.15f;
    overlay.QueueText("DebugFont", "HH", {0.5f, 0.2f}, 0.0f, glm::vec4(1.0f), size, kAlignCentre);
    DrawFrame();
    // "HH" is symmetric: as much lies left of x = 80 as right of it.
    int left = 0, right = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (IsWhitish(target.ReadPixel(x, y))) (x < 80 ? left : right) += 1;
        }
    }
    EXPECT_GT(left, 20);
    EXPECT_NEAR(left, right, (left + right) / 8);
}

TEST_F(OverlayDrawTest, TexturesFontsAndClear) {
    // Every load is a new index, also for a file already loaded and for one that fails.
    const int32_t again = overlay.LoadTexture((folder / "red.tga").string());
    const int32_t missing = overlay.LoadTexture((folder / "none.tga").string());
    EXPECT_EQ(again, red + 2);
    EXPECT_EQ(missing, again + 1);
    EXPECT_NE(overlay.textures[again]->name, overlay.textures[red]->name);
    EXPECT_EQ(overlay.textures[missing]->name, 0u);
    EXPECT_EQ(overlay.textures[red]->unit, 0);

    // A second font under a taken name is dropped; the first stays.
    Font* first = overlay.fonts.at("DebugFont");
    EXPECT_EQ(overlay.LoadFont("data/fonts/ravelmono_modified.ttf", "DebugFont"), kFontLoaded);
    EXPECT_EQ(overlay.fonts.at("DebugFont"), first);
    EXPECT_EQ(overlay.fonts.size(), 1u);

    overlay.AddSprite(red);
    const GLuint name = overlay.textures[red]->name;
    overlay.Clear();
    EXPECT_TRUE(overlay.sprites.empty());
    EXPECT_TRUE(overlay.textures.empty());
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(overlay.fonts.size(), 1u);  // fonts are not the screens' textures
}

}  // namespace
