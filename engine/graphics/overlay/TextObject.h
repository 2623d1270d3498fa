#pragma once
// One text of the overlay, queued for a single frame (UIManager::QueueText) and drawn by its Font.
// The overlay keeps 512 of them and refills them every frame.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

class Font;

// Characters a font has glyphs for: 32 (space) to 126 (tilde); glyph index = code - 32.
constexpr int32_t kFirstGlyphCode = 32;
constexpr int32_t kLastGlyphCode = 126;
constexpr int32_t kGlyphCount = kLastGlyphCode - kFirstGlyphCode + 1;

// Text alignments: anything else but these two ends the text at its position, as 1 does.
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignRight = 1;
constexpr int32_t kAlignCentre = 2;

struct TextObject {
    // Empties the glyph list, stores the fields and appends one glyph index per character.
    // Characters outside 32-126 (control characters, bytes of UTF-8 sequences) have no glyph and
    // are left out. The glyph list keeps its storage from frame to frame.
    void SetText(Font* textFont, std::string_view text, glm::vec2 textPosition, float textDepth,
                 glm::vec4 textColour, float textSize, int32_t textAlignment);

    glm::vec4 colour{1.0f};       // red, green, blue, alpha
    std::vector<int32_t> glyphs;  // glyph indices 0-94, one per drawn character
    glm::vec2 position{0.0f};     // start of the baseline in overlay units
    Font* font = nullptr;         // the font to draw with (owned by the overlay)
    float depth = 0.0f;           // draw order key, smaller first
    float size = 0.0f;            // the font's pixels are scaled by size / 4096 into overlay units
    int32_t alignment = kAlignLeft;
};
