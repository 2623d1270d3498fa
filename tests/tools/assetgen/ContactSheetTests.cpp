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

namespace {

constexpr int kColumns = 8;
constexpr int kCellWidth = 230;
constexpr int kCellHeight = 160;
constexpr int kThumbWidth = 210;
constexpr int kThumbHeight = 124;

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
            const bool dark = (static_cast<int>((x - x0) / step) + static_cast<int>((y - y0) / step)) % 2 == 0;
            glColor4f(dark ? 0.32f : 0.42f, dark ? 0.32f : 0.42f, dark ? 0.36f : 0.46f, 1.0f);
            Rect(x, y, std::min(x + step, x1), std::min(y + step, y1));
        }
    }
}

// White label text into a bottom-row-first RGBA buffer, baseline at (x, y from the bottom).
void Label(FT_Face face, std::vector<uint8_t>& pixels, int width, int height, int x, int y, const std::string& text) {
    for (char c : text) {
        if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int ty = y + face->glyph->bitmap_top - static_cast<int>(row);
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int tx = x + face->glyph->bitmap_left + static_cast<int>(col);
                if (tx < 0 || tx >= width || ty < 0 || ty >= height) continue;
                const uint8_t v = bitmap.buffer[row * bitmap.pitch + col];
                uint8_t* p = &pixels[(static_cast<size_t>(ty) * width + tx) * 4];
                for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(p[k] + (255 - p[k]) * v / 255);
            }
        }
        x += static_cast<int>(face->glyph->advance.x >> 6);
    }
}

bool SavePng(const std::string& path, const std::vector<uint8_t>& bottomFirst, int width, int height) {
    ILuint image = ilGenImage();
    ilBindImage(image);
    bool saved = ilTexImage(width, height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, const_cast<uint8_t*>(bottomFirst.data()));
    if (saved) {
        ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
        ilEnable(IL_FILE_OVERWRITE);
        saved = ilSave(IL_PNG, path.c_str()) == IL_TRUE;
    }
    ilDeleteImage(image);
    return saved;
}

TEST(ContactSheet, EveryPictureDrawsThroughTheEngineTextureLoader) {
    GLTestContext context(64, 64);
    ASSERT_TRUE(context.IsReady());
    ilInit();
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
    ilEnable(IL_ORIGIN_SET);

    std::vector<PicturePath> pictures = kUiPictures;
    pictures.insert(pictures.end(), kEffectPictures.begin(), kEffectPictures.end());
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * kCellWidth, height = rows * kCellHeight;
    TestFramebuffer target(width, height);
    ASSERT_TRUE(target.IsComplete());

    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    for (size_t i = 0; i < pictures.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const float cellX = static_cast<float>(column * kCellWidth + (kCellWidth - kThumbWidth) / 2);
        const float cellY = static_cast<float>(height - (row + 1) * kCellHeight + 26);
        // Fit the picture's on-screen shape into the thumbnail box.
        const float aspect = static_cast<float>(pictures[i].width) / pictures[i].height;
        float w = kThumbWidth, h = kThumbWidth / aspect;
        if (h > kThumbHeight) {
            h = kThumbHeight;
            w = kThumbHeight * aspect;
        }
        const float x0 = cellX + (kThumbWidth - w) * 0.5f, y0 = cellY + (kThumbHeight - h) * 0.5f;
        glDisable(GL_TEXTURE_2D);
        Checkerboard(x0, y0, x0 + w, y0 + h);

        Texture texture;
        EXPECT_TRUE(texture.Load(pictures[i].path, 0, false)) << pictures[i].path;
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glColor4f(1, 1, 1, 1);
        Rect(x0, y0, x0 + w, y0 + h);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glDisable(GL_TEXTURE_2D);
    glFinish();
    std::vector<uint8_t> pixels = target.ReadPixels();

    FT_Library library;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, host::ResolvePath("data/fonts/ravelmono_modified.ttf").c_str(), 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, 11);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        std::string name = pictures[i].path;
        name = name.substr(name.find("texture/") + 8);
        if (name.size() > 34) name = "..." + name.substr(name.size() - 31);
        Label(face, pixels, width, height, column * kCellWidth + 8, height - (row + 1) * kCellHeight + 10, name);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    const std::filesystem::path folder = std::filesystem::path(OSTRAVEL_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(SavePng((folder / "contact-sheet.png").string(), pixels, width, height));
}

}  // namespace
