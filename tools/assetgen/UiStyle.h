#pragma once
// The look shared by every generated picture: the palette, text with outline and shadow, and
// the recurring pieces (panels, button plates, highlight bars, glow frames, arrows, icons).

#include <string>

#include "tools/assetgen/Raster.h"
#include "tools/assetgen/TextRender.h"

// Palette: deep night blue backgrounds, a cyan "laser" accent, gold for leaders and winners.
constexpr unsigned kNight = 0x0a0f24;
constexpr unsigned kDusk = 0x17214d;
constexpr unsigned kPanel = 0x141c40;
constexpr unsigned kAccent = 0x36dcff;
constexpr unsigned kAccentDeep = 0x1478c8;
constexpr unsigned kGold = 0xffc93c;
constexpr unsigned kInk = 0xf4f7ff;
constexpr unsigned kInkDim = 0xa9b6da;

// The four player colours by slot: blue, red, green, yellow.
constexpr unsigned kPlayerColours[4] = {0x3b86ff, 0xff4848, 0x36d46a, 0xffd23a};
extern const char* const kPlayerColourNames[4];  // "Blue", "Red", "Green", "Yellow"

struct TextStyle {
    FontFace face = FontFace::SansBold;
    float size = 20.0f;
    Paint fill = Solid(Hex(kInk));
    Align align = Align::Left;
    float tracking = 0.0f;       // extra space between letters, layout units
    float outline = 0.0f;        // outline width, layout units (0: none)
    Colour outlineColour = Hex(0x050814, 0.9f);
    float shadow = 0.0f;         // drop-shadow distance and blur (0: none)
    float shadowOpacity = 0.6f;
    float glow = 0.0f;           // glow radius (0: none)
    Colour glowColour = Hex(kAccent, 0.6f);
};

// Draws text with its baseline through (x, y); returns its width.
float DrawText(Canvas& canvas, TextRenderer& text, const TextStyle& style, float x, float y, const std::string& line);
// Shrinks the style's size until the line fits `maxWidth`, then draws it.
float DrawTextFit(Canvas& canvas, TextRenderer& text, TextStyle style, float x, float y, const std::string& line,
                  float maxWidth);
// Wrapped text from the top line's baseline at y; returns the baseline after the last line.
float DrawParagraph(Canvas& canvas, TextRenderer& text, const TextStyle& style, float x, float y, float maxWidth,
                    float lineHeight, const std::string& paragraph);

// A dark translucent panel with a thin accent rim and a soft outer glow.
void DrawPanel(Canvas& canvas, float left, float top, float right, float bottom, float radius, Colour accent,
               float fillOpacity = 0.88f);
// A menu button: translucent plate and its label, filling the canvas.
void DrawButton(Canvas& canvas, TextRenderer& text, const std::string& label);
// The bright bar that grows behind the selected menu item, filling the canvas.
void DrawHighlightBar(Canvas& canvas);
// A glowing rounded frame inset by `inset` from the canvas edges; fill inside at `fillOpacity`.
void DrawGlowFrame(Canvas& canvas, float inset, float radius, Colour colour, float fillOpacity);
// A left- or right-pointing arrow head centred in the canvas; `lit` draws the highlighted form.
void DrawArrow(Canvas& canvas, bool pointsRight, bool lit);
// The game's character seen from the front (head, body, visor) in a colour, centred at (cx, cy)
// and `height` tall.
void DrawCharacter(Canvas& canvas, float cx, float cy, float height, Colour colour);
// A shield badge (heater shape) centred at (cx, cy).
void DrawShieldIcon(Canvas& canvas, float cx, float cy, float size, Colour colour);
// A crown centred at (cx, cy), `size` wide.
void DrawCrown(Canvas& canvas, float cx, float cy, float size);
// A small key cap with a legend, its top-left corner at (x, y); returns its width.
float DrawKeyCap(Canvas& canvas, TextRenderer& text, float x, float y, float height, const std::string& legend);
// A round game-pad button with a letter.
void DrawPadButton(Canvas& canvas, TextRenderer& text, float cx, float cy, float radius, const std::string& legend,
                   Colour colour);
// The menu background: night gradient, perspective floor grid, standing stones on the horizon
// and bouncing laser lines.
void DrawArenaBackdrop(Canvas& canvas, bool withLasers, bool withStones = true);
