/*
 * Turns a font file into one GL texture and one quad per character, then draws strings with them
 * glyph by glyph. Loading opens the face, renders each character through the face's glyph slot
 * into its texture, and finally builds a single vertex buffer from the stored metrics. A glyph's
 * index is its position in the metrics, the textures and the vertex buffer alike, so all three
 * must keep the same order. Drawing walks a text's glyph indices with a pen that moves by each
 * scaled advance. A failed load frees whatever it had made and returns a status code.
 */
#include "engine/graphics/overlay/Font.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/shaders/FontProgram.h"
#include "host/Files.h"

namespace {

// FreeType's 26.6 fixed-point values in whole pixels (rounding down, also when negative).
int32_t ToPixels(FT_Pos value) {
    // One pixel is 64 units: 100 gives 1, and -10 gives -1 rather than 0.
    return static_cast<int32_t>(value >> 6);
}

// FreeType's own text for each of its error codes, from its error list (the library's build here
// leaves FT_Error_String empty).
struct FreeTypeErrorText {
    int code;
    const char* text;
};
#undef FTERRORS_H_
// With the include guard undefined, the error header expands again here, and these macros turn its
// entries into the initialiser of the array below.
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST }
constexpr FreeTypeErrorText kFreeTypeErrors[] =
#include FT_ERRORS_H
    ;

const char* FreeTypeErrorString(FT_Error error) {
    for (const FreeTypeErrorText& each : kFreeTypeErrors) {
        if (each.code == error) return each.text;
    }
    return "unknown error";
}

// Hands `status` back unchanged, so a caller can report and return in one statement.
int ReportFailure(int status, const char* what, const std::string& file, FT_Error error) {
    std::fprintf(stderr, "Font: [%s] %s: %s (FreeType error %d)\n", file.c_str(), what, FreeTypeErrorString(error),
                 static_cast<int>(error));
    return status;
}

}  // namespace

Font::~Font() { Release(); }

int Font::Load(FT_LibraryRec_* library, const std::string& file) {
    const std::string path = host::ResolvePath(file);
    error = FT_New_Face(library, path.c_str(), 0, &face);
    if (error != 0) {
        // Keeps Release from passing a face that was never opened to FT_Done_Face.
        face = nullptr;
        return ReportFailure(kExitFontOpen, "cannot be opened", file, error);
    }
    error = FT_Set_Pixel_Sizes(face, 0, kFontPixelHeight);
    if (error != 0) {
        // Release leaves `error` alone, so the report below still has the code.
        Release();
        return ReportFailure(kExitFontSize, "cannot be sized to 72 pixels", file, error);
    }

    // StoreGlyph writes by index, so every slot must exist before rendering starts.
    glyphs.resize(kGlyphCount);
    // The texture binds in RenderGlyphs act on the active unit, the same unit 0 that DrawText
    // selects.
    SetCachedActiveTexture(0);
    glGenTextures(kGlyphCount, textures.data());
    const int status = RenderGlyphs(file);
    if (status != kFontLoaded) {
        Release();
        return status;
    }
    CreateGlyphBuffers();
    return kFontLoaded;
}

// The face has a single glyph slot that each load overwrites, so a character's metrics and bitmap
// are taken before the next one is loaded. A character the font lacks maps to glyph 0, the font's
// missing-glyph shape, and is not an error by itself.
int Font::RenderGlyphs(const std::string& file) {
    std::vector<uint8_t> image;
    for (int32_t code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        error = FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(code)), FT_LOAD_DEFAULT);
        if (error != 0) return ReportFailure(kExitGlyphLoad, "has a glyph that cannot be loaded", file, error);
        error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        if (error != 0) return ReportFailure(kExitGlyphRender, "has a glyph that cannot be rendered", file, error);

        const int32_t index = code - kFirstGlyphCode;
        StoreGlyph(index);
        const Glyph& glyph = glyphs[index];
        BuildGlyphImage(glyph, image);
        glBindTexture(GL_TEXTURE_2D, textures[index]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Only level 0 is uploaded; the default minification filter needs mipmaps and would leave
        // the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Padded widths are multiples of 4, so the default unpack alignment of 4 holds.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, glyph.paddedWidth, glyph.paddedRows, 0, GL_RED, GL_UNSIGNED_BYTE,
                     image.empty() ? nullptr : image.data());
    }
    return kFontLoaded;
}

void Font::StoreGlyph(int32_t index) {
    const FT_GlyphSlot slot = face->glyph;
    Glyph& glyph = glyphs[index];
    glyph.height = ToPixels(slot->metrics.height);
    glyph.width = ToPixels(slot->metrics.width);
    glyph.bearingX = ToPixels(slot->metrics.horiBearingX);
    glyph.bearingY = ToPixels(slot->metrics.horiBearingY);
    glyph.advance = ToPixels(slot->metrics.horiAdvance);
    const FT_Bitmap& bitmap = slot->bitmap;
    // The pitch goes along because a bitmap row can take more bytes than its width.
    StoreGlyphBitmap(bitmap.buffer, static_cast<int32_t>(bitmap.rows), static_cast<int32_t>(bitmap.width),
                     bitmap.pitch, glyph);
}

void Font::CreateGlyphBuffers() {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Uploads into the buffer bound just above; the attribute pointers below then record that
    // buffer in the vertex array.
    BuildGlyphQuads();
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GlyphVertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GlyphVertex),
                          reinterpret_cast<const void*>(offsetof(GlyphVertex, texCoord)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
}

// Corners are relative to the pen on the baseline, with y upward. Bearing (2, 12) and size 10 x 15
// give x from 2 to 12 and y from 12 down to -3. Each glyph must add exactly four vertices, since
// DrawText finds glyph i at vertex 4 x i.
void Font::BuildGlyphQuads() {
    vertices.clear();
    vertices.reserve(4 * kGlyphCount);
    for (const Glyph& glyph : glyphs) {
        const float x0 = static_cast<float>(glyph.bearingX);
        const float x1 = static_cast<float>(glyph.bearingX + glyph.width);
        const float top = static_cast<float>(glyph.bearingY);
        const float bottom = static_cast<float>(glyph.bearingY - glyph.height);
        // A counter-clockwise strip. NOTE: the texture coordinates span the whole padded
        // texture, padding included.
        vertices.push_back({{x1, top, 0.0f}, {1.0f, 1.0f}});
        vertices.push_back({{x0, top, 0.0f}, {0.0f, 1.0f}});
        vertices.push_back({{x1, bottom, 0.0f}, {1.0f, 0.0f}});
        vertices.push_back({{x0, bottom, 0.0f}, {0.0f, 0.0f}});
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlyphVertex)), vertices.data(),
                 GL_STATIC_DRAW);
}

// Left-aligned text starts at its position, centred text half its width before it, and any other
// alignment ends there. Advances of 20 and 30 at scale 0.5 make a width of 25, so at x = 100 the
// start is 87.5 when centred and 75 when right-aligned.
float Font::GetTextStartX(const TextObject& text) const {
    if (text.alignment == kAlignLeft) return text.position.x;
    const float scale = GetTextScale(text.size);
    float width = 0.0f;
    for (int32_t index : text.glyphs) {
        // DrawText skips such indices too, so they must add no width.
        if (index < 0 || index >= static_cast<int32_t>(glyphs.size())) continue;
        width += static_cast<float>(glyphs[index].advance) * scale;
    }
    if (text.alignment == kAlignCentre) width *= 0.5f;
    return text.position.x - width;
}

// The matrix upload goes to the program in use, so `program` must already be current.
void Font::DrawText(const glm::mat4& projection, const FontProgram& program, const TextObject& text) const {
    if (vertexArray == 0) return;  // never loaded
    const float scale = GetTextScale(text.size);
    glm::vec2 pen(GetTextStartX(text), text.position.y);

    glBindVertexArray(vertexArray);
    SetCachedActiveTexture(0);
    for (int32_t index : text.glyphs) {
        // Only the 95 printable characters have a glyph.
        if (index < 0 || index >= kGlyphCount) continue;
        // Scaling applies before the translation: at scale 0.5 with the pen at (100, 50), corner
        // (2, 12) lands at (101, 56).
        const glm::mat4 placement = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(pen, 0.0f)),
                                               glm::vec3(scale, scale, 1.0f));
        const glm::mat4 wvp = projection * placement;
        glUniformMatrix4fv(program.wvpMatrix, 1, GL_FALSE, glm::value_ptr(wvp));
        glBindTexture(GL_TEXTURE_2D, textures[index]);
        glDrawArrays(GL_TRIANGLE_STRIP, 4 * index, 4);
        pen.x += static_cast<float>(glyphs[index].advance) * scale;
    }
    glBindVertexArray(0);
}

// Each handle is tested and then reset, so this also works after a partial load or a second call.
// The GL context and the FreeType library must still exist when it runs.
void Font::Release() {
    glyphs.clear();
    vertices.clear();
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
    vertexBuffer = 0;
    vertexArray = 0;
    // The names are generated in one call, so the first stands for the whole set.
    if (textures[0] != 0) glDeleteTextures(kGlyphCount, textures.data());
    textures.fill(0);
    if (face != nullptr) FT_Done_Face(face);
    face = nullptr;
}
