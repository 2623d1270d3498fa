// Effect pictures: the laser beam strip, the black emissive map, the charged shot's and the
// tutorial board's 3x3 sprite sheets (cell 0 top-left, left to right, then down) and the
// particle sprites (white, shaped by alpha: each particle file tints its sprite).
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/TextureFamilies.h"
#include "tools/assetgen/UiStyle.h"

namespace {

const std::string kTexture = "data/texture/";

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Beam cross-section: a white core with a soft rim, t = 0 on the axis, 1 at the edge.
float BeamProfile(float t) {
    // The core is full up to t = 0.25 and gone at 0.35, where the rim takes over; at t = 0.5 only
    // about 0.14 is left. The factor 1 - t brings the rim to exactly zero at the edge, so the beam
    // shows no cut line.
    t = Clamp01(t);
    const float core = Clamp01((0.35f - t) / 0.1f);
    const float rim = std::exp(-t * t * 5.0f) * (1.0f - t);
    return std::max(core, rim);
}

// Three thirds of 64 units: the cap at end A, the body, the cap at end B.
void MakeLaserBeam(TextureContext& context) {
    Canvas canvas(192, 32, kSharp);
    canvas.FillAll([](float u, float v) {
        float distance;
        if (u < 64.0f) {
            // Distance to an axis that starts at u = 40: the glow rounds off to nothing at u = 24,
            // 16 units further out. From 40 to 64 the max is 0, so the cap meets the body without
            // a seam. End B mirrors this from 152.
            distance = std::hypot(std::max(0.0f, 40.0f - u), v - 16.0f);
        } else if (u < 128.0f) {
            distance = std::fabs(v - 16.0f);
        } else {
            distance = std::hypot(std::max(0.0f, u - 152.0f), v - 16.0f);
        }
        const float a = BeamProfile(distance / 16.0f);
        // Pure white up to 2 units from the axis, then towards pale blue, reached at 12.
        const float whiteness = Clamp01(1.2f - distance / 10.0f);
        return Colour{0.75f + 0.25f * whiteness, 0.85f + 0.15f * whiteness, 1.0f, a};
    });
    context.Save(canvas, kTexture + "LaserBeam.png");

    Canvas black(4, 4, 1.0f);
    black.FillAll(Solid(Colour{0, 0, 0, 1}));
    context.Save(black, kTexture + "BlackEmissive.tga");
}

// The charged shot: an energy orb whose arms turn a little in every cell.
void MakeChargedShotSheet(TextureContext& context) {
    const float cell = 128.0f;
    Canvas canvas(384, 384, 1.0f);
    for (int n = 0; n < 9; ++n) {
        const float ox = (n % 3) * cell, oy = (n / 3) * cell;
        const float cx = ox + cell * 0.5f, cy = oy + cell * 0.5f;
        // Seven steps make a full cycle, so cells 7 and 8 look like 0 and 1. Over a cycle the arms
        // turn by a third of a turn (phase / 3), which puts each arm in the next one's place, 120
        // degrees on.
        const float phase = 6.2831853f * n / 7.0f;
        const float pulse = 1.0f + 0.08f * std::sin(phase * 2.0f);
        canvas.Glow(Circle(cx, cy, 18.0f * pulse), Hex(0xb47cff), 40.0f, 0.8f);
        for (int arm = 0; arm < 3; ++arm) {
            const float a = phase / 3.0f + arm * 2.0943951f;
            std::vector<Point> spiral;
            // Eleven points from radius 10 to 48, inside the cell's half width of 64, sweeping 2.2
            // radians.
            for (int k = 0; k <= 10; ++k) {
                const float t = k / 10.0f;
                const float r = 10.0f + 38.0f * t;
                spiral.push_back({cx + r * std::cos(a + t * 2.2f), cy + r * std::sin(a + t * 2.2f)});
            }
            for (size_t k = 0; k + 1 < spiral.size(); ++k) {
                // Thins from 3.2 at the inner end to about 0.58 at the last piece, so the chain of
                // capsules reads as one tapered arm.
                const float width = 3.2f * (1.0f - static_cast<float>(k) / spiral.size());
                const Shape piece = Capsule(spiral[k], spiral[k + 1], width);
                canvas.Glow(piece, Hex(0x7fe8ff), 6.0f, 0.5f);
                canvas.Fill(piece, Hex(0xe8f8ff, 0.9f));
            }
        }
        // Drawn last, to cover the inner ends of the arms: they start at radius 10 and the disc is
        // never smaller than 13.8.
        canvas.Fill(Circle(cx, cy, 15.0f * pulse), Radial({cx, cy}, 15.0f * pulse, Hex(0xffffff), Hex(0xd6b8ff)));
    }
    context.Save(canvas, kTexture + "ChargedShot.png");
}

// The text of one cell. keysA decides for all three devices: null means a picture in place of the
// key rows, and when it is set keysB and pad must be too, since all three are drawn.
struct BoardStep {
    const char* title;
    const char* line;
    const char* keysA;
    const char* keysB;
    const char* pad;
};

// The tutorial board: nine 512 x 288 cells, in the order the board steps through them.
void MakeTutorialBoard(TextureContext& context) {
    // The position counts: 0 and 8 get their own labels and figures, 1 to 7 become "STEP n OF 7",
    // and `colours` below uses the same index. Moving a step means changing those too.
    const BoardStep steps[9] = {
        {"WELCOME", "Every player does each step on this board. Let's begin!", nullptr, nullptr, nullptr},
        {"MOVE AND TURN", "Walk around and turn to face another way.", "W A S D   H K", "Arrows   Num 4 Num 6",
         "Left stick   Right stick"},
        {"FIRE YOUR LASER", "Hold fire: aim with the ray, then the beam fires.", "U", "Num 8", "Right trigger"},
        {"RAISE YOUR SHIELD", "A shield facing a laser sends it back.", "J", "Num 5", "Left trigger"},
        {"CHARGED SHOT", "It breaks shields and stuns whoever it hits.", "Space", "Num 0", "Right bumper"},
        {"LASER UPGRADE", "Pick it up: your lasers bounce off one more wall.", nullptr, nullptr, nullptr},
        {"360 SHIELD", "Pick it up: a shield all around you for ten seconds.", nullptr, nullptr, nullptr},
        {"EMP", "Pick it up: your ghost sends out a pulse that stuns.", nullptr, nullptr, nullptr},
        {"WELL DONE!", "You know the basics. Press Esc or Start to pause and leave.", nullptr, nullptr, nullptr},
    };
    const float cw = 512.0f, ch = 288.0f;
    Canvas canvas(1536, 864, 1.0f);
    for (int n = 0; n < 9; ++n) {
        const float ox = (n % 3) * cw, oy = (n / 3) * ch;
        // Square corners, so that neighbouring cells meet without gaps; the rounded rim is set 8
        // units in.
        canvas.Fill(RoundRect(ox, oy, ox + cw, oy + ch, 0), Vertical(oy, oy + ch, Hex(0x17214d), Hex(0x0a0f24)));
        const Shape rim = RoundRect(ox + 8, oy + 8, ox + cw - 8, oy + ch - 8, 14);
        canvas.Fill(Outline(rim, 3.0f), Hex(kAccent));
        TextStyle step;
        step.size = 16.0f;
        step.tracking = 3.0f;
        step.fill = Solid(Hex(kAccent));
        step.align = Align::Centre;
        const std::string label = n == 0 ? "TUTORIAL" : n == 8 ? "FINISHED" : "STEP " + std::to_string(n) + " OF 7";
        DrawText(canvas, context.text, step, ox + cw * 0.5f, oy + 42, label);
        TextStyle title;
        title.size = 40.0f;
        title.align = Align::Centre;
        title.outline = 2.0f;
        title.glow = 8.0f;
        title.fill = Vertical(oy + 60, oy + 95, Hex(0xffffff), Hex(0x9fe6ff));
        DrawTextFit(canvas, context.text, title, ox + cw * 0.5f, oy + 96, steps[n].title, cw - 60);
        TextStyle line;
        line.face = FontFace::Sans;
        line.size = 20.0f;
        line.align = Align::Centre;
        DrawParagraph(canvas, context.text, line, ox + cw * 0.5f, oy + 135, cw - 70, 26, steps[n].line);
        if (steps[n].keysA) {
            const char* const who[3] = {"KEYBOARD A", "KEYBOARD B", "PAD"};
            const char* const what[3] = {steps[n].keysA, steps[n].keysB, steps[n].pad};
            for (int c = 0; c < 3; ++c) {
                const float x = ox + 40, y = oy + 196 + c * 27;
                TextStyle head;
                head.size = 15.0f;
                head.fill = Solid(Hex(kGold));
                DrawText(canvas, context.text, head, x, y, who[c]);
                TextStyle keys;
                keys.size = 19.0f;
                DrawTextFit(canvas, context.text, keys, x + 130, y, what[c], cw - 200);
            }
        } else {
            // Steps 1 to 4 take the branch above, so their zeros only keep the index equal to the
            // step.
            const unsigned colours[9] = {kAccent, 0, 0, 0, 0, 0xff6a3d, kAccent, 0xb47cff, kGold};
            const float cx = ox + cw * 0.5f, cy = oy + 225;
            if (n == 0 || n == 8) {
                DrawCharacter(canvas, cx - 60, cy, 80, Hex(kPlayerColours[0]));
                DrawCharacter(canvas, cx + 60, cy, 80, Hex(kPlayerColours[1]));
                if (n == 8) DrawCrown(canvas, cx, cy - 10, 50);
            } else {
                const Shape orb = Circle(cx, cy, 30);
                canvas.Glow(orb, Hex(colours[n]), 20.0f, 0.8f);
                // The highlight sits 8 units left of and above the centre. Its radius of 40 nearly
                // reaches the far side of the orb, about 41.3 away, so the shading runs over the
                // whole disc.
                canvas.Fill(orb, Radial({cx - 8, cy - 8}, 40, Lighten(Hex(colours[n]), 0.6f), Darken(Hex(colours[n]), 0.3f)));
            }
        }
    }
    context.Save(canvas, kTexture + "TutorialBoard.png");
}

using SpriteShape = float (*)(float x, float y);  // coverage 0..1 at a point in -1..1

// The last factor stays 1 up to r = 0.75 and reaches 0 at r = 1, so the square border of the
// sprite cannot show. The other round sprites below end in the same kind of fade, with their own
// slopes.
float SoftDot(float x, float y) {
    const float r = std::hypot(x, y);
    return Clamp01(std::exp(-r * r * 4.0f) * 1.1f - 0.02f) * Clamp01((1.0f - r) * 4.0f);
}
float HotCore(float x, float y) {
    const float r = std::hypot(x, y);
    return Clamp01(std::max(Clamp01((0.25f - r) * 8.0f), std::exp(-r * r * 9.0f))) * Clamp01((1.0f - r) * 4.0f);
}
// A bell curve around r = 0.72; at 0.88 it is down to 0.37, before the fade.
float ShockRing(float x, float y) {
    const float r = std::hypot(x, y);
    const float d = (r - 0.72f) / 0.16f;
    return Clamp01(std::exp(-d * d)) * Clamp01((1.0f - r) * 6.0f);
}
// Two crossed rays, each steep across its axis and fading linearly along it, plus a round core.
// The sum reaches 3 at the centre, hence the clamp.
float Flare(float x, float y) {
    const float r = std::hypot(x, y);
    const float star = std::exp(-std::fabs(x) * 14.0f) * Clamp01(1.0f - std::fabs(y)) +
                       std::exp(-std::fabs(y) * 14.0f) * Clamp01(1.0f - std::fabs(x));
    return Clamp01(star + std::exp(-r * r * 16.0f)) * Clamp01((1.0f - r) * 3.0f);
}
float Sparkle(float x, float y) {
    const float r = std::hypot(x, y);
    // The axes turned by 45 degrees, for diagonal rays at half strength that end at 0.7. Flare
    // comes back already faded at the border and is faded once more below.
    const float u = (x + y) * 0.7071f, v = (x - y) * 0.7071f;
    const float star = Flare(x, y) + 0.5f * (std::exp(-std::fabs(u) * 18.0f) * Clamp01(0.7f - std::fabs(v)) +
                                             std::exp(-std::fabs(v) * 18.0f) * Clamp01(0.7f - std::fabs(u)));
    return Clamp01(star) * Clamp01((1.0f - r) * 3.0f);
}
float Shard(float x, float y) {
    // A sharp triangle fragment with a bright edge.
    const float e0 = 0.9f * x + 0.45f * y + 0.35f, e1 = -0.9f * x + 0.45f * y + 0.35f, e2 = -y + 0.55f;
    // Each e is positive on the inner side of one edge, so the smallest tells how deep the point
    // lies and is negative outside. The middle gives 0.35: full coverage times 0.65. Nearer an
    // edge the second factor climbs towards 1. The corners stay within r = 0.87, so this shape
    // needs no border fade.
    const float inside = std::min(e0, std::min(e1, e2));
    return Clamp01(inside * 12.0f) * (0.65f + 0.35f * Clamp01(1.0f - inside * 6.0f));
}
float Swirl(float x, float y) {
    const float r = std::hypot(x, y), a = std::atan2(y, x);
    // Three arms, bent by the r term. The angle's factor must be a whole number, or a seam would
    // show where atan2 jumps from pi to -pi.
    const float arms = 0.5f + 0.5f * std::sin(a * 3.0f + r * 9.0f);
    return Clamp01((0.35f + 0.65f * arms) * std::exp(-r * r * 3.0f)) * Clamp01((1.0f - r) * 4.0f);
}
float Streak(float x, float y) {
    return Clamp01(std::exp(-std::fabs(x) * 10.0f) * Clamp01(1.0f - y * y)) * Clamp01((1.0f - std::hypot(x, y)) * 4.0f);
}
float Puff(float x, float y) {
    const float r = std::hypot(x, y);
    // The product of sines varies the density between 0.6 and 1.
    const float lumps = 0.8f + 0.2f * std::sin(x * 7.0f + 1.3f) * std::sin(y * 6.0f + 0.4f);
    return Clamp01(std::exp(-r * r * 2.5f) * lumps) * Clamp01((1.0f - r) * 3.0f);
}
float Smoke(float x, float y) {
    const float r = std::hypot(x, y);
    // Each sine's phase is bent by the other coordinate, which breaks up the regular grid; the
    // result stays within 0.2 to 1.
    const float noise = 0.6f + 0.4f * (std::sin(x * 11.0f + std::sin(y * 5.0f)) * std::sin(y * 9.0f + std::sin(x * 4.0f)));
    return Clamp01(std::exp(-r * r * 3.0f) * noise * 0.85f) * Clamp01((1.0f - r) * 3.0f);
}

void MakeParticleSprites(TextureContext& context) {
    const std::pair<const char*, SpriteShape> sprites[] = {
        {"EMP", ShockRing},           {"LaserCharge", SoftDot},          {"LaserHit", Flare},
        {"LaserTip", HotCore},        {"ItemPick", Sparkle},             {"ShieldBroken", Shard},
        {"ShieldBreaker", Swirl},     {"ShieldBreakerCharge", Streak},   {"ShieldBreakerBurst", Puff},
        {"OstraDie", Smoke},
    };
    for (const auto& sprite : sprites) {
        Canvas canvas(64, 64, kSharp);
        const SpriteShape shape = sprite.second;
        // Maps the picture's 64 units onto the shape's -1..1: x = 48 gives 0.5.
        canvas.FillAll([shape](float x, float y) {
            return Colour{1, 1, 1, shape((x - 32.0f) / 32.0f, (y - 32.0f) / 32.0f)};
        });
        context.Save(canvas, kTexture + "Particle/" + sprite.first + ".png");
    }
}

}  // namespace

// The four are independent of each other, and only the board uses context.text. A failed Save
// clears context.ok and the rest is still drawn.
void MakeEffectTextures(TextureContext& context) {
    MakeLaserBeam(context);
    MakeChargedShotSheet(context);
    MakeTutorialBoard(context);
    MakeParticleSprites(context);
}
