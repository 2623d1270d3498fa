/*
 * Paints the shared interface pieces onto a Canvas: styled text, panels, buttons, frames, icons
 * and a menu backdrop. Each piece builds shapes from the position and size it is given, or from
 * the canvas's layout size, and fills them back to front, so reordering the calls changes what
 * covers what. Lettering ends up in DrawText, which DrawTextFit and DrawParagraph call after
 * working out a size or the line breaks. Lengths are in layout units; the mask work in DrawText
 * turns them into pixels with the canvas scale. The functions keep no state of their own between
 * calls.
 */
#include "tools/assetgen/UiStyle.h"

#include <algorithm>
#include <cmath>

// Indexed by player slot, so the order must match kPlayerColours in the header.
const char* const kPlayerColourNames[4] = {"Blue", "Red", "Green", "Yellow"};

namespace {

// Rounds a layout length to whole pixels for the mask operations, with a floor of 1 so that a thin
// outline survives a small scale: 1.2 units give 2 pixels at scale 2, and still 1 pixel at scale
// 0.25, where rounding alone would give 0.
int Pixels(const Canvas& canvas, float layout) { return std::max(1, static_cast<int>(std::lround(layout * canvas.Scale()))); }

// Uses floor rather than truncation, so negative input also lands in 0..1: -0.25 gives 0.75. The
// floor grid needs this left of the canvas centre, where its coordinate is negative.
float Fract(float v) { return v - std::floor(v); }

}  // namespace

// Renders the glyph mask once and derives every layer from it, painted in the order glow, shadow,
// outline, fill. The letters must come last, because the layers below are grown copies that cover
// the letter area too.
float DrawText(Canvas& canvas, TextRenderer& text, const TextStyle& style, float x, float y, const std::string& line) {
    const Mask mask = text.Render(canvas, style.face, style.size, x, y, style.align, line, style.tracking);
    if (style.glow > 0.0f) {
        // The paint is made opaque and the colour's alpha is passed separately to Draw, so the
        // alpha counts once instead of twice. The outline does the same.
        canvas.Draw(BlurMask(DilateMask(mask, Pixels(canvas, style.glow * 0.3f)), style.glow * canvas.Scale()),
                    Solid(WithAlpha(style.glowColour, 1.0f)), style.glowColour.a);
    }
    if (style.shadow > 0.0f) {
        const int d = Pixels(canvas, style.shadow);
        // An outlined text casts the shadow of its outlined shape; a shadow of the bare letters
        // would largely vanish under the outline. With outline 1.2 and shadow 1.5 at scale 2, the
        // mask grows by 2 pixels and moves 3 right and 3 down.
        Mask shadow = ShiftMask(style.outline > 0.0f ? DilateMask(mask, Pixels(canvas, style.outline)) : mask, d, d);
        canvas.Draw(BlurMask(shadow, style.shadow * canvas.Scale()), Solid(Colour{0, 0, 0, 1}), style.shadowOpacity);
    }
    if (style.outline > 0.0f) {
        canvas.Draw(DilateMask(mask, Pixels(canvas, style.outline)), Solid(WithAlpha(style.outlineColour, 1.0f)),
                    style.outlineColour.a);
    }
    canvas.Draw(mask, style.fill);
    // The width is that of the measured line alone; outline, shadow and glow are not added, so a
    // caller placing something next to the text must leave room for them.
    return text.Measure(style.face, style.size, line, canvas.Scale(), style.tracking);
}

// Takes the style by value, so the fitted size does not leak back into the caller's copy.
float DrawTextFit(Canvas& canvas, TextRenderer& text, TextStyle style, float x, float y, const std::string& line,
                  float maxWidth) {
    const float size = text.FitSize(style.face, style.size, line, maxWidth, canvas.Scale(), style.tracking);
    // Must run before style.size is overwritten, as the ratio needs the old size. Going from size
    // 24 to 18 turns a tracking of 1.6 into 1.2. Outline, shadow and glow keep their widths.
    style.tracking *= size / style.size;
    style.size = size;
    return DrawText(canvas, text, style, x, y, line);
}

float DrawParagraph(Canvas& canvas, TextRenderer& text, const TextStyle& style, float x, float y, float maxWidth,
                    float lineHeight, const std::string& paragraph) {
    // Each line gets the same x, so the style's alignment applies line by line. With y = 100 and a
    // line height of 24, three lines sit at 100, 124 and 148 and the result is 172, ready for a
    // following paragraph; if there are no lines, y comes back unchanged.
    for (const std::string& line : text.Wrap(style.face, style.size, paragraph, maxWidth, canvas.Scale())) {
        DrawText(canvas, text, style, x, y, line);
        y += lineHeight;
    }
    return y;
}

void DrawPanel(Canvas& canvas, float left, float top, float right, float bottom, float radius, Colour accent,
               float fillOpacity) {
    const Shape body = RoundRect(left, top, right, bottom, radius);
    // Shadow and glow stay inside the picture's margin, or they would end in a visible edge.
    const float margin = std::min(std::min(left, top), std::min(canvas.LayoutWidth() - right, canvas.LayoutHeight() - bottom));
    // A margin of 20 gives the full reach of 10, and a margin of 5 gives 4. At 1.25 or less,
    // including a panel that touches or crosses the canvas edge, both effects are dropped.
    const float reach = std::min(10.0f, margin * 0.8f);
    if (reach > 1.0f) {
        canvas.DropShadow(body, 0.0f, reach * 0.3f, reach * 0.6f, 0.5f);
        canvas.Glow(Outline(body, 2.0f), accent, reach, 0.35f);
    }
    canvas.Fill(body, Vertical(top, bottom, Hex(0x1c2758, fillOpacity), Hex(kPanel, fillOpacity)));
    // A faint sheen over the upper third.
    canvas.Fill(Intersect(body, RoundRect(left, top, right, top + (bottom - top) * 0.35f, radius)),
                Vertical(top, top + (bottom - top) * 0.35f, Hex(0xffffff, 0.07f), Hex(0xffffff, 0.0f)));
    // The rim comes after the sheen, so the white does not wash out its upper part.
    canvas.Fill(Outline(body, 1.5f), WithAlpha(accent, 0.85f));
}

void DrawButton(Canvas& canvas, TextRenderer& text, const std::string& label) {
    const float w = static_cast<float>(canvas.LayoutWidth());
    const float h = static_cast<float>(canvas.LayoutHeight());
    const Shape plate = RoundRect(3.0f, 4.0f, w - 3.0f, h - 4.0f, 6.0f);
    canvas.Fill(plate, Vertical(4.0f, h - 4.0f, Hex(0x243066, 0.5f), Hex(0x0c1230, 0.5f)));
    canvas.Fill(Outline(plate, 1.0f), Hex(0xffffff, 0.16f));
    // Small diamonds at both ends frame the label.
    for (float cx : {w * 0.07f, w * 0.93f}) {
        // For a 400 by 50 canvas the diamonds are centred at 28 and 372 and reach 6 units out, so
        // their inner edges are at 34 and 366. The label below may fill 48 to 352, so a change to
        // either fraction must keep that gap.
        const float r = h * 0.12f;
        canvas.Fill(Polygon({{cx, h * 0.5f - r}, {cx + r, h * 0.5f}, {cx, h * 0.5f + r}, {cx - r, h * 0.5f}}),
                    Hex(kAccent, 0.9f));
    }
    TextStyle style;
    style.size = h * 0.48f;
    style.align = Align::Centre;
    style.tracking = 1.6f;
    style.outline = 1.2f;
    style.shadow = 1.5f;
    style.fill = Vertical(h * 0.25f, h * 0.75f, Hex(0xffffff), Hex(0xd6e4ff));
    // The baseline lies 0.36 of the text size below the middle, which puts the letters about level
    // with the plate's centre: for a height of 50 the size is 24 and the baseline is at 33.64.
    DrawTextFit(canvas, text, style, w * 0.5f, h * 0.5f + style.size * 0.36f, label, w * 0.76f);
}

void DrawHighlightBar(Canvas& canvas) {
    const float w = static_cast<float>(canvas.LayoutWidth());
    const float h = static_cast<float>(canvas.LayoutHeight());
    const Shape bar = RoundRect(0.0f, 0.0f, w, h, h * 0.3f);
    // Horizontal gradient that is transparent at both ends and holds its full alpha from 18% to
    // 82% of the width. The body and both edge lines share it, so they fade out together and the
    // bar shows no hard ends.
    const auto across = [&](float alpha) {
        return LinearStops({0, 0}, {w, 0},
                           {{0.0f, Hex(kAccent, 0.0f)},
                            {0.18f, Hex(kAccent, alpha)},
                            {0.82f, Hex(kAccent, alpha)},
                            {1.0f, Hex(kAccent, 0.0f)}});
    };
    canvas.Fill(bar, across(0.8f));
    // A white gloss over the middle 40% of the height, fading at the ends like the bar beneath it.
    canvas.Fill(RoundRect(0.0f, h * 0.3f, w, h * 0.7f, h * 0.2f), LinearStops({0, 0}, {w, 0},
                {{0.0f, Hex(0xffffff, 0.0f)}, {0.3f, Hex(0xffffff, 0.22f)}, {0.7f, Hex(0xffffff, 0.22f)},
                 {1.0f, Hex(0xffffff, 0.0f)}}));
    canvas.Fill(RoundRect(0.0f, 0.0f, w, 2.0f, 1.0f), across(1.0f));
    canvas.Fill(RoundRect(0.0f, h - 2.0f, w, h, 1.0f), across(1.0f));
}

void DrawGlowFrame(Canvas& canvas, float inset, float radius, Colour colour, float fillOpacity) {
    const float w = static_cast<float>(canvas.LayoutWidth());
    const float h = static_cast<float>(canvas.LayoutHeight());
    const Shape frame = RoundRect(inset, inset, w - inset, h - inset, radius);
    // The glow radius is tied to the inset, so the light fades before the canvas edge: an inset of
    // 20 gives a radius of 18.
    canvas.Glow(Outline(frame, 2.0f), colour, inset * 0.9f, 0.7f);
    canvas.Fill(frame, WithAlpha(colour, fillOpacity));
    canvas.Fill(Outline(frame, 2.5f), Lighten(colour, 0.35f));
    // Brighter corner brackets.
    const float arm = std::min(w, h) * 0.22f;
    const Colour bright = Lighten(colour, 0.7f);
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 picks the right side and bit 1 the bottom, so 0 to 3 run top left, top right,
        // bottom left, bottom right. The arms point inwards from each corner: on a 200 by 100
        // canvas with inset 10 the arm is 22, and corner 3 starts at (190, 90) and runs to x = 168
        // and y = 68.
        const bool right = corner & 1, bottom = corner & 2;
        const float x = right ? w - inset : inset;
        const float y = bottom ? h - inset : inset;
        const float dx = right ? -arm : arm;
        const float dy = bottom ? -arm : arm;
        canvas.Fill(Capsule({x, y}, {x + dx, y}, 2.2f), bright);
        canvas.Fill(Capsule({x, y}, {x, y + dy}, 2.2f), bright);
    }
}

void DrawArrow(Canvas& canvas, bool pointsRight, bool lit) {
    const float w = static_cast<float>(canvas.LayoutWidth());
    const float h = static_cast<float>(canvas.LayoutHeight());
    // The two directions mirror each other about the middle of the canvas: back and tip at 0.3 and
    // 0.8 of the width become 0.7 and 0.2.
    const float back = pointsRight ? w * 0.3f : w * 0.7f;
    const float tip = pointsRight ? w * 0.8f : w * 0.2f;
    const float round = w * 0.04f;
    const Shape head = Polygon({{back, h * 0.18f}, {tip, h * 0.5f}, {back, h * 0.82f}}, round);
    if (lit) {
        canvas.Glow(head, Hex(kAccent), w * 0.16f, 0.8f);
        // The gradient runs from back to tip, so the accent colour ends up at the point whichever
        // way the arrow faces.
        canvas.Fill(head, Linear({back, 0}, {tip, 0}, Hex(0xffffff), Hex(kAccent)));
    } else {
        canvas.DropShadow(head, w * 0.03f, w * 0.04f, w * 0.05f, 0.6f);
        canvas.Fill(head, Vertical(h * 0.2f, h * 0.8f, Hex(0xe6ecff, 0.95f), Hex(0x8fa0cc, 0.95f)));
    }
    canvas.Fill(Outline(head, w * 0.03f), lit ? Hex(0xffffff, 0.9f) : Hex(0x0a0f24, 0.8f));
}

void DrawCharacter(Canvas& canvas, float cx, float cy, float height, Colour colour) {
    const float u = height;
    const Colour dark = Darken(colour, 0.45f);
    const Colour light = Lighten(colour, 0.25f);
    const Paint shade = Linear({cx - u * 0.3f, cy - u * 0.4f}, {cx + u * 0.3f, cy + u * 0.4f}, light, dark);
    const Colour edge = Hex(0x060914, 0.9f);

    const Shape legs = Union(RoundRect(cx - u * 0.17f, cy + u * 0.18f, cx - u * 0.03f, cy + u * 0.5f, u * 0.05f),
                             RoundRect(cx + u * 0.03f, cy + u * 0.18f, cx + u * 0.17f, cy + u * 0.5f, u * 0.05f));
    const Shape arms = Union(Capsule({cx - u * 0.27f, cy - u * 0.05f}, {cx - u * 0.31f, cy + u * 0.22f}, u * 0.06f),
                             Capsule({cx + u * 0.27f, cy - u * 0.05f}, {cx + u * 0.31f, cy + u * 0.22f}, u * 0.06f));
    const Shape torso = Polygon({{cx - u * 0.26f, cy - u * 0.12f}, {cx + u * 0.26f, cy - u * 0.12f},
                                 {cx + u * 0.18f, cy + u * 0.26f}, {cx - u * 0.18f, cy + u * 0.26f}},
                                u * 0.04f);
    const Shape head = Circle(cx, cy - u * 0.3f, u * 0.17f);
    // The parts are merged before painting, so glow, edge and shading treat the body as one
    // silhouette; painting them one by one would draw dark edges where limbs meet the torso.
    const Shape body = Union(Union(legs, arms), Union(torso, head));

    canvas.Glow(body, colour, u * 0.12f, 0.35f);
    // A slightly larger dark copy goes under the body, leaving just its rim visible as the
    // outline.
    canvas.Fill(Inflate(body, u * 0.015f), edge);
    canvas.Fill(body, shade);
    // Chest plate and belt.
    canvas.Fill(Polygon({{cx - u * 0.12f, cy - u * 0.06f}, {cx + u * 0.12f, cy - u * 0.06f}, {cx, cy + u * 0.12f}},
                        u * 0.02f),
                WithAlpha(light, 0.9f));
    canvas.Fill(RoundRect(cx - u * 0.19f, cy + u * 0.17f, cx + u * 0.19f, cy + u * 0.21f, u * 0.01f),
                WithAlpha(dark, 0.9f));
    // Visor with a glint.
    const Shape visor = RoundRect(cx - u * 0.13f, cy - u * 0.34f, cx + u * 0.13f, cy - u * 0.25f, u * 0.04f);
    canvas.Fill(visor, Hex(0x0a0f24));
    canvas.Fill(RoundRect(cx - u * 0.1f, cy - u * 0.315f, cx + u * 0.1f, cy - u * 0.295f, u * 0.01f), Hex(kAccent));
    // The glint lies on the dome of the head, 0.365 to 0.435 above cy, clear of the visor, which
    // starts at 0.34.
    canvas.Fill(Circle(cx - u * 0.07f, cy - u * 0.4f, u * 0.035f), Hex(0xffffff, 0.45f));
}

void DrawShieldIcon(Canvas& canvas, float cx, float cy, float size, Colour colour) {
    // Half the size, so the corner factors below read as fractions of the distance from the
    // centre.
    const float s = size * 0.5f;
    const Shape shield = Polygon({{cx - s * 0.8f, cy - s * 0.85f},
                                  {cx, cy - s * 1.0f},
                                  {cx + s * 0.8f, cy - s * 0.85f},
                                  {cx + s * 0.75f, cy + s * 0.05f},
                                  {cx + s * 0.45f, cy + s * 0.55f},
                                  {cx, cy + s * 0.95f},
                                  {cx - s * 0.45f, cy + s * 0.55f},
                                  {cx - s * 0.75f, cy + s * 0.05f}},
                                 s * 0.06f);
    canvas.Fill(Inflate(shield, s * 0.09f), Hex(0x060914, 0.9f));
    canvas.Fill(shield, Linear({cx - s, cy - s}, {cx + s, cy + s}, Lighten(colour, 0.5f), Darken(colour, 0.25f)));
    // The negative inflation shrinks the shield, which places the light border inside the edge.
    // For size 40, s is 20 and the border follows a shape pulled in by 4.
    canvas.Fill(Outline(Inflate(shield, -s * 0.2f), s * 0.1f), Hex(0xffffff, 0.75f));
    canvas.Fill(Capsule({cx, cy - s * 0.55f}, {cx, cy + s * 0.5f}, s * 0.07f), Hex(0xffffff, 0.75f));
}

void DrawCrown(Canvas& canvas, float cx, float cy, float size) {
    // The size covers the band and the spikes. The balls on the outer spikes and the dark rim
    // reach 1.2 times s to each side, so a crown of size 100 takes 120 units across, plus its
    // glow.
    const float s = size * 0.5f;
    const Shape crown = Polygon({{cx - s, cy + s * 0.45f},
                                 {cx - s * 1.0f, cy - s * 0.45f},
                                 {cx - s * 0.5f, cy + s * 0.0f},
                                 {cx, cy - s * 0.7f},
                                 {cx + s * 0.5f, cy + s * 0.0f},
                                 {cx + s * 1.0f, cy - s * 0.45f},
                                 {cx + s, cy + s * 0.45f}},
                                s * 0.04f);
    const Shape tips = Union(Union(Circle(cx - s, cy - s * 0.5f, s * 0.13f), Circle(cx, cy - s * 0.78f, s * 0.15f)),
                             Circle(cx + s, cy - s * 0.5f, s * 0.13f));
    // The band starts 0.05 of s below the crown's base. The rim, grown by 0.07 of s, fills that
    // gap with a dark line.
    const Shape all = Union(crown, Union(tips, RoundRect(cx - s, cy + s * 0.5f, cx + s, cy + s * 0.75f, s * 0.06f)));
    canvas.Glow(all, Hex(kGold), s * 0.5f, 0.5f);
    canvas.Fill(Inflate(all, s * 0.07f), Hex(0x2a1800, 0.9f));
    canvas.Fill(all, Vertical(cy - s, cy + s * 0.75f, Hex(0xfff1b0), Hex(0xe89a10)));
    canvas.Fill(Circle(cx, cy + s * 0.15f, s * 0.13f), Hex(0xff4d6d));
}

float DrawKeyCap(Canvas& canvas, TextRenderer& text, float x, float y, float height, const std::string& legend) {
    // Longer legends get smaller letters: at height 40, "Esc" is drawn at 20 and "Space" at 16.
    // The length is in bytes, so a character encoded in several bytes counts more than once.
    const float size = height * (legend.size() > 3 ? 0.4f : 0.5f);
    // The face must stay the same as the default in TextStyle, which the drawing below relies on;
    // otherwise the cap would be sized for other letters.
    const float textWidth = text.Measure(FontFace::SansBold, size, legend, canvas.Scale());
    // A cap is at least square. At height 40, a text width of 10 gives 40 and a text width of 50
    // gives 72.
    const float width = std::max(height, textWidth + height * 0.55f);
    const Shape cap = RoundRect(x, y, x + width, y + height, height * 0.2f);
    // The side of the key is the same shape moved down, so it sticks out below y + height by 8% of
    // the height; rows of keys need that extra space.
    canvas.Fill(Offset(cap, 0.0f, height * 0.08f), Hex(0x4a5478));
    canvas.Fill(cap, Vertical(y, y + height, Hex(0xf2f5ff), Hex(0xbcc6e0)));
    canvas.Fill(Outline(cap, 1.0f), Hex(0x2a3152, 0.8f));
    TextStyle style;
    style.size = size;
    style.align = Align::Centre;
    style.fill = Solid(Hex(0x141a38));
    DrawText(canvas, text, style, x + width * 0.5f, y + height * 0.5f + size * 0.36f, legend);
    return width;
}

void DrawPadButton(Canvas& canvas, TextRenderer& text, float cx, float cy, float radius, const std::string& legend,
                   Colour colour) {
    const Shape button = Circle(cx, cy, radius);
    canvas.Fill(Offset(button, 0.0f, radius * 0.12f), Darken(colour, 0.6f));
    canvas.Fill(button, Vertical(cy - radius, cy + radius, Lighten(colour, 0.3f), Darken(colour, 0.2f)));
    canvas.Fill(Outline(button, 1.0f), Hex(0x0a0f24, 0.8f));
    TextStyle style;
    // A single letter may fill more of the button than a longer legend: at radius 20, "A" gets
    // size 22 and "LB" gets 16.
    style.size = radius * (legend.size() > 1 ? 0.8f : 1.1f);
    style.align = Align::Centre;
    style.outline = 0.8f;
    DrawText(canvas, text, style, cx, cy + style.size * 0.36f, legend);
}

void DrawArenaBackdrop(Canvas& canvas, bool withLasers, bool withStones) {
    const float w = static_cast<float>(canvas.LayoutWidth());
    const float h = static_cast<float>(canvas.LayoutHeight());
    // The colour stops at 0.5 and 0.53 below enclose this value, so the background changes tone at
    // the horizon; move them together.
    const float horizon = h * 0.52f;
    canvas.FillAll(LinearStops({0, 0}, {0, h}, {{0.0f, Hex(0x060918)}, {0.5f, Hex(0x1a2356)}, {0.53f, Hex(0x2b2f6e)},
                                              {1.0f, Hex(0x0b1030)}}));
    // Stars in the sky, placed by a fixed hash so every build draws the same ones.
    unsigned seed = 12345u;
    auto next = [&seed]() {
        // Unsigned overflow wraps by definition, which the generator relies on. The top 24 bits
        // divided by 2 to the 24th give a value from 0 up to but not including 1, and a float
        // holds each of them exactly.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 90; ++i) {
        // Each star takes four numbers in a fixed order: x, y, radius, then opacity. One more or
        // one fewer call would shift all the stars after it.
        const float x = next() * w, y = next() * horizon * 0.9f, r = 0.5f + next() * 1.1f;
        canvas.Fill(Circle(x, y, r), Hex(0xffffff, 0.25f + 0.5f * next()));
    }
    // Horizon glow.
    canvas.Fill(RoundRect(-50.0f, horizon - h * 0.12f, w + 50.0f, horizon + h * 0.04f, 0.0f),
                Vertical(horizon - h * 0.12f, horizon, Hex(kAccentDeep, 0.0f), Hex(kAccent, 0.35f)));
    // Standing stones on the horizon.
    const float stones[][3] = {{0.08f, 0.09f, 0.05f}, {0.16f, 0.12f, 0.045f}, {0.27f, 0.07f, 0.06f},
                               {0.66f, 0.1f, 0.05f},  {0.77f, 0.13f, 0.04f},  {0.9f, 0.08f, 0.055f}};
    for (const auto& stone : stones) {
        if (!withStones) break;
        // A row holds the centre as a fraction of the width, then height and thickness as
        // fractions of the canvas height. On a 1000 by 500 canvas the horizon is at 260, and the
        // first stone is centred at 80 with its top at 215 and a half width of 12.5.
        const float cx = stone[0] * w, top = horizon - stone[1] * h, half = stone[2] * h * 0.5f;
        canvas.Fill(RoundRect(cx - half, top, cx + half, horizon + 2.0f, half * 0.25f),
                    Vertical(top, horizon, Hex(0x242a5a), Hex(0x12163a)));
    }
    // The arena floor: a perspective grid fading into the horizon.
    canvas.FillAll([=](float x, float y) {
        const float dy = y - horizon;
        // Leaves the sky untouched and keeps the divisions by dy below away from zero.
        if (dy <= 1.0f) return Colour{0, 0, 0, 0};
        const float focal = h * 0.9f;
        const float depthSpacing = 0.5f, acrossSpacing = 0.6f;
        const float depth = focal / dy;
        const float depthRate = focal / (dy * dy);  // floor units per layout unit, vertically
        // Adding a half before Fract and taking it off after gives the offset to the nearest whole
        // line, which the rate turns into layout units. With h = 1000 the focal value is 900: at
        // dy = 100 the depth is 9, exactly on a line, so the distance is 0; at dy = 101 it comes
        // out at about 1.01.
        const float toDepthLine = std::fabs(Fract(depth / depthSpacing + 0.5f) - 0.5f) * depthSpacing / depthRate;
        const float across = (x - w * 0.5f) / dy;
        // These lines meet at the middle of the horizon, and their spacing grows with dy: 60 units
        // apart at dy = 100.
        const float toAcrossLine = std::fabs(Fract(across / acrossSpacing + 0.5f) - 0.5f) * acrossSpacing * dy;
        // A line fades to nothing one unit from its centre. Taking the larger value, not the sum,
        // keeps crossings from being brighter than the lines.
        const float line = std::max(std::max(0.0f, 1.0f - toDepthLine), std::max(0.0f, 1.0f - toAcrossLine));
        // Lines closer than a few units on screen would shimmer: fade them out towards the horizon.
        const float spacingOnScreen = depthSpacing / depthRate;
        // With h = 1000, depth lines at dy = 100 are about 5.6 units apart and drawn at 0.4
        // strength; at dy = 50 both factors apply and leave about 0.05.
        const float fade = std::min(1.0f, spacingOnScreen / 14.0f) * std::min(1.0f, dy / (h * 0.1f));
        return WithAlpha(Hex(kAccent), line * 0.5f * fade);
    });
    if (!withLasers) return;
    // Two lasers bouncing between walls, in player colours.
    const Point blue[] = {{-20, h * 0.78f}, {w * 0.22f, h * 0.62f}, {w * 0.45f, h * 0.95f}};
    const Point red[] = {{w * 0.05f, h * 1.02f}, {w * 0.3f, h * 0.7f}, {w * 0.58f, h * 0.84f}};
    const Point* beams[] = {blue, red};
    const unsigned colours[] = {kPlayerColours[0], kPlayerColours[1]};
    for (int b = 0; b < 2; ++b) {
        // Three points make two segments, so s + 1 stops at index 2. Both beams begin outside the
        // canvas, blue to the left and red below, and so appear to enter the picture.
        for (int s = 0; s < 2; ++s) {
            const Shape beam = Capsule(beams[b][s], beams[b][s + 1], 2.0f);
            canvas.Glow(beam, Hex(colours[b]), 16.0f, 0.55f);
            canvas.Fill(beam, Hex(0xffffff, 0.95f));
        }
        // The middle point is where the beam turns; its flare is added after both segments so that
        // it lies over them.
        canvas.Glow(Circle(beams[b][1].x, beams[b][1].y, 4.0f), Hex(colours[b]), 26.0f, 0.8f);
    }
}
