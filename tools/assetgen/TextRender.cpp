/*
 * Turns UTF-8 text into code points and then, through FreeType, into widths, line breaks or a
 * coverage mask. Init must succeed before the other TextRenderer methods, as they use the faces it
 * opened. Measure is the base of the layout: Render calls it to align, FitSize to shrink and Wrap
 * to break lines. Measure and Render first set the size on a shared face, and each glyph loaded
 * replaces the last one in that face's slot, so one renderer cannot serve two threads at once.
 */
#include "tools/assetgen/TextRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Indexed by FontFace, so the order here must follow the enum.
const char* kFaceFiles[kFontFaceCount] = {"DejaVuSans.ttf",     "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                                          "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf",     "DejaVuSerif-Bold.ttf"};

}  // namespace

// The lead byte tells how many bytes follow and gives the top bits; each further byte adds six.
// For C3 A9, extra is 1 and code starts at 3, then (3 << 6) | 0x29 gives 0xE9, an e with an acute
// accent.
std::vector<unsigned> DecodeUtf8(const std::string& text) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned code = c;
        if (c >= 0xf0) { extra = 3; code = c & 0x07; }
        else if (c >= 0xe0) { extra = 2; code = c & 0x0f; }
        else if (c >= 0xc0) { extra = 1; code = c & 0x1f; }
        else if (c >= 0x80) { out.push_back('?'); ++i; continue; }
        // A sequence cut off by the end of the text gives one '?' and stops, so the loop below
        // never reads past the end.
        if (i + extra >= text.size()) {
            out.push_back('?');
            break;
        }
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(code);
        i += 1 + extra;
    }
    return out;
}

TextRenderer::~TextRenderer() {
    // Faces go first: closing the library also frees the faces it still owns, and these pointers
    // would then dangle.
    for (FT_Face face : faces) {
        if (face) FT_Done_Face(face);
    }
    if (library) FT_Done_FreeType(library);
}

bool TextRenderer::Init(const std::string& fontDir) {
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "assetgen: FreeType could not start\n");
        return false;
    }
    for (int i = 0; i < kFontFaceCount; ++i) {
        const std::string path = fontDir + "/" + kFaceFiles[i];
        if (FT_New_Face(library, path.c_str(), 0, &faces[i]) != 0) {
            std::fprintf(stderr, "assetgen: [%s] font cannot be opened\n", path.c_str());
            // Left null so that the destructor skips it; faces opened earlier are closed there.
            faces[i] = nullptr;
            return false;
        }
    }
    return true;
}

FT_Face TextRenderer::SetSize(FontFace face, float size, float scale) {
    FT_Face f = faces[static_cast<int>(face)];
    // FreeType takes 1/64 points, and at 72 dpi a point is a pixel: size 20 at scale 2 gives 2560,
    // or 40 pixels.
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(size * scale * 64.0f)), 72, 72);
    return f;
}

float TextRenderer::Measure(FontFace face, float size, const std::string& text, float scale, float tracking) {
    FT_Face f = SetSize(face, size, scale);
    const std::vector<unsigned> codes = DecodeUtf8(text);
    float width = 0.0f;
    FT_UInt previous = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const FT_UInt index = FT_Get_Char_Index(f, codes[i]);
        if (previous && index && FT_HAS_KERNING(f)) {
            FT_Vector kern;
            FT_Get_Kerning(f, previous, index, FT_KERNING_DEFAULT, &kern);
            width += static_cast<float>(kern.x) / 64.0f;
        }
        if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) == 0) width += static_cast<float>(f->glyph->advance.x) / 64.0f;
        if (i + 1 < codes.size()) width += tracking * scale;
        previous = index;
    }
    // Summed in pixels at the real scale, so that hinted advances match those in Render, then
    // turned back into layout units.
    return width / scale;
}

Mask TextRenderer::Render(const Canvas& canvas, FontFace face, float size, float x, float y, Align align,
                          const std::string& text, float tracking) {
    const float scale = canvas.Scale();
    const float width = Measure(face, size, text, scale, tracking);
    float penX = x;
    if (align == Align::Centre) penX -= width * 0.5f;
    if (align == Align::Right) penX -= width;

    Mask mask(canvas.image.width, canvas.image.height);
    FT_Face f = SetSize(face, size, scale);
    float pen = penX * scale;
    const int baseline = static_cast<int>(std::lround(y * scale));
    FT_UInt previous = 0;
    for (unsigned code : DecodeUtf8(text)) {
        const FT_UInt index = FT_Get_Char_Index(f, code);
        if (previous && index && FT_HAS_KERNING(f)) {
            FT_Vector kern;
            FT_Get_Kerning(f, previous, index, FT_KERNING_DEFAULT, &kern);
            pen += static_cast<float>(kern.x) / 64.0f;
        }
        previous = index;
        if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_GlyphSlot g = f->glyph;
        const FT_Bitmap& bitmap = g->bitmap;
        // The pen keeps its fraction from glyph to glyph; only the drawn position is rounded, so
        // rounding errors do not add up.
        const int left = static_cast<int>(std::lround(pen)) + g->bitmap_left;
        const int top = baseline - g->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int ty = top + static_cast<int>(row);
            if (ty < 0 || ty >= mask.height) continue;
            // Rows are `pitch` bytes apart, which may be more than the width; the signed cast
            // keeps a negative pitch right.
            const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int tx = left + static_cast<int>(col);
                if (tx < 0 || tx >= mask.width) continue;
                float& v = mask.At(tx, ty);
                // Neighbouring glyphs may overlap, so coverage adds up and stops at 1.
                v = std::min(1.0f, v + static_cast<float>(src[col]) / 255.0f);
            }
        }
        pen += static_cast<float>(g->advance.x) / 64.0f + tracking * scale;
    }
    return mask;
}

// Steps down 4% at a time, with the tracking shrunk in proportion. The loop ends at the first size
// of 4 or less, even if the text is still too wide.
float TextRenderer::FitSize(FontFace face, float size, const std::string& text, float maxWidth, float scale,
                            float tracking) {
    float s = size;
    while (s > 4.0f && Measure(face, s, text, scale, tracking * s / size) > maxWidth) s *= 0.96f;
    return s;
}

std::vector<std::string> TextRenderer::Wrap(FontFace face, float size, const std::string& text, float maxWidth,
                                            float scale) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets an empty text give one empty line, and a final "\n" one more.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        size_t pos = 0;
        while (pos <= paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            if (space == std::string::npos) space = paragraph.size();
            const std::string word = paragraph.substr(pos, space - pos);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A word wider than maxWidth gets a line of its own and is not split.
            if (!line.empty() && Measure(face, size, candidate, scale) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            pos = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
