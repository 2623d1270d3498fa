#pragma once
// One printable character of a Font: its metrics in pixels of the 72-pixel rendering and a copy
// of its rendered coverage bitmap. The helpers below are the pure steps of turning a rasterised
// bitmap into the glyph's texture image.

#include <cstdint>
#include <vector>

struct Glyph {
    int32_t height = 0;       // metric height in pixels
    int32_t width = 0;        // metric width in pixels
    int32_t bearingX = 0;     // left edge relative to the pen
    int32_t bearingY = 0;     // top edge above the baseline
    int32_t advance = 0;      // pen advance in pixels
    int32_t bitmapRows = 0;   // rows of the rendered bitmap
    int32_t bitmapWidth = 0;  // width of the rendered bitmap
    int32_t paddedRows = 0;   // bitmapRows rounded up to a multiple of 4
    int32_t paddedWidth = 0;  // bitmapWidth rounded up to a multiple of 4
    std::vector<uint8_t> pixels;  // bitmapRows x bitmapWidth bytes, bottom row first
};

// The next multiple of 4 at or above `value` (0 stays 0).
int32_t RoundUpToMultipleOfFour(int32_t value);

// Stores a rasterised bitmap in `glyph`: its rows and width, the padded sizes and a copy of the
// pixels with the rows reversed (the bitmap's last row becomes row 0). `pitch` is the byte offset
// from one row to the one below it; negative when the bitmap is stored bottom row first.
void StoreGlyphBitmap(const uint8_t* buffer, int32_t rows, int32_t width, int32_t pitch, Glyph& glyph);

// The texture image of a glyph: paddedRows x paddedWidth bytes, the stored pixels in the
// bottom-left corner, zero padding above and to the right. Reuses `image`'s storage.
void BuildGlyphImage(const Glyph& glyph, std::vector<uint8_t>& image);
