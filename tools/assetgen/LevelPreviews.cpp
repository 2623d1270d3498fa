/*
 * Paints a small scene for each level from filled and glowing shapes on a canvas. DrawLevelPreview
 * copies the layout size into a Floor, lets one scene function paint, then lays a common vignette
 * and rim over the result. The scenes work from back to front, as later fills cover earlier ones:
 * backdrop, floor, props and figures. Floor ties them together by converting between floor and
 * screen positions, so that the grid, props and figures share one perspective.
 */
#include "tools/assetgen/LevelPreviews.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/UiStyle.h"

namespace {

// The arena floor in perspective: back edge at y 78, front edge below the picture.
struct Floor {
    // Both must be set before any other use, and height has to exceed back, because ToFloor
    // divides by their difference.
    float width = 0, height = 0;
    float back = 78.0f;
    float backHalf = 150.0f, frontHalf = 330.0f;

    Shape Area() const {
        const float cx = width * 0.5f;
        return Polygon({{cx - backHalf, back}, {cx + backHalf, back}, {cx + frontHalf, height + 2}, {cx - frontHalf, height + 2}});
    }
    // Floor coordinates: across -1..1, depth 0 (back) .. 1 (front), foreshortened.
    void ToFloor(float x, float y, float& across, float& depth) const {
        // Share of the way down from the back edge, clamped so that pixels outside still give a
        // usable position.
        const float t = std::min(1.0f, std::max(0.0f, (y - back) / (height - back)));
        const float half = backHalf + (frontHalf - backHalf) * t;
        across = (x - width * 0.5f) / half;
        // Equals 1.5t - 0.5t², so depth grows fast near the back and slowly at the front: t = 0.5
        // gives 0.625. Evenly spaced depth lines thus crowd together towards the back.
        depth = t * (2.0f - t) * 0.5f + t * 0.5f;
    }
    // Takes the screen share t, not the depth ToFloor returns, so the two are not inverses in that
    // coordinate. Across 1 at t = 0.5 lies 240 right of the middle. Nothing is clamped, so t above
    // 1 goes on past the front edge.
    Point ToScreen(float across, float t) const {
        const float half = backHalf + (frontHalf - backHalf) * t;
        return {width * 0.5f + across * half, back + (height - back) * t};
    }
};

// Using floor keeps the result in 0..1 for negative input too: -0.25 gives 0.75.
float Fract(float v) { return v - std::floor(v); }

// 1 on grid lines of `count` cells, 0 between.
float GridLine(float v, float count, float thickness) {
    const float d = std::fabs(Fract(v * count + 0.5f) - 0.5f);
    return std::max(0.0f, 1.0f - d / thickness);
}

void DrawFloor(Canvas& canvas, const Floor& floor, Colour near, Colour far, Colour lines, float cells, float thickness) {
    canvas.Fill(floor.Area(), [=](float x, float y) {
        float across, depth;
        floor.ToFloor(x, y, across, depth);
        Colour base = Mix(far, near, depth);
        // Across is moved from -1..1 to 0..1 first. Taking the larger strength keeps crossings
        // from becoming brighter than single lines. Depth gets 0.45 times as many cells as the
        // width.
        const float line = std::max(GridLine(across * 0.5f + 0.5f, cells, thickness), GridLine(depth, cells * 0.45f, thickness));
        // The alpha of the line colour serves as the strength of the grid.
        return Mix(base, lines, line * lines.a);
    });
}

void DrawFigures(Canvas& canvas, const Floor& floor, int count) {
    // Across and screen share t for each figure. Four entries exist, so count must not exceed 4.
    const float spots[4][2] = {{-0.45f, 0.55f}, {0.42f, 0.62f}, {-0.1f, 0.25f}, {0.2f, 0.85f}};
    for (int i = 0; i < count; ++i) {
        const Point p = floor.ToScreen(spots[i][0], spots[i][1]);
        // Figures grow towards the viewer: t = 0.25 gives 42.5 and t = 0.85 gives 62.9.
        const float size = 34.0f + 34.0f * spots[i][1];
        // Shadow and coloured ring lie on the floor point itself; the character is drawn over
        // them, 0.48 of its size higher.
        canvas.Fill(Circle(p.x, p.y, size * 0.22f), Hex(0x000000, 0.35f));
        canvas.Glow(Ring(p.x, p.y, size * 0.22f, 2.0f), Hex(kPlayerColours[i]), 5.0f, 0.7f);
        DrawCharacter(canvas, p.x, p.y - size * 0.48f, size, Hex(kPlayerColours[i]));
    }
    // A laser between the first two.
    const Point a = floor.ToScreen(spots[0][0] + 0.08f, spots[0][1]);
    // The turning point, close to the back wall at t = 0.05, where the two legs of the beam meet.
    const Point b = floor.ToScreen(0.1f, 0.05f);
    const Point c = floor.ToScreen(spots[1][0] - 0.05f, spots[1][1] - 0.1f);
    for (const auto& seg : {std::make_pair(a, b), std::make_pair(b, c)}) {
        Point s = seg.first, e = seg.second;
        // Raises the beam above the floor. Both ends move by the same amount, so the legs still
        // join.
        s.y -= 22.0f;
        e.y -= 22.0f;
        const Shape beam = Capsule(s, e, 1.4f);
        canvas.Glow(beam, Hex(kPlayerColours[0]), 8.0f, 0.7f);
        canvas.Fill(beam, Hex(0xffffff));
    }
}

void Tutorial(Canvas& canvas, const Floor& floor) {
    const float w = floor.width;
    canvas.FillAll(Vertical(0, floor.back, Hex(0xc9d6ee), Hex(0xe9f0ff)));
    // Back wall panels and the instruction board.
    for (int i = 0; i < 8; ++i) {
        // Eight panels at steps of 50 span 200 to either side of the middle; each is 46 wide,
        // which leaves gaps of 4.
        const float x = w * 0.5f - 200.0f + i * 50.0f;
        canvas.Fill(RoundRect(x + 2, 10, x + 48, floor.back - 4, 3), Hex(0xdbe4f6));
    }
    const Shape board = RoundRect(w * 0.5f - 70, 14, w * 0.5f + 70, 62, 5);
    canvas.Glow(board, Hex(kAccent), 8.0f, 0.6f);
    canvas.Fill(board, Vertical(14, 62, Hex(0x17214d), Hex(0x0a0f24)));
    // Three tiles in a row, with opacity rising from 0.35 through 0.55 to 0.75.
    for (int i = 0; i < 3; ++i) canvas.Fill(RoundRect(w * 0.5f - 58 + i * 40, 24, w * 0.5f - 26 + i * 40, 52, 3), Hex(kAccent, 0.35f + i * 0.2f));
    DrawFloor(canvas, floor, Hex(0xf4f7ff), Hex(0xc4d0ea), Hex(0x7fb6e6, 0.8f), 10.0f, 0.06f);
    DrawFigures(canvas, floor, 1);
}

void StoneCircle(Canvas& canvas, const Floor& floor) {
    const float w = floor.width;
    canvas.FillAll(LinearStops({0, 0}, {0, floor.back}, {{0.0f, Hex(0x261a4f)}, {0.6f, Hex(0x8a3f6c)}, {1.0f, Hex(0xff9a5c)}}));
    canvas.Glow(Circle(w * 0.78f, 24, 10), Hex(0xfff2d0), 14.0f, 0.8f);
    // Distant hills.
    canvas.Fill(Polygon({{0, floor.back}, {80, 52}, {170, 66}, {260, 48}, {360, 64}, {450, 50}, {510, 60}, {510, floor.back}}),
                Hex(0x3b2a55));
    DrawFloor(canvas, floor, Hex(0x4f9a3a), Hex(0x2f5f2c), Hex(0x6fbf52, 0.25f), 6.0f, 0.05f);
    // Standing stones on an ellipse, far ones first.
    const int count = 12;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const float angle = 6.2831853f * i / count;
            // Stone 0 stands at the back with depth 0.08 and stone 6 would stand at the front with
            // 0.92. The 0.7 limit below drops stones 4 to 8, whose depths start at 0.71.
            const float depth = 0.5f - 0.42f * std::cos(angle);
            if ((depth > 0.5f) != (pass == 1)) continue;
            if (depth > 0.7f) continue;  // the ring is seen through its open front
            const Point p = floor.ToScreen(0.78f * std::sin(angle), depth);
            // Scale 1 falls at depth 0.5, where a stone is 18 wide and 46 high; the rearmost one
            // is about 0.62 of that.
            const float s = 0.55f + depth * 0.9f;
            const float hw = 9.0f * s, hh = 46.0f * s;
            canvas.Fill(RoundRect(p.x - hw, p.y - hh, p.x + hw, p.y, 3.0f * s), Vertical(p.y - hh, p.y, Hex(0xa9a8b8), Hex(0x5d5c70)));
            canvas.Fill(RoundRect(p.x - hw, p.y - hh, p.x - hw * 0.3f, p.y, 2.0f * s), Hex(0xffffff, 0.12f));
            // Every second stone carries a slab reaching well past both of its sides.
            if (i % 2 == 0) canvas.Fill(RoundRect(p.x - hw * 2.2f, p.y - hh - 6 * s, p.x + hw * 2.2f, p.y - hh + 3 * s, 2 * s), Hex(0x8e8da0));
        }
        // Coming after the first pass, the figures cover the stones of depth up to 0.5.
        if (pass == 0) DrawFigures(canvas, floor, 2);
    }
}

void Factory(Canvas& canvas, const Floor& floor) {
    const float w = floor.width;
    canvas.FillAll(Vertical(0, floor.back, Hex(0x1a1d24), Hex(0x2c313b)));
    for (int i = 0; i < 14; ++i) {
        const float x = i * 40.0f;
        canvas.Fill(RoundRect(x, 0, x + 3, floor.back, 0), Hex(0x0d0f14, 0.8f));
    }
    canvas.Fill(Capsule({0, 20}, {w, 20}, 4.0f), Vertical(16, 24, Hex(0x8a94a6), Hex(0x3a404c)));
    canvas.Fill(Capsule({0, 34}, {w, 34}, 2.5f), Vertical(31, 37, Hex(0xb07a3a), Hex(0x5a3a1a)));
    for (float x : {90.0f, 255.0f, 420.0f}) {
        canvas.Glow(Circle(x, 52, 4), Hex(0xff9a2a), 16.0f, 0.9f);
        canvas.Fill(Circle(x, 52, 3), Hex(0xffe2b0));
    }
    DrawFloor(canvas, floor, Hex(0x5a6272), Hex(0x2a2f3a), Hex(0x1a1d24, 0.9f), 8.0f, 0.05f);
    // Hazard stripes along the front edges of the floor.
    const Shape border = Subtract(floor.Area(), Inflate(Polygon({floor.ToScreen(-0.9f, 0.08f), floor.ToScreen(0.9f, 0.08f),
                                                                  floor.ToScreen(0.9f, 1.2f), floor.ToScreen(-0.9f, 1.2f)}), 0.0f));
    canvas.Fill(border, [](float x, float y) {
        // x + y is constant along a diagonal, which makes slanted stripes that repeat every 14
        // units, half in each colour.
        return Fract((x + y) / 14.0f) < 0.5f ? Hex(0xffc21a) : Hex(0x15171c);
    });
    for (float across : {-0.55f, 0.6f}) {
        // The floor point is the middle of the crate's bottom edge.
        const Point p = floor.ToScreen(across, 0.3f);
        canvas.Fill(RoundRect(p.x - 16, p.y - 26, p.x + 16, p.y, 2), Vertical(p.y - 26, p.y, Hex(0x9a6a3a), Hex(0x5a3a1e)));
        canvas.Fill(Outline(RoundRect(p.x - 16, p.y - 26, p.x + 16, p.y, 2), 1.5f), Hex(0x2a1a0a));
    }
    DrawFigures(canvas, floor, 3);
}

void Oriental(Canvas& canvas, const Floor& floor) {
    const float w = floor.width;
    canvas.FillAll(Vertical(0, floor.back, Hex(0x0a2a3a), Hex(0x1f5a66)));
    // A temple roof with upturned eaves.
    const float cx = w * 0.5f;
    // The eave tips at y 40 sit slightly above the underside at y 42, which gives the upturned
    // look.
    canvas.Fill(Polygon({{cx - 190, 40}, {cx - 150, 30}, {cx - 60, 8}, {cx + 60, 8}, {cx + 150, 30}, {cx + 190, 40},
                         {cx + 120, 42}, {cx - 120, 42}}, 2.0f),
                Vertical(8, 42, Hex(0x3a1a1a), Hex(0x1a0a0a)));
    canvas.Fill(RoundRect(cx - 130, 42, cx + 130, floor.back, 0), Hex(0x5a1414));
    for (int i = 0; i < 6; ++i) {
        const float x = cx - 125 + i * 50.0f;
        canvas.Fill(RoundRect(x, 42, x + 10, floor.back, 2), Vertical(42, floor.back, Hex(0xe0402a), Hex(0x8a1a10)));
    }
    DrawFloor(canvas, floor, Hex(0x7a4a2a), Hex(0x3a2214), Hex(0x2a160a, 0.6f), 12.0f, 0.04f);
    // Lanterns.
    for (float x : {40.0f, 120.0f, 390.0f, 470.0f}) {
        canvas.Fill(Capsule({x, 0}, {x, 30}, 0.8f), Hex(0x1a0a0a));
        canvas.Glow(Circle(x, 42, 11), Hex(0xff5a2a), 16.0f, 0.7f);
        canvas.Fill(RoundRect(x - 10, 32, x + 10, 54, 8), Vertical(32, 54, Hex(0xffb070), Hex(0xd02a10)));
    }
    // A fixed seed scatters the 40 petals the same way on every run. The sequence advances once
    // for x and once for y, and the remainders keep them within 0..509 and 0..178.
    unsigned seed = 99u;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float x = static_cast<float>(seed % 510u);
        seed = seed * 1664525u + 1013904223u;
        const float y = static_cast<float>(seed % 179u);
        canvas.Fill(Circle(x, y, 1.6f), Hex(0xffb6d0, 0.75f));
    }
    DrawFigures(canvas, floor, 4);
}

}  // namespace

void DrawLevelPreview(Canvas& canvas, int level) {
    Floor floor;
    floor.width = static_cast<float>(canvas.LayoutWidth());
    floor.height = static_cast<float>(canvas.LayoutHeight());
    switch (level) {
        case 0: Tutorial(canvas, floor); break;
        case 1: StoneCircle(canvas, floor); break;
        case 2: Factory(canvas, floor); break;
        // Any number other than 0, 1 or 2 ends up here.
        default: Oriental(canvas, floor); break;
    }
    // A vignette and a thin inner rim tie the four pictures together.
    const float w = floor.width, h = floor.height;
    // Painted after the scene so that it darkens everything towards the edges, figures included.
    canvas.FillAll(Radial({w * 0.5f, h * 0.55f}, w * 0.62f, Hex(0x000000, 0.0f), Hex(0x000000, 0.45f)));
    canvas.Fill(Outline(RoundRect(0, 0, w, h, 4), 2.0f), Hex(0xffffff, 0.25f));
}
