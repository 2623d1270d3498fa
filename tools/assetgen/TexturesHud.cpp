// Pictures of the match HUD: timer and player panels, shield and leader icons, kill badges and
// the between-loop colour marks.
#include <string>

#include "tools/assetgen/TextureFamilies.h"
#include "tools/assetgen/UiStyle.h"

namespace {

const std::string kTexture = "data/texture/";

// Tracking follows the size: 1.2 units at size 10. Callers that want tight text, such as the "P1"
// tags, set it again afterwards.
TextStyle Small(float size, unsigned colour, Align align) {
    TextStyle style;
    style.size = size;
    style.align = align;
    style.tracking = size * 0.12f;
    style.outline = 1.0f;
    style.fill = Solid(Hex(colour));
    return style;
}

// The timer panel: the loop's time in the window, the score limit in the gold badge.
void MakeTimerPanel(TextureContext& context) {
    Canvas canvas(256, 128, kSharp);
    const Shape plate = RoundRect(8.0f, 22.0f, 248.0f, 122.0f, 18.0f);
    canvas.DropShadow(plate, 0.0f, 3.0f, 6.0f, 0.6f);
    canvas.Fill(plate, Vertical(22.0f, 122.0f, Hex(0x1e2a5e, 0.92f), Hex(0x0a0f24, 0.92f)));
    canvas.Fill(Outline(plate, 1.6f), Hex(kAccent, 0.85f));
    // Stands 8 units above the plate's top edge and overlaps it, so it has to be painted after the
    // plate. The window and the badge stay empty in the picture; only their captions are fixed.
    const Shape window = RoundRect(80.0f, 14.0f, 190.0f, 84.0f, 12.0f);
    canvas.Glow(window, Hex(kAccent), 8.0f, 0.5f);
    canvas.Fill(window, Vertical(14.0f, 84.0f, Hex(0x04060f), Hex(0x141c40)));
    canvas.Fill(Outline(window, 1.6f), Hex(0xbff2ff));
    DrawText(canvas, context.text, Small(10.0f, kInkDim, Align::Centre), 135.0f, 100.0f, "LOOP TIME");

    const Shape badge = Circle(51.0f, 86.0f, 24.0f);
    canvas.Fill(badge, Vertical(62.0f, 110.0f, Hex(0x3a2a08), Hex(0x140c02)));
    canvas.Fill(Outline(badge, 2.0f), Hex(kGold));
    DrawText(canvas, context.text, Small(10.0f, kGold, Align::Centre), 51.0f, 55.0f, "GOAL");

    // A small clock on the right.
    const Shape clock = Circle(222.0f, 64.0f, 13.0f);
    canvas.Fill(Outline(clock, 2.0f), Hex(kInkDim));
    // Both hands start at the clock's centre and are 9 and about 7.6 units long, so they end
    // inside the ring of radius 13.
    canvas.Fill(Capsule({222.0f, 64.0f}, {222.0f, 55.0f}, 1.3f), Hex(kInkDim));
    canvas.Fill(Capsule({222.0f, 64.0f}, {229.0f, 67.0f}, 1.3f), Hex(kInkDim));
    context.Save(canvas, kTexture + "hudTimer.tga");
}

// A player's panel: its tag on the left, the score in the window, its figure on the right.
void MakePlayerPanel(TextureContext& context, int slot) {
    // `slot` counts from 0 and indexes the colour, while the tag and the file name count from 1:
    // slot 0 gives "P1" and hudP1.tga.
    const Colour colour = Hex(kPlayerColours[slot]);
    Canvas canvas(256, 128, kSharp);
    // Narrower than the picture: the panels of slots 2 and 3 stand closer than their width.
    const Shape plate = RoundRect(18.0f, 28.0f, 238.0f, 122.0f, 18.0f);
    canvas.DropShadow(plate, 0.0f, 3.0f, 6.0f, 0.6f);
    canvas.Fill(plate, Vertical(28.0f, 122.0f, WithAlpha(Darken(colour, 0.35f), 0.94f), Hex(0x0a0f24, 0.94f)));
    canvas.Fill(Outline(plate, 1.8f), Lighten(colour, 0.35f));

    const Shape tag = Circle(39.0f, 71.0f, 17.0f);
    canvas.Fill(tag, Vertical(52.0f, 90.0f, Lighten(colour, 0.2f), Darken(colour, 0.3f)));
    canvas.Fill(Outline(tag, 1.6f), Hex(0xffffff, 0.8f));
    TextStyle label = Small(15.0f, kInk, Align::Centre);
    label.tracking = 0.0f;
    // The baseline lies 6 units below the circle's centre at 71, as text stands on its baseline
    // and would sit too high with y = 71.
    DrawText(canvas, context.text, label, 39.0f, 77.0f, "P" + std::to_string(slot + 1));

    const Shape window = RoundRect(60.0f, 40.0f, 156.0f, 102.0f, 10.0f);
    canvas.Fill(window, Vertical(44.0f, 98.0f, Hex(0x04060f, 0.9f), Hex(0x141c40, 0.9f)));
    canvas.Fill(Outline(window, 1.2f), WithAlpha(Lighten(colour, 0.4f), 0.8f));
    DrawCharacter(canvas, 210.0f, 75.0f, 56.0f, colour);
    context.Save(canvas, kTexture + "hudP" + std::to_string(slot + 1) + ".tga");
}

// Killer k's badge: drawn on the victim's panel, each killer at its own place along the bottom,
// so that several badges can stand side by side.
void MakeKillBadge(TextureContext& context, int killer) {
    const Colour colour = Hex(kPlayerColours[killer]);
    Canvas canvas(240, 96, 3.0f);
    // The places start at 14, 68, 122 and 176. Pills are 50 wide, which leaves gaps of 4, and the
    // last one ends at 226 of the 240 units. A fifth place would start at 230 and run off the
    // picture.
    const float left = 14.0f + killer * 54.0f;
    // The radius of 9.5 is half the height of 19, which makes the ends full half circles.
    const Shape pill = RoundRect(left, 76.0f, left + 50.0f, 95.0f, 9.5f);
    canvas.Glow(pill, colour, 6.0f, 0.8f);
    // Slightly larger than the pill painted over it, so it remains as a dark rim between the fill
    // and the glow of the same colour.
    canvas.Fill(Inflate(pill, 1.2f), Hex(0x05081a));
    canvas.Fill(pill, Vertical(76.0f, 95.0f, Lighten(colour, 0.3f), Darken(colour, 0.25f)));
    // A crosshair mark, then the killer's tag.
    const float cx = left + 12.0f, cy = 85.5f;
    canvas.Fill(Ring(cx, cy, 5.0f, 1.6f), Hex(0xffffff));
    // The strokes reach 8 units from the centre, past the ring's 5, which makes the mark a
    // crosshair.
    canvas.Fill(Capsule({cx - 8.0f, cy}, {cx + 8.0f, cy}, 0.8f), Hex(0xffffff));
    canvas.Fill(Capsule({cx, cy - 8.0f}, {cx, cy + 8.0f}, 0.8f), Hex(0xffffff));
    TextStyle tag = Small(12.0f, kInk, Align::Left);
    tag.tracking = 0.0f;
    DrawText(canvas, context.text, tag, left + 23.0f, 90.0f, "P" + std::to_string(killer + 1));
    context.Save(canvas, kTexture + "hudOwnP" + std::to_string(killer + 1) + ".tga");
}

// Makes two pictures with the same pill and text position: a bright one with a glow and a
// see-through one without. Their files are named by the player's colour, not by number as the
// panels are.
void MakeMarks(TextureContext& context, int slot) {
    const Colour colour = Hex(kPlayerColours[slot]);
    const std::string name = kPlayerColourNames[slot];
    const Shape pill = RoundRect(10.0f, 12.0f, 118.0f, 52.0f, 20.0f);
    TextStyle label = Small(20.0f, kInk, Align::Centre);
    label.tracking = 1.0f;
    label.outline = 1.4f;

    Canvas lead(128, 64, kSharp);
    lead.Glow(pill, colour, 10.0f, 0.8f);
    lead.Fill(pill, Vertical(12.0f, 52.0f, Lighten(colour, 0.35f), Darken(colour, 0.15f)));
    lead.Fill(Outline(pill, 2.0f), Hex(0xffffff, 0.9f));
    DrawText(lead, context.text, label, 64.0f, 39.0f, "P" + std::to_string(slot + 1));
    context.Save(lead, kTexture + "player" + name + ".png");

    Canvas faded(128, 64, kSharp);
    faded.Fill(pill, WithAlpha(Darken(colour, 0.3f), 0.35f));
    faded.Fill(Outline(pill, 2.0f), WithAlpha(colour, 0.7f));
    // `label` is shared by both pictures, so these changes must come after the bright one has been
    // drawn.
    label.fill = Solid(Hex(kInk, 0.55f));
    label.outlineColour = Hex(0x050814, 0.4f);
    DrawText(faded, context.text, label, 64.0f, 39.0f, "P" + std::to_string(slot + 1));
    context.Save(faded, kTexture + "player" + name + "Alpha.png");
}

}  // namespace

void MakeHudTextures(TextureContext& context) {
    MakeTimerPanel(context);
    // The count must not exceed the entries of kPlayerColours and kPlayerColourNames, which the
    // three functions index without a check.
    for (int slot = 0; slot < 4; ++slot) {
        MakePlayerPanel(context, slot);
        MakeKillBadge(context, slot);
        MakeMarks(context, slot);
    }
    // 32 units at scale 4 come to 128 pixels a side, the same as the crown's 64 units at scale 2.
    Canvas shield(32, 32, 4.0f);
    DrawShieldIcon(shield, 16.0f, 16.0f, 27.0f, Hex(kAccent));
    context.Save(shield, kTexture + "hud_shieldIcon.png");
    Canvas crown(64, 64, kSharp);
    DrawCrown(crown, 32.0f, 34.0f, 44.0f);
    context.Save(crown, kTexture + "hudLeader.tga");
}
