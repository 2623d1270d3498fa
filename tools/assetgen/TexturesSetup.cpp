// Pictures of the match set-up screen: player panels, controller indicators, level choice, rules.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/LevelPreviews.h"
#include "tools/assetgen/TextureFamilies.h"
#include "tools/assetgen/UiStyle.h"

namespace {

// SaveHint and SaveConfirmHint add this prefix themselves, so they take bare file names; the other
// functions add it when they call Save.
const std::string kSetup = "data/texture/Setup/";

TextStyle Label(FontFace face, float size, Align align, unsigned colour) {
    TextStyle style;
    style.face = face;
    style.size = size;
    style.align = align;
    style.fill = Solid(Hex(colour));
    // The outline grows with the text, 8 percent of the size: 1.2 at size 15. The digit badge
    // replaces it with a fixed 1.5.
    style.outline = size * 0.08f;
    return style;
}

// A small plate with a bold first line and a quieter second line.
void SaveHint(TextureContext& context, int width, int height, unsigned accent, const std::string& first,
              const std::string& second, const std::string& path) {
    Canvas canvas(width, height, kSharp);
    // Everything is placed from the width and height, so one function serves hints of different
    // sizes. For 128 by 64 the panel runs from (4, 8) to (124, 56), the baselines are at 31 and
    // 47, and the width limits are 108 and 112.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    DrawPanel(canvas, 4.0f, 8.0f, w - 4.0f, h - 8.0f, 10.0f, Hex(accent), 0.85f);
    DrawTextFit(canvas, context.text, Label(FontFace::SansBold, 17.0f, Align::Centre, kInk), w * 0.5f, h * 0.5f - 1.0f,
                first, w - 20.0f);
    DrawTextFit(canvas, context.text, Label(FontFace::Sans, 11.0f, Align::Centre, kInkDim), w * 0.5f, h * 0.5f + 15.0f,
                second, w - 16.0f);
    context.Save(canvas, kSetup + path);
}

// Two hint lines: a coloured action word, then what it does.
void SaveConfirmHint(TextureContext& context, const std::string& fireText, const std::string& path) {
    Canvas canvas(256, 64, kSharp);
    DrawPanel(canvas, 4.0f, 4.0f, 252.0f, 60.0f, 12.0f, Hex(kAccent), 0.85f);
    const float rows[2] = {28.0f, 49.0f};
    const char* const actions[2] = {"FIRE", "BLOCK"};
    // The second line reads "back" in both pictures; the caller chooses just the text for fire.
    const std::string what[2] = {fireText, "back"};
    for (int i = 0; i < 2; ++i) {
        // The action words are right-aligned to 86 and the explanations start at 96, so FIRE and
        // BLOCK keep the same 10 unit gap although their lengths differ. The limit of 150 ends the
        // text at 246, inside the panel's edge at 252.
        DrawText(canvas, context.text, Label(FontFace::SansBold, 15.0f, Align::Right, i == 0 ? kAccent : 0xff8a8a), 86.0f,
                 rows[i], actions[i]);
        DrawTextFit(canvas, context.text, Label(FontFace::Sans, 15.0f, Align::Left, kInk), 96.0f, rows[i], what[i], 150.0f);
    }
    context.Save(canvas, kSetup + path);
}

// Where the set-up screen places an element: centre as fractions of the 1280 x 720 frame (y up),
// size in pixels of that frame.
struct ScreenPlacement {
    float x, y, width, height;
};

// A box in a picture's layout units, y down from its top.
struct Box {
    float left, top, right, bottom;
};

// The screen's slot columns: base + 0.16 per slot, in single precision.
float SlotX(float base, int slot) { return base + 0.16f * static_cast<float>(slot); }

ScreenPlacement PlayerCard(int slot) { return {SlotX(0.28f, slot), 0.65f, 180.0f, 256.0f}; }

// The hints the screen shows over a joined player's card: the back hint of a player who does not
// lead and the level-select hint of the lead.
ScreenPlacement BackHint(int slot) { return {SlotX(0.25f, slot), 0.52f, 128.0f, 64.0f}; }
ScreenPlacement LevelSelectHint(int slot) { return {SlotX(0.265f, slot), 0.52f, 145.0f, 64.0f}; }

// `other`'s box in the layout units of the picture placed at `picture` (shown at its layout size).
Box BoxInPicture(const ScreenPlacement& picture, const ScreenPlacement& other) {
    const float left = picture.x * 1280.0f - picture.width * 0.5f;
    const float top = picture.y * 720.0f + picture.height * 0.5f;
    return {other.x * 1280.0f - other.width * 0.5f - left, top - (other.y * 720.0f + other.height * 0.5f),
            other.x * 1280.0f + other.width * 0.5f - left, top - (other.y * 720.0f - other.height * 0.5f)};
}

// The lowest card row that no hint covers on any slot: the hints span nearly the card's width,
// so the card's label must end above the highest of them.
float CardRowsFreeOfHints() {
    float free = 256.0f;
    for (int slot = 0; slot < 4; ++slot) {
        for (const ScreenPlacement& hint : {BackHint(slot), LevelSelectHint(slot)}) {
            free = std::min(free, BoxInPicture(PlayerCard(slot), hint).top);
        }
    }
    return free;
}

// The first and last rows (layout units, relative to the baseline) that the text's ink covers.
void InkRows(TextureContext& context, const Canvas& canvas, const TextStyle& style, const std::string& line,
             float& above, float& below) {
    const float baseline = canvas.LayoutHeight() * 0.5f;
    const Mask mask = context.text.Render(canvas, style.face, style.size, canvas.LayoutWidth() * 0.5f, baseline,
                                          Align::Centre, line);
    int first = mask.height, last = -1;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.At(x, y) <= 0.0f) continue;
            first = std::min(first, y);
            last = std::max(last, y);
        }
    }
    above = baseline - static_cast<float>(first) / canvas.Scale() + style.outline;
    below = static_cast<float>(last + 1) / canvas.Scale() - baseline + style.outline;
}

void MakePanels(TextureContext& context) {
    Canvas frame(180, 256, kSharp);
    DrawPanel(frame, 6.0f, 6.0f, 174.0f, 250.0f, 14.0f, Hex(kAccentDeep), 0.75f);
    // An empty stand waiting for a player.
    frame.Fill(Circle(90.0f, 200.0f, 46.0f), Radial({90.0f, 200.0f}, 46.0f, Hex(kAccent, 0.18f), Hex(kAccent, 0.0f)));
    context.Save(frame, kSetup + "guiPlayerSelectFrame.png");

    Canvas join(180, 100, kSharp);
    TextStyle big = Label(FontFace::SansBold, 24.0f, Align::Centre, kInk);
    big.glow = 6.0f;
    big.fill = Vertical(20.0f, 70.0f, Hex(0xffffff), Hex(0x9fe6ff));
    DrawText(join, context.text, big, 90.0f, 38.0f, "PRESS FIRE");
    DrawText(join, context.text, big, 90.0f, 66.0f, "TO JOIN");
    DrawTextFit(join, context.text, Label(FontFace::Sans, 12.0f, Align::Centre, kInkDim), 90.0f, 88.0f,
                "Pad A / Start   U   Num 8", 170.0f);
    context.Save(join, kSetup + "guiPressStartToJoin.tga");

    // The colour label sits just above the rows a hint covers, the character between it and the
    // top: a joined player's card keeps its label readable under either hint.
    const float labelGap = 2.0f;
    const TextStyle label = Label(FontFace::SansBold, 14.0f, Align::Centre, kInk);
    const float characterTop = 34.0f;
    for (int slot = 0; slot < 4; ++slot) {
        const Colour colour = Hex(kPlayerColours[slot]);
        Canvas card(180, 256, kSharp);
        const std::string name = std::string(kPlayerColourNames[slot]) + " player";
        float above = 0.0f, below = 0.0f;
        InkRows(context, card, label, name, above, below);
        const float labelBaseline = CardRowsFreeOfHints() - labelGap - below;
        // The character's figure spans its height, 0.485 of it above its centre.
        const float characterHeight = labelBaseline - above - labelGap - characterTop;
        const float characterY = characterTop + characterHeight * 0.485f;

        const Shape body = RoundRect(6.0f, 6.0f, 174.0f, 250.0f, 14.0f);
        card.Glow(Outline(body, 2.0f), colour, 8.0f, 0.6f);
        card.Fill(body, Vertical(6.0f, 250.0f, Darken(colour, 0.45f), Hex(0x0a0f24, 0.95f)));
        const float haloRadius = characterHeight * 0.47f;
        card.Fill(Circle(90.0f, characterY, haloRadius),
                  Radial({90.0f, characterY}, haloRadius, WithAlpha(colour, 0.45f), WithAlpha(colour, 0.0f)));
        DrawCharacter(card, 90.0f, characterY, characterHeight, colour);
        card.Fill(Outline(body, 2.5f), Lighten(colour, 0.3f));
        TextStyle tag = Label(FontFace::SansBold, 30.0f, Align::Right, kInk);
        tag.shadow = 2.0f;
        DrawText(card, context.text, tag, 164.0f, 42.0f, "P" + std::to_string(slot + 1));
        DrawText(card, context.text, label, 90.0f, labelBaseline, name);
        context.Save(card, kSetup + "guiP" + std::to_string(slot + 1) + "Select.tga");
    }

    SaveHint(context, 128, 64, 0xff6060, "LEAVE", "Block: J / Num 5 / B", "btnPlayerCancel.tga");
    SaveHint(context, 145, 64, kAccent, "PICK LEVEL", "Fire: U / Num 8 / A", "LevelSelect.png");
}

// The controller ring: four quarter arcs, the top-left one lit. The screen turns it per pad, so
// the lit quarter moves to top-right, bottom-left or bottom-right for pads 2, 3 and 4.
void MakeRings(TextureContext& context) {
    for (int slot = 0; slot < 4; ++slot) {
        const Colour colour = Hex(kPlayerColours[slot]);
        Canvas ring(80, 80, kSharp);
        ring.Fill(Circle(40.0f, 40.0f, 31.0f), Hex(0x0a0f24, 0.75f));
        const Shape band = Ring(40.0f, 40.0f, 27.0f, 9.0f);
        // Taken off on both sides of each axis, which leaves a clear cross 5 units wide between
        // the arcs.
        const float gap = 2.5f;
        // The order is top-left, top-right, bottom-left, bottom-right. Index 0 has to stay
        // top-left, because the loop lights that quarter.
        const Shape quarters[4] = {RoundRect(0, 0, 40.0f - gap, 40.0f - gap, 0), RoundRect(40.0f + gap, 0, 80, 40.0f - gap, 0),
                                   RoundRect(0, 40.0f + gap, 40.0f - gap, 80, 0), RoundRect(40.0f + gap, 40.0f + gap, 80, 80, 0)};
        for (int q = 0; q < 4; ++q) {
            // Cutting the full band with a square quarter leaves one arc with straight ends, so
            // the four arcs share one centre and thickness.
            const Shape arc = Intersect(band, quarters[q]);
            if (q == 0) {
                ring.Glow(arc, colour, 9.0f, 0.9f);
                ring.Fill(arc, Linear({10, 10}, {40, 40}, Lighten(colour, 0.6f), colour));
            } else {
                ring.Fill(arc, WithAlpha(Darken(colour, 0.35f), 0.85f));
            }
        }
        ring.Fill(Outline(Circle(40.0f, 40.0f, 32.0f), 1.2f), Hex(0xffffff, 0.35f));
        // A pad's face buttons in the middle.
        const Colour dot = Hex(0xe6ecff, 0.8f);
        // Four dots, each 8 units from the centre of the ring at (40, 40).
        for (const Point p : {Point{40, 32}, Point{48, 40}, Point{40, 48}, Point{32, 40}}) ring.Fill(Circle(p.x, p.y, 3.2f), dot);
        // The colour name becomes part of the file name here and in the badges, and it is also
        // printed on the player cards. Changing an entry of that table therefore renames these
        // files too.
        context.Save(ring, kSetup + "guiRing" + kPlayerColourNames[slot] + ".tga");

        // Two badges for each of the four colours, eight in all. They use the same 80 by 80 canvas
        // as the ring and the keyboard, with the disc already in its corner from 45 to 75, so the
        // pictures can be stacked at one position.
        for (int layout = 1; layout <= 2; ++layout) {
            Canvas badge(80, 80, kSharp);
            const Shape disc = Circle(60.0f, 60.0f, 15.0f);
            badge.Glow(disc, colour, 6.0f, 0.7f);
            badge.Fill(Inflate(disc, 1.5f), Hex(0x0a0f24));
            badge.Fill(disc, Vertical(45.0f, 75.0f, Lighten(colour, 0.35f), Darken(colour, 0.2f)));
            TextStyle digit = Label(FontFace::SansBold, 21.0f, Align::Centre, kInk);
            digit.outline = 1.5f;
            DrawText(badge, context.text, digit, 60.0f, 68.0f, std::to_string(layout));
            context.Save(badge, kSetup + "gui" + std::to_string(layout) + kPlayerColourNames[slot] + ".png");
        }
    }

    // A keyboard, leaving the lower-right corner to the layout's digit badge.
    Canvas keyboard(80, 80, kSharp);
    const Shape body = RoundRect(5.0f, 18.0f, 66.0f, 54.0f, 6.0f);
    keyboard.DropShadow(body, 1.0f, 2.0f, 3.0f, 0.6f);
    keyboard.Fill(body, Vertical(18.0f, 54.0f, Hex(0xe9eeff), Hex(0xaab4d4)));
    keyboard.Fill(Outline(body, 1.2f), Hex(0x0a0f24, 0.9f));
    for (int row = 0; row < 3; ++row) {
        const float y = 23.0f + row * 9.0f;
        // Each row starts 2 units further right than the one above, as on a real keyboard. The
        // third row therefore has five keys: a sixth would end at 10 + 4 + 45 + 7 = 66, on the
        // right edge of the body.
        const float shift = row * 2.0f;
        for (int k = 0; k < 6 - (row == 2 ? 1 : 0); ++k) {
            const float x = 10.0f + shift + k * 9.0f;
            keyboard.Fill(RoundRect(x, y, x + 7.0f, y + 7.0f, 1.5f), Hex(0x2a3358));
        }
    }
    keyboard.Fill(RoundRect(20.0f, 50.0f - 2.0f, 52.0f, 52.0f, 1.5f), Hex(0x2a3358));
    context.Save(keyboard, kSetup + "guiKeyboardIcon.tga");
}

void MakeLevelChoice(TextureContext& context) {
    Canvas focus(675, 283, 1.0f);
    DrawGlowFrame(focus, 18.0f, 20.0f, Hex(kAccent), 0.1f);
    context.Save(focus, kSetup + "LevelSelectFocus.tga");

    Canvas frame(512, 193, kSharp);
    const Shape rim = RoundRect(0.5f, 0.5f, 511.5f, 192.5f, 6.0f);
    // Just the outline is painted, so the middle stays clear for a preview to show through. The
    // 512 by 193 frame is slightly larger than the 510 by 179 previews.
    frame.Fill(Outline(rim, 3.0f), Vertical(0.0f, 193.0f, Hex(0xdff6ff), Hex(kAccentDeep)));
    context.Save(frame, kSetup + "guiLevelSelectFrame.png");

    // The level number selects the drawing and names the file, counting from 0 in both:
    // frameLevel0.png to frameLevel3.png.
    for (int level = 0; level < 4; ++level) {
        Canvas preview(510, 179, kSharp);
        DrawLevelPreview(preview, level);
        context.Save(preview, kSetup + "frameLevel" + std::to_string(level) + ".png");
    }

    Canvas nameFrame(264, 36, kSharp);
    const Shape plate = RoundRect(1.0f, 1.0f, 263.0f, 35.0f, 8.0f);
    nameFrame.Fill(plate, Vertical(1.0f, 35.0f, Hex(0x1c2758, 0.92f), Hex(0x0a0f24, 0.92f)));
    // Tints the left part, up to the divider at 124, where LEVEL is written. The part to the right
    // is left without text.
    nameFrame.Fill(RoundRect(1.0f, 1.0f, 124.0f, 35.0f, 8.0f), Hex(kAccent, 0.18f));
    nameFrame.Fill(RoundRect(124.0f, 6.0f, 125.5f, 30.0f, 0.5f), Hex(kAccent, 0.7f));
    nameFrame.Fill(Outline(plate, 1.2f), Hex(kAccent, 0.8f));
    TextStyle label = Label(FontFace::SansBold, 15.0f, Align::Centre, kAccent);
    label.tracking = 2.0f;
    DrawText(nameFrame, context.text, label, 62.0f, 23.5f, "LEVEL");
    context.Save(nameFrame, kSetup + "guiLevelNameFrame.png");

    const char* const arrows[][2] = {{"guiArrowL", "L"}, {"guiArrowR", "R"}};
    for (const auto& arrow : arrows) {
        // The second entry of the pair decides the direction; the file name plays no part in it.
        const bool right = arrow[1][0] == 'R';
        for (int lit = 0; lit < 2; ++lit) {
            Canvas big(64, 64, kSharp);
            DrawArrow(big, right, lit == 1);
            // Lit arrows get a 2 after the name and small ones _s at the end, so the left arrow
            // gives guiArrowL.tga, guiArrowL2.tga, guiArrowL_s.tga and guiArrowL2_s.tga.
            context.Save(big, kSetup + arrow[0] + (lit ? "2" : "") + ".tga");
            Canvas small(45, 45, kSharp);
            DrawArrow(small, right, lit == 1);
            context.Save(small, kSetup + arrow[0] + (lit ? "2" : "") + "_s.tga");
        }
    }
}

void MakeRules(TextureContext& context) {
    Canvas focus(360, 75, kSharp);
    DrawGlowFrame(focus, 9.0f, 12.0f, Hex(kAccent), 0.14f);
    context.Save(focus, kSetup + "RuleSettingFocus.tga");

    // Rows sit 118 and 192 units from the top; the values and arrows are drawn beside the labels.
    Canvas area(280, 250, kSharp);
    DrawPanel(area, 4.0f, 4.0f, 276.0f, 246.0f, 14.0f, Hex(kAccentDeep), 0.5f);
    TextStyle header = Label(FontFace::SansBold, 18.0f, Align::Centre, kInk);
    DrawText(area, context.text, header, 140.0f, 40.0f, "MATCH RULES");
    area.Fill(Capsule({40.0f, 52.0f}, {240.0f, 52.0f}, 0.8f), Hex(kAccent, 0.7f));
    const float rows[2] = {118.0f, 192.0f};
    const char* const names[2] = {"SCORE LIMIT", "ROUND TIME"};
    const char* const notes[2] = {"kills to win", "seconds per loop"};
    for (int i = 0; i < 2; ++i) {
        // For the row at 118 the name has its baseline at 117 and the note at 133. Both start at
        // 50 and are limited to 128 units, so they end by 178 and leave the rest of the panel
        // free.
        DrawTextFit(area, context.text, Label(FontFace::SansBold, 15.0f, Align::Left, kInk), 50.0f, rows[i] - 1.0f, names[i],
                    128.0f);
        DrawTextFit(area, context.text, Label(FontFace::Sans, 11.0f, Align::Left, kInkDim), 50.0f, rows[i] + 15.0f, notes[i],
                    128.0f);
    }
    context.Save(area, kSetup + "RuleSettingsArea.png");

    SaveConfirmHint(context, "confirm level", "LevelConfirm.png");
    SaveConfirmHint(context, "start match", "RuleConfirm.png");
}

void MakeBackground(TextureContext& context) {
    Canvas canvas(1280, 720, 1.0f);
    DrawArenaBackdrop(canvas, false, false);
    canvas.Fill(RoundRect(0.0f, 0.0f, 1280.0f, 96.0f, 0.0f), Vertical(0.0f, 96.0f, Hex(0x05081a, 0.9f), Hex(0x05081a, 0.55f)));
    canvas.Fill(RoundRect(0.0f, 95.0f, 1280.0f, 97.0f, 0.0f), LinearStops({0, 0}, {1280, 0},
                {{0.0f, Hex(kAccent, 0.0f)}, {0.2f, Hex(kAccent, 0.9f)}, {0.8f, Hex(kAccent, 0.9f)}, {1.0f, Hex(kAccent, 0.0f)}}));
    TextStyle title;
    title.size = 40.0f;
    title.tracking = 3.0f;
    title.outline = 2.0f;
    title.glow = 10.0f;
    title.fill = Vertical(36.0f, 66.0f, Hex(0xffffff), Hex(0x8fdcff));
    DrawText(canvas, context.text, title, 56.0f, 64.0f, "MATCH SETUP");
    TextStyle steps = Label(FontFace::Sans, 17.0f, Align::Right, kInkDim);
    // Both lines are right-aligned to 1230, 50 units from the edge, and sit within the 96 unit
    // strip, as does the title on the left.
    DrawText(canvas, context.text, steps, 1230.0f, 46.0f, "Everyone: press fire to join, block to leave.");
    DrawText(canvas, context.text, steps, 1230.0f, 70.0f, "The first player picks the level and the rules, then starts.");
    context.Save(canvas, kSetup + "guiMatchSetupBG.png");
}

}  // namespace

// The five steps share just the context and write different files, so they do not depend on one
// another's pictures.
void MakeSetupTextures(TextureContext& context) {
    MakeBackground(context);
    MakePanels(context);
    MakeRings(context);
    MakeLevelChoice(context);
    MakeRules(context);
}
