#pragma once
// Text for the generated pictures, rasterised by FreeType from the DejaVu faces of
// fonts-dejavu-core into coverage masks of a Canvas (sizes and positions in layout units).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <string>
#include <vector>

#include "tools/assetgen/Raster.h"

enum class FontFace { Sans, SansBold, Mono, MonoBold, Serif, SerifBold };
constexpr int kFontFaceCount = 6;

enum class Align { Left, Centre, Right };

class TextRenderer {
public:
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Opens the six faces from `fontDir`. False (with the file on stderr) when one is missing.
    bool Init(const std::string& fontDir);

    // Advance width of the text in layout units, for a canvas of `scale` pixels per unit.
    float Measure(FontFace face, float size, const std::string& text, float scale, float tracking = 0.0f);
    // Coverage of the text with its baseline through (x, y); x is the left end, the middle or the
    // right end by `align`. `tracking` adds space between letters.
    Mask Render(const Canvas& canvas, FontFace face, float size, float x, float y, Align align,
                const std::string& text, float tracking = 0.0f);
    // The largest size up to `size` at which the text fits in `maxWidth`.
    float FitSize(FontFace face, float size, const std::string& text, float maxWidth, float scale,
                  float tracking = 0.0f);
    // Splits the text into lines no wider than `maxWidth` (words kept whole; "\n" breaks).
    std::vector<std::string> Wrap(FontFace face, float size, const std::string& text, float maxWidth, float scale);

private:
    FT_Face SetSize(FontFace face, float size, float scale);

    FT_Library library = nullptr;
    std::array<FT_Face, kFontFaceCount> faces{};
};

// UTF-8 to code points (invalid bytes become '?').
std::vector<unsigned> DecodeUtf8(const std::string& text);
