#include "engine/graphics/overlay/Glyph.h"

#include <cstddef>
#include <cstring>

int32_t RoundUpToMultipleOfFour(int32_t value) {
    return (value + 3) & ~3;
}

void StoreGlyphBitmap(const uint8_t* buffer, int32_t rows, int32_t width, int32_t pitch, Glyph& glyph) {
    glyph.bitmapRows = rows;
    glyph.bitmapWidth = width;
    glyph.paddedRows = RoundUpToMultipleOfFour(rows);
    glyph.paddedWidth = RoundUpToMultipleOfFour(width);
    glyph.pixels.assign(static_cast<size_t>(rows) * static_cast<size_t>(width), 0);
    if (rows <= 0 || width <= 0 || buffer == nullptr) return;

    // Rows are stepped by the pitch, which may exceed the width; with an upward flow the buffer
    // starts at the bottom row, so the top row lies (rows - 1) rows further on.
    const uint8_t* top = pitch >= 0 ? buffer : buffer - static_cast<std::ptrdiff_t>(pitch) * (rows - 1);
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* source = top + static_cast<std::ptrdiff_t>(pitch) * (rows - 1 - y);
        std::memcpy(&glyph.pixels[static_cast<size_t>(y) * width], source, static_cast<size_t>(width));
    }
}

void BuildGlyphImage(const Glyph& glyph, std::vector<uint8_t>& image) {
    image.assign(static_cast<size_t>(glyph.paddedRows) * static_cast<size_t>(glyph.paddedWidth), 0);
    for (int32_t y = 0; y < glyph.bitmapRows; ++y) {
        std::memcpy(&image[static_cast<size_t>(y) * glyph.paddedWidth],
                    &glyph.pixels[static_cast<size_t>(y) * glyph.bitmapWidth],
                    static_cast<size_t>(glyph.bitmapWidth));
    }
}
