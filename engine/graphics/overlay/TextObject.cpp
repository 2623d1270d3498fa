/*
 * Fills one queued text, turning its characters into glyph indices.
 */
#include "engine/graphics/overlay/TextObject.h"

void TextObject::SetText(Font* textFont, std::string_view text, glm::vec2 textPosition, float textDepth,
                         glm::vec4 textColour, float textSize, int32_t textAlignment) {
    glyphs.clear();
    colour = textColour;
    position = textPosition;
    font = textFont;
    alignment = textAlignment;
    depth = textDepth;
    size = textSize;
    for (char character : text) {
        // The signed cast makes bytes from 128 up negative, so the range test drops them; 'A' (65)
        // passes and becomes index 33.
        const int32_t code = static_cast<signed char>(character);
        if (code < kFirstGlyphCode || code > kLastGlyphCode) continue;
        glyphs.push_back(code - kFirstGlyphCode);
    }
}
