// Full-screen pictures: splashes, menu background, screen gradient and wipe, loading, credits and
// the three how-to-play pages.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/TextureFamilies.h"
#include "tools/assetgen/UiStyle.h"

namespace {

// Ends in a slash because file names and the HowToPlay folder are appended directly. The screen
// wipe does not use it: that picture is saved one folder up, under its own full path.
const std::string kBackground = "data/texture/Background/";

// Base style for plain text: one flat colour and an outline of 6 percent of the size, so size 20
// gets 1.2. Callers add tracking or glow, or replace the fill, on the copy they receive.
TextStyle Text(FontFace face, float size, unsigned colour, Align align = Align::Left) {
    TextStyle style;
    style.face = face;
    style.size = size;
    style.align = align;
    style.fill = Solid(Hex(colour));
    style.outline = size * 0.06f;
    return style;
}

// The caller passes the baseline here and again as the y of DrawText, and the two must agree,
// because the gradient is fixed in canvas coordinates. Size 48 at baseline 450 gives colours from
// 414 to 450; with text drawn elsewhere the letters would miss part of the blend.
TextStyle Headline(float size, float baseline, Align align = Align::Centre) {
    TextStyle style;
    style.size = size;
    style.align = align;
    style.tracking = size * 0.06f;
    style.outline = size * 0.05f;
    style.shadow = size * 0.05f;
    style.glow = size * 0.22f;
    style.glowColour = Hex(kAccent, 0.5f);
    style.fill = LinearStops({0, baseline - size * 0.75f}, {0, baseline},
                             {{0.0f, Hex(0xffffff)}, {0.55f, Hex(0xbfeeff)}, {1.0f, Hex(0x5cc8ff)}});
    return style;
}

// Each splash has a block of its own, so names such as canvas, name and sub can be reused, and one
// full-screen canvas is destroyed before the next is created.
void MakeSplashes(TextureContext& context) {
    {
        Canvas canvas(1280, 720, 1.0f);
        // The farthest corners are about 750 units from (640, 330), less than the radius of 800,
        // so the blend is still changing at the edge of the picture and no flat rim appears.
        canvas.FillAll(Radial({640, 330}, 800, Hex(0x1d1a3a), Hex(0x05040c)));
        // The institute's emblem: a hexagon holding an H.
        std::vector<Point> hexagon;
        for (int i = 0; i < 6; ++i) {
            // The extra 30 degrees puts corners at the top and bottom and makes the left and right
            // sides upright. For i = 1 the angle is 90 degrees and the corner is (640, 375); for i
            // = 4 it is (640, 165). The gradients below use the same 165 and 375, so they follow
            // any change of centre or radius only by hand.
            const float a = 3.14159265f / 3.0f * i + 3.14159265f / 6.0f;
            hexagon.push_back({640.0f + 105.0f * std::cos(a), 270.0f + 105.0f * std::sin(a)});
        }
        const Shape emblem = Polygon(hexagon, 6.0f);
        canvas.Glow(emblem, Hex(kGold), 40.0f, 0.35f);
        canvas.Fill(emblem, Vertical(165, 375, Hex(0x3a2f5a), Hex(0x16122a)));
        canvas.Fill(Outline(emblem, 5.0f), Vertical(165, 375, Hex(0xffe9a8), Hex(0xc88a1a)));
        // Two uprights of 24 units and a crossbar of the same thickness. The letter spans 590 to
        // 690 and 215 to 325, so it is centred on (640, 270), the middle of the hexagon.
        const Shape letter = Union(Union(RoundRect(590, 215, 614, 325, 3), RoundRect(666, 215, 690, 325, 3)),
                                   RoundRect(590, 258, 690, 282, 3));
        canvas.Fill(letter, Vertical(215, 325, Hex(0xfff4d0), Hex(0xe0a030)));
        TextStyle name = Text(FontFace::SerifBold, 56.0f, kInk, Align::Centre);
        name.tracking = 10.0f;
        // Replaces the flat fill that Text set. The gradient stops at 470, the baseline used in
        // the next call.
        name.fill = Vertical(430, 470, Hex(0xffffff), Hex(0xffd98a));
        DrawText(canvas, context.text, name, 640.0f, 470.0f, "HARLOWEN");
        TextStyle sub = Text(FontFace::Serif, 24.0f, kInkDim, Align::Centre);
        sub.tracking = 8.0f;
        DrawText(canvas, context.text, sub, 640.0f, 512.0f, "INSTITUTE");
        DrawText(canvas, context.text, Text(FontFace::Serif, 20.0f, 0x8088a8, Align::Centre), 640.0f, 600.0f, "presents");
        context.Save(canvas, kBackground + "HarlowenSplash.tga");
    }
    {
        Canvas canvas(1280, 720, 1.0f);
        canvas.FillAll(LinearStops({0, 0}, {1280, 720}, {{0.0f, Hex(0x041822)}, {0.5f, Hex(0x0a2f48)}, {1.0f, Hex(0x05101c)}}));
        // The team's mark: a ring cut by a laser, its tail turning the ring into a Q.
        const Shape ring = Ring(640, 270, 95, 26);
        canvas.Glow(ring, Hex(kAccent), 30.0f, 0.5f);
        // The gradient runs between opposite corners of the square around the ring: 640 and 270,
        // minus and plus 95. Moving or resizing the ring means changing these points too.
        canvas.Fill(ring, Linear({545, 175}, {735, 365}, Hex(0xe8fbff), Hex(0x2aa8e0)));
        // Starts about 64 units from the ring's centre, inside the hole, and ends about 177 units
        // away, so the stroke crosses the band completely.
        const Shape tail = Capsule({680, 320}, {760, 400}, 13.0f);
        canvas.Fill(tail, Linear({680, 320}, {760, 400}, Hex(0xbff2ff), Hex(0x2aa8e0)));
        // Passes (640, 265) halfway, 5 units above the centre of the ring. It is painted after the
        // ring and the tail so that it appears to cut over them.
        const Shape beam = Capsule({380, 350}, {900, 180}, 2.5f);
        canvas.Glow(beam, Hex(kPlayerColours[1]), 18.0f, 0.8f);
        canvas.Fill(beam, Hex(0xffffff));
        TextStyle name = Text(FontFace::SansBold, 64.0f, kInk, Align::Centre);
        name.tracking = 14.0f;
        name.glow = 12.0f;
        name.fill = Vertical(455, 500, Hex(0xffffff), Hex(0x9fe6ff));
        DrawText(canvas, context.text, name, 640.0f, 500.0f, "QUISTRAL");
        TextStyle sub = Text(FontFace::Sans, 22.0f, kInkDim, Align::Centre);
        sub.tracking = 6.0f;
        DrawText(canvas, context.text, sub, 640.0f, 545.0f, "A QUISTRAL TEAM GAME");
        context.Save(canvas, kBackground + "QuistralSplash.tga");
    }
    {
        Canvas canvas(1280, 720, 1.0f);
        DrawArenaBackdrop(canvas, false);
        // A 55 percent dark layer calms the backdrop. It has to be painted before the pad and the
        // text, or it would dim them as well.
        canvas.FillAll(Solid(Hex(0x05081a, 0.55f)));
        // A game pad.
        const float cx = 640, cy = 250;
        // The whole pad is placed relative to cx and cy, so changing those two moves it in one
        // piece. The captions below have fixed positions and would stay behind.
        const Shape pad = Union(Union(Circle(cx - 110, cy + 20, 70), Circle(cx + 110, cy + 20, 70)),
                                RoundRect(cx - 140, cy - 60, cx + 140, cy + 60, 50));
        canvas.Glow(pad, Hex(kAccent), 24.0f, 0.4f);
        // The gradient ends at cy + 90, the lowest point of the grips: centre at cy + 20 plus
        // radius 70.
        canvas.Fill(pad, Vertical(cy - 60, cy + 90, Hex(0x3a4680), Hex(0x151b3c)));
        canvas.Fill(Outline(pad, 3.0f), Hex(0xbff2ff));
        // The two bars cross at (cx - 120, cy), the mirror image of the point (cx + 120, cy) that
        // the four lettered buttons surround.
        canvas.Fill(Union(RoundRect(cx - 150, cy - 8, cx - 90, cy + 8, 3), RoundRect(cx - 128, cy - 30, cx - 112, cy + 30, 3)),
                    Hex(0xdfe8ff));
        DrawPadButton(canvas, context.text, cx + 120, cy - 24, 13, "Y", Hex(0xffc93c));
        DrawPadButton(canvas, context.text, cx + 146, cy, 13, "B", Hex(0xff4848));
        DrawPadButton(canvas, context.text, cx + 94, cy, 13, "X", Hex(0x3b86ff));
        DrawPadButton(canvas, context.text, cx + 120, cy + 24, 13, "A", Hex(0x36d46a));
        canvas.Fill(Circle(cx - 45, cy + 40, 20), Hex(0x0a0f24));
        canvas.Fill(Circle(cx + 45, cy + 40, 20), Hex(0x0a0f24));
        DrawText(canvas, context.text, Headline(48.0f, 450.0f), 640.0f, 450.0f, "CONNECT A CONTROLLER");
        TextStyle line = Text(FontFace::Sans, 24.0f, kInk, Align::Centre);
        DrawText(canvas, context.text, line, 640.0f, 505.0f, "Brantovel is played with game pads: up to four players.");
        DrawText(canvas, context.text, line, 640.0f, 540.0f, "Two players can also share the keyboard.");
        context.Save(canvas, kBackground + "guiControllerRequired.png");
    }
}

void MakeMenuBackground(TextureContext& context) {
    Canvas canvas(1280, 720, 1.0f);
    DrawArenaBackdrop(canvas, true);
    DrawCharacter(canvas, 250, 470, 230, Hex(kPlayerColours[0]));
    DrawCharacter(canvas, 520, 520, 190, Hex(kPlayerColours[1]));
    // A ghost of an earlier loop behind the blue player.
    Canvas ghost(1280, 720, 1.0f);
    // The ghost gets a canvas of its own so that it can be faded as one finished picture. Fading
    // the separate parts of the figure instead would let overlapping parts show through each
    // other.
    DrawCharacter(ghost, 140, 430, 170, Hex(0x9fe6ff));
    canvas.DrawImage(ghost.image, 0, 0, 0.35f);
    // The menu column on the right.
    canvas.Fill(RoundRect(830, -20, 1300, 740, 0), LinearStops({830, 0}, {1280, 0},
                {{0.0f, Hex(0x05081a, 0.0f)}, {0.25f, Hex(0x05081a, 0.7f)}, {1.0f, Hex(0x05081a, 0.85f)}}));
    context.Save(canvas, kBackground + "guiMainMenuBG.png");

    // Drawn with a third argument of 0.5, yet the coordinates below are still those of the full
    // 1280 by 720 area. The same holds for the wipe.
    Canvas gradient(1280, 720, 0.5f);
    // One colour with alpha rising from 0.5 in the middle towards 0.85. Nothing becomes fully
    // opaque, so whatever lies underneath still shows.
    gradient.FillAll(Radial({640, 360}, 760, Hex(0x05081a, 0.5f), Hex(0x05081a, 0.85f)));
    context.Save(gradient, kBackground + "guiScreenGradient.png");

    // The wipe: 2200 units wide, its middle 1280 (460..1740) always opaque, slanted striped edges.
    Canvas wipe(2200, 720, 0.5f);
    wipe.FillAll([](float x, float y) {
        // Both edges lean by a quarter unit per unit of height, 180 over the full 720. At the top
        // the body spans 460 to 1920, at the bottom 280 to 1740, so the stretch from 460 to 1740
        // is covered in every row.
        const float slant = (720.0f - y) * 0.25f;
        const float lead = 1740.0f + slant;        // right edge of the body
        const float trail = 460.0f - (y * 0.25f);  // left edge of the body
        const Colour body = Mix(Hex(0x0a0f24), Hex(0x1a2358), y / 720.0f);
        if (x >= trail && x <= lead) return body;
        // Distance outwards from the nearer edge. The return above has already dealt with points
        // inside the body, so this is positive here.
        const float beyond = x > lead ? x - lead : trail - x;
        const float band = std::fmod(beyond, 48.0f);
        // Stripes repeat every 48 units, 30 painted and 18 clear, and fade with distance. Five fit
        // below 230, the last from 192 to 222. At 100 units out band is 4, so the point is painted
        // with alpha 1 - 100 / 230, about 0.57. The widest reach is 1920 + 230 = 2150 on the right
        // and 280 - 230 = 50 on the left, which keeps the stripes inside the 2200 unit picture.
        if (beyond < 230.0f && band < 30.0f) return WithAlpha(Mix(body, Hex(kAccent), 0.3f), 1.0f - beyond / 230.0f);
        return Colour{0, 0, 0, 0};
    });
    for (float x : {1740.0f, 460.0f}) {
        // Traces the two slanted edges of the body: from (1920, 0) to (1740, 720) on the right and
        // from (460, 0) to (280, 720) on the left. The test against 1000 tells the sides apart.
        // The 180 here is 720 * 0.25 from the fill above, so a new slant must be entered in both
        // places.
        const Shape edge = Capsule({x + (x > 1000 ? 180.0f : 0.0f), 0}, {x - (x > 1000 ? 0.0f : 180.0f), 720}, 3.0f);
        wipe.Glow(edge, Hex(kAccent), 20.0f, 0.6f);
        wipe.Fill(edge, Hex(0xdff8ff));
    }
    context.Save(wipe, "data/texture/guiScreenWipeTransition.png");
}

// A page over the menu background: a title at the top and a panel, leaving the bottom band
// to the page arrows and the Back button.
void PageFrame(Canvas& canvas, TextureContext& context, const std::string& title) {
    DrawPanel(canvas, 60, 30, 1220, 600, 24, Hex(kAccent), 0.9f);
    // The baseline 92 appears twice, once for the headline gradient and once for the position;
    // keep them equal.
    DrawText(canvas, context.text, Headline(44.0f, 92.0f), 640.0f, 92.0f, title);
    canvas.Fill(Capsule({380, 112}, {900, 112}, 1.2f), Hex(kAccent, 0.8f));
}

// Takes y as the baseline of the first line and returns the y where a further item would start.
// Both callers place their list last and ignore the result.
float Bullets(Canvas& canvas, TextureContext& context, float x, float y, float width, const std::vector<std::string>& lines) {
    const TextStyle body = Text(FontFace::Sans, 20.0f, kInk);
    for (const std::string& line : lines) {
        canvas.Fill(Polygon({{x, y - 12}, {x + 7, y - 7}, {x, y - 2}}), Hex(kAccent));
        // The text is indented by 20 and its width cut by the same 20, so the right edge stays at
        // x + width. The next item continues from the y that DrawParagraph hands back plus a gap
        // of 9, so an item that wraps pushes the later ones down.
        y = DrawParagraph(canvas, context.text, body, x + 20, y, width - 20, 27.0f, line) + 9.0f;
    }
    return y;
}

void MakeHowToPlay(TextureContext& context) {
    const std::string folder = kBackground + "HowToPlay/";
    {
        Canvas canvas(1280, 720, 1.0f);
        PageFrame(canvas, context, "THE MATCH");
        // Starting at 110 with a width of 700, the text ends at 810 and leaves the right side to
        // the scene. The list has seven items from eight literals: the two without a comma between
        // them join into one sentence. A comma lost elsewhere would merge two items in the same
        // way.
        Bullets(canvas, context, 110, 165, 700,
                {"Two to four players share the arena. Hit a rival with your laser to knock them out and score a point.",
                 "The first player to reach the score limit wins the match.",
                 "The match is played in loops. A loop ends when its time runs out or when only one player is left standing.",
                 "Then everyone starts again, and each of your earlier loops replays beside you as a ghost that repeats "
                 "exactly what you did.",
                 "Ghost lasers can hit players, but your lasers pass through the ghosts of earlier loops.",
                 "Lasers bounce off walls. A raised shield facing a laser sends it back: a hit with it scores for you.",
                 "Your own laser, a ghost's laser, or any hit in the tutorial only stuns you for a moment."});
        // A small scene: a player, its ghost and a bouncing beam off the shield.
        DrawCharacter(canvas, 1000, 300, 170, Hex(kPlayerColours[0]));
        Canvas ghost(1280, 720, 1.0f);
        DrawCharacter(ghost, 900, 470, 130, Hex(0x9fe6ff));
        canvas.DrawImage(ghost.image, 0, 0, 0.4f);
        DrawCharacter(canvas, 1120, 480, 140, Hex(kPlayerColours[1]));
        DrawShieldIcon(canvas, 1060, 310, 60, Hex(kAccent));
        // The two segments share the point (1070, 300), close to the shield drawn at (1060, 310),
        // so together they read as one beam bouncing off it. Move the shield and this point
        // together.
        for (const auto& seg : {std::make_pair(Point{1160, 160}, Point{1070, 300}), std::make_pair(Point{1070, 300}, Point{1150, 420})}) {
            const Shape beam = Capsule(seg.first, seg.second, 2.0f);
            canvas.Glow(beam, Hex(kPlayerColours[1]), 12.0f, 0.7f);
            canvas.Fill(beam, Hex(0xffffff));
        }
        DrawText(canvas, context.text, Text(FontFace::Sans, 16.0f, kInkDim, Align::Centre), 1010, 575, "Ghosts replay your earlier loops");
        context.Save(canvas, folder + "guiHowToPlay1.png");
    }
    {
        Canvas canvas(1280, 720, 1.0f);
        PageFrame(canvas, context, "CONTROLS");
        // Left edges of the four columns, used by the headings and again by the rows, so both stay
        // aligned.
        const float columns[4] = {110, 390, 640, 900};
        const char* const heads[4] = {"ACTION", "KEYBOARD A", "KEYBOARD B", "GAME PAD"};
        for (int c = 0; c < 4; ++c) {
            TextStyle head = Text(FontFace::SansBold, 18.0f, kAccent);
            head.tracking = 2.0f;
            DrawText(canvas, context.text, head, columns[c], 160, heads[c]);
        }
        // The keys are lists because the number differs by action: Move needs four caps, Turn two
        // and the others one.
        struct Row {
            const char* action;
            std::vector<std::string> keysA, keysB;
            const char* pad;
        };
        const Row rows[] = {
            {"Move", {"W", "A", "S", "D"}, {"\xe2\x86\x91", "\xe2\x86\x90", "\xe2\x86\x93", "\xe2\x86\x92"}, "Left stick"},
            {"Turn", {"H", "K"}, {"Num 4", "Num 6"}, "Right stick (aim)"},
            {"Fire laser", {"U"}, {"Num 8"}, "Right trigger"},
            {"Charged shot", {"Space"}, {"Num 0"}, "Right bumper"},
            {"Raise shield", {"J"}, {"Num 5"}, "Left trigger"},
            {"Power-up (hold)", {"I"}, {"Num 9"}, "Left bumper"},
            {"Pause", {"Esc"}, {"Esc"}, "Start"},
        };
        // The seven rows are 48 units apart, so y leaves the loop at 190 + 336 = 526 and the note
        // starts at 548. One more row would move the note to 596, right at the panel's lower edge
        // of 600.
        float y = 190;
        for (const Row& row : rows) {
            canvas.Fill(RoundRect(96, y - 2, 1184, y + 40, 8), Hex(0xffffff, 0.04f));
            DrawText(canvas, context.text, Text(FontFace::SansBold, 20.0f, kInk), columns[0], y + 27, row.action);
            float x = columns[1];
            // DrawKeyCap returns the width to advance by, so wide caps such as Space or Num 4 push
            // the next one along; 6 is the gap. Since x is changed by this loop, it is set again
            // for the second keyboard column.
            for (const std::string& key : row.keysA) x += DrawKeyCap(canvas, context.text, x, y + 3, 32, key) + 6;
            x = columns[2];
            for (const std::string& key : row.keysB) x += DrawKeyCap(canvas, context.text, x, y + 3, 32, key) + 6;
            DrawText(canvas, context.text, Text(FontFace::Sans, 20.0f, kInk), columns[3], y + 27, row.pad);
            y += 48;
        }
        const TextStyle note = Text(FontFace::Sans, 17.0f, kInkDim);
        DrawParagraph(canvas, context.text, note, 110, y + 22, 1060, 24,
                      "Fire laser: an aiming ray shows for a moment, then the beam fires; you stand still while it burns. "
                      "The charged shot breaks shields and stuns. Menus: W / S, the arrows or the d-pad to choose; "
                      "Enter, U, Num 8 or the pad's A to confirm.");
        context.Save(canvas, folder + "guiHowToPlay2.png");
    }
    {
        Canvas canvas(1280, 720, 1.0f);
        PageFrame(canvas, context, "POWER-UPS AND SETUP");
        // The colour is kept as a plain number because it is used in two forms: turned into a
        // Colour for the orb, and passed as it is to Text for the name.
        struct Item {
            const char* name;
            const char* text;
            unsigned colour;
        };
        const Item items[] = {
            {"LASER UPGRADE", "Your lasers bounce off one more wall, up to four.", 0xff6a3d},
            {"360 SHIELD", "A shield all around you for ten seconds. A charged shot takes it away.", kAccent},
            {"EMP", "Your ghosts send out a pulse that stuns the players it reaches.", 0xb47cff},
            {"STUN LINK", "Beams join your ghosts; players who touch a beam are stunned.", 0x5dff9a},
        };
        float y = 160;
        for (const Item& item : items) {
            const Colour colour = Hex(item.colour);
            const Shape orb = Circle(140, y + 22, 24);
            canvas.Glow(orb, colour, 14.0f, 0.7f);
            // The bright centre sits 8 units up and to the left of the orb's own centre, which
            // makes the flat disc look like a lit ball.
            canvas.Fill(orb, Radial({132, y + 14}, 30, Lighten(colour, 0.6f), Darken(colour, 0.3f)));
            DrawText(canvas, context.text, Text(FontFace::SansBold, 21.0f, item.colour), 185, y + 14, item.name);
            DrawText(canvas, context.text, Text(FontFace::Sans, 19.0f, kInk), 185, y + 40, item.text);
            y += 66;
        }
        // Four items at 66 units each bring y from 160 to 424, so the list starts at 444. Adding
        // an item moves the list down by another 66.
        Bullets(canvas, context, 110, y + 20, 1060,
                {"Walk into a pickup to take it: it works at once. EMP and stun links come from your ghosts, so they "
                 "need at least one earlier loop.",
                 "Match setup: press fire to join and block to leave. The first player picks the level, the score limit "
                 "and the round time. Two players are needed, except in the tutorial."});
        context.Save(canvas, folder + "guiHowToPlay3.png");
    }
}

void MakeCredits(TextureContext& context) {
    Canvas canvas(1280, 720, 1.0f);
    PageFrame(canvas, context, "CREDITS");
    DrawText(canvas, context.text, Text(FontFace::Serif, 22.0f, kInkDim, Align::Centre), 640, 150,
             "Brantovel, a loop arena game for two to four players");
    const char* const roles[][2] = {
        {"Game direction", "The Quistral team"},
        {"Engine and rendering", "Engine programming"},
        {"Players, weapons and match rules", "Gameplay programming"},
        {"Menus and HUD", "Front-end programming"},
        {"Model exporter Qelport", "Tools programming"},
        {"Pictures, models and sounds", "Made by the project's asset generator"},
        {"Testing", "Everyone on the project"},
    };
    float y = 215;
    for (const auto& role : roles) {
        // Roles end at 620 and names begin at 660, leaving a gap of 40 centred on the middle of
        // the screen however long the texts are.
        DrawText(canvas, context.text, Text(FontFace::Sans, 20.0f, kAccent, Align::Right), 620, y, role[0]);
        DrawText(canvas, context.text, Text(FontFace::SansBold, 20.0f, kInk, Align::Left), 660, y, role[1]);
        y += 42;
    }
    // After seven rows of 42 units y is 509, which puts the last two lines at 529 and 565, inside
    // the panel that ends at 600. Extra rows push both lines towards that edge.
    DrawText(canvas, context.text, Text(FontFace::Sans, 16.0f, kInkDim, Align::Centre), 640, y + 20,
             "Built with SDL2, OpenGL, GLEW, Assimp, DevIL, FreeType, TinyXML and glm. Text set in DejaVu.");
    DrawText(canvas, context.text, Text(FontFace::Serif, 18.0f, 0xffd98a, Align::Centre), 640, y + 56,
             "Harlowen Institute");
    context.Save(canvas, kBackground + "guiCredits.png");
}

void MakeLoading(TextureContext& context) {
    Canvas canvas(1280, 720, 1.0f);
    DrawArenaBackdrop(canvas, true);
    canvas.FillAll(Solid(Hex(0x05081a, 0.45f)));
    DrawText(canvas, context.text, Headline(64.0f, 330.0f), 640, 330, "LOADING");
    // Three dots at 600, 640 and 680 that grow fainter from left to right: the fill has alpha 1,
    // 0.75 and 0.5, the glow 0.6, 0.45 and 0.3. A fifth dot would reach alpha 0 in both.
    for (int i = 0; i < 3; ++i) {
        const Shape dot = Circle(600.0f + i * 40.0f, 380, 8);
        canvas.Glow(dot, Hex(kAccent), 10.0f, 0.6f - i * 0.15f);
        canvas.Fill(dot, Hex(0xffffff, 1.0f - i * 0.25f));
    }
    DrawPanel(canvas, 290, 560, 990, 640, 16, Hex(kGold), 0.85f);
    DrawText(canvas, context.text, Text(FontFace::SansBold, 18.0f, kGold, Align::Centre), 640, 590, "TIP");
    DrawText(canvas, context.text, Text(FontFace::Sans, 20.0f, kInk, Align::Centre), 640, 622,
             "Raise your shield towards a laser to send it back at its owner.");
    context.Save(canvas, kBackground + "guiLoading.png");
}

}  // namespace

void MakeScreenTextures(TextureContext& context) {
    MakeSplashes(context);
    MakeMenuBackground(context);
}

// The how-to-play and credits pictures hold a panel and its contents without a backdrop, while the
// loading picture paints its own. None of the three reads a picture made by MakeScreenTextures.
void MakePageTextures(TextureContext& context) {
    MakeHowToPlay(context);
    MakeCredits(context);
    MakeLoading(context);
}
