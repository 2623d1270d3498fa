#pragma once
// A TrueType font rendered once by FreeType at a pixel height of 72 into 95 single-channel
// textures, one per character 32-126, with one textured quad per glyph in the font's pixel units.
// Texts scale those pixels by size / 4096 into overlay units. Fonts are made, owned and released
// by the overlay (UIManager::LoadFont / UnloadFont / ReleaseFonts); the FreeType library handle
// is the overlay's and outlives every font.
//
// A font that FreeType cannot open or render is a load failure with one of these statuses, which
// the game ends the program with: -111 the face cannot be opened (missing or unreadable file),
// -110 the pixel size cannot be set, -109 a glyph cannot be loaded, -108 a glyph cannot be
// rendered (145-148 as seen by the shell).

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/overlay/Glyph.h"
#include "engine/graphics/overlay/TextObject.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
class FontProgram;

constexpr int32_t kFontPixelHeight = 72;
constexpr int kFontLoaded = 0;
constexpr int kExitFontOpen = -111;
constexpr int kExitFontSize = -110;
constexpr int kExitGlyphLoad = -109;
constexpr int kExitGlyphRender = -108;

// One corner of a glyph quad as the vertex buffer holds it.
struct GlyphVertex {
    glm::vec3 position{0.0f};  // pixels: x right of the pen, y above the baseline
    glm::vec2 texCoord{0.0f};
};
static_assert(sizeof(GlyphVertex) == 20, "glyph vertices are 20 bytes in the vertex buffer");

class Font {
public:
    Font() = default;
    ~Font();  // Release
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens face 0 of `file` (through host::ResolvePath), renders the 95 glyphs into their
    // textures on unit 0 and builds the glyph quads. Needs a current GL context. kFontLoaded, or
    // on a FreeType failure the status above (reported on stderr, everything made released).
    int Load(FT_LibraryRec_* library, const std::string& file);
    // Draws one text with `program`, which the caller has made current with its "vColor",
    // "uvMatrix" and "gSampler" set; `projection` maps overlay units to clip space.
    void DrawText(const glm::mat4& projection, const FontProgram& program, const TextObject& text) const;
    // Frees the glyph pixels and every GL object and closes the face. Safe to call again.
    void Release();

    // Overlay x at which the text's first glyph is placed: the position for alignment 0, the
    // position less half the total advance for 2, less the whole advance for any other value.
    float GetTextStartX(const TextObject& text) const;

    int32_t error = 0;                 // the last FreeType result
    FT_FaceRec_* face = nullptr;
    std::vector<Glyph> glyphs;         // index = character code - 32
    std::vector<GlyphVertex> vertices; // four per glyph, in glyph order
    std::array<GLuint, kGlyphCount> textures{};  // index = character code - 32
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;

private:
    int RenderGlyphs(const std::string& file);  // `file` names the font in messages
    void StoreGlyph(int32_t index);
    void CreateGlyphBuffers();
    void BuildGlyphQuads();
};

// The scale from a font's pixels to overlay units for a text size.
inline float GetTextScale(float size) { return size * (1.0f / 4096.0f); }
