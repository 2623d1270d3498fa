// The game's text font: DejaVu Sans Mono with a larger em (smaller glyphs at the game's fixed
// 72-pixel height), so that the texts fit the room their screens give them.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/assetgen/AssetGen.h"

namespace {

const char* const kSourceFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* const kGameFont = "data/fonts/ravelmono_modified.ttf";

// The game renders its font at this pixel height and scales a text's pixels by size / 4096.
constexpr unsigned kGamePixelHeight = 72;

// How to play's page number, "Pg 1" to "Pg 3": size 1.5 from x 0.888, left of the right page
// arrow (centre 0.95, 0.03515625 wide), all in overlay units.
constexpr float kPageNumberX = 0.888f;
constexpr float kPageNumberSize = 1.5f;
constexpr float kRightArrowLeft = 0.95f - 0.03515625f * 0.5f;

using Bytes = std::vector<uint8_t>;

uint32_t ReadU32(const Bytes& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

void WriteU32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Sum of the big-endian words of bytes [begin, begin + length), the last one padded with zeros.
uint32_t CheckSum(const Bytes& bytes, size_t begin, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 4) {
        uint32_t word = 0;
        for (size_t b = 0; b < 4; ++b) word = word << 8 | (i + b < length ? bytes[begin + i + b] : 0);
        sum += word;
    }
    return sum;
}

// Offset of the table directory entry for `tag`; 0 when the font has none.
size_t FindTableEntry(const Bytes& font, const char* tag) {
    if (font.size() < 12) return 0;
    const unsigned tableCount = static_cast<unsigned>(font[4]) << 8 | font[5];
    for (unsigned t = 0; t < tableCount; ++t) {
        const size_t entry = 12 + 16 * static_cast<size_t>(t);
        if (entry + 16 > font.size()) return 0;
        if (std::memcmp(&font[entry], tag, 4) == 0) return entry;
    }
    return 0;
}

// The font with its head table's units per em set, checksums made right again.
bool WithUnitsPerEm(const Bytes& source, unsigned unitsPerEm, Bytes& font) {
    font = source;
    const size_t entry = FindTableEntry(font, "head");
    if (entry == 0) return false;
    const size_t head = ReadU32(font, entry + 8), length = ReadU32(font, entry + 12);
    if (length < 54 || head + length > font.size()) return false;
    font[head + 18] = static_cast<uint8_t>(unitsPerEm >> 8);
    font[head + 19] = static_cast<uint8_t>(unitsPerEm);
    WriteU32(font, head + 8, 0);  // checkSumAdjustment, summed as 0
    WriteU32(font, entry + 4, CheckSum(font, head, length));
    WriteU32(font, head + 8, 0xB1B0AFBAu - CheckSum(font, 0, font.size()));
    return true;
}

// Right end of the text's last glyph in overlay units, laid out as the game lays out its texts:
// whole-pixel advances, bearings and widths at the game's pixel height.
bool TextRightEnd(FT_Library library, const Bytes& font, const std::string& text, float x, float size, float& right) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, font.data(), static_cast<FT_Long>(font.size()), 0, &face) != 0) return false;
    bool ok = FT_Set_Pixel_Sizes(face, 0, kGamePixelHeight) == 0;
    long pen = 0, end = 0;
    for (size_t i = 0; ok && i < text.size(); ++i) {
        ok = FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<unsigned char>(text[i])), FT_LOAD_DEFAULT) == 0;
        if (!ok) break;
        const FT_Glyph_Metrics& metrics = face->glyph->metrics;
        if (metrics.width > 0) end = pen + (metrics.horiBearingX >> 6) + (metrics.width >> 6);
        pen += metrics.horiAdvance >> 6;
    }
    FT_Done_Face(face);
    right = x + static_cast<float>(end) * size / 4096.0f;
    return ok;
}

// Whether every page number ends left of the right page arrow.
bool PageNumbersFit(FT_Library library, const Bytes& font, bool& fits) {
    fits = true;
    for (int page = 1; page <= 3; ++page) {
        float right = 0.0f;
        if (!TextRightEnd(library, font, "Pg " + std::to_string(page), kPageNumberX, kPageNumberSize, right)) return false;
        fits = fits && right <= kRightArrowLeft;
    }
    return true;
}

// The smallest change of the em, in steps of 1/64 of the source's, that fits the page numbers.
bool FitFont(FT_Library library, const Bytes& source, Bytes& font) {
    const size_t entry = FindTableEntry(source, "head");
    if (entry == 0) return false;
    const size_t head = ReadU32(source, entry + 8);
    if (head + 20 > source.size()) return false;
    const unsigned sourceUnits = static_cast<unsigned>(source[head + 18]) << 8 | source[head + 19];
    for (unsigned units = sourceUnits; units <= 16384; units += sourceUnits / 64) {
        bool fits = false;
        if (!WithUnitsPerEm(source, units, font) || !PageNumbersFit(library, font, fits)) return false;
        if (fits) return true;
    }
    return false;
}

}  // namespace

bool GenerateFonts(const AssetGenContext& context) {
    std::ifstream in(kSourceFont, std::ios::binary);
    const Bytes source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (source.empty()) {
        std::fprintf(stderr, "assetgen: [%s] font cannot be read\n", kSourceFont);
        return false;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "assetgen: FreeType could not start\n");
        return false;
    }
    Bytes font;
    const bool fitted = FitFont(library, source, font);
    FT_Done_FreeType(library);
    if (!fitted) {
        std::fprintf(stderr, "assetgen: [%s] no em size fits the page numbers\n", kSourceFont);
        return false;
    }

    const std::filesystem::path path = std::filesystem::path(context.runDir) / kGameFont;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "assetgen: [%s] cannot be written\n", path.string().c_str());
        return false;
    }
    return true;
}
