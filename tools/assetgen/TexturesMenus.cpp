// Menu pictures: main menu, options, quit confirmation, pause and game-over menus.
#include <string>

#include "tools/assetgen/TextureFamilies.h"
#include "tools/assetgen/UiStyle.h"

namespace {

void SaveButton(TextureContext& context, int width, int height, const std::string& label, const std::string& path) {
    Canvas canvas(width, height, kSharp);
    DrawButton(canvas, context.text, label);
    context.Save(canvas, path);
}

// Big headline letters: white-to-ice gradient, dark outline, cyan glow.
TextStyle HeadlineStyle(float size, float top) {
    TextStyle style;
    style.size = size;
    style.align = Align::Centre;
    // Tracking, outline, shadow and glow are fractions of the size, so a headline keeps its
    // proportions when resized. At size 58 they come to 3.48, 2.9, 2.9 and 14.5.
    style.tracking = size * 0.06f;
    style.outline = size * 0.05f;
    style.shadow = size * 0.05f;
    style.glow = size * 0.25f;
    style.glowColour = Hex(kAccent, 0.55f);
    // The gradient is placed in canvas coordinates, not relative to the letters, so top has to
    // move together with the baseline the caller draws at. The title passes size 58 and top 18:
    // the colours run from 18 to 61.5, just above its baseline of 64.
    style.fill = LinearStops({0, top}, {0, top + size * 0.75f},
                             {{0.0f, Hex(0xffffff)}, {0.55f, Hex(0xbfeeff)}, {1.0f, Hex(0x5cc8ff)}});
    return style;
}

void MakeTitle(TextureContext& context) {
    Canvas canvas(460, 96, kSharp);
    TextStyle title = HeadlineStyle(58.0f, 18.0f);
    DrawTextFit(canvas, context.text, title, 230.0f, 64.0f, "BRANTOVEL", 440.0f);
    // A laser stroke under the name.
    const Shape beam = Capsule({40.0f, 74.0f}, {420.0f, 74.0f}, 1.3f);
    // The glow goes down before the white core; in the other order the cyan would tint the core.
    canvas.Glow(beam, Hex(kAccent), 8.0f, 0.8f);
    canvas.Fill(beam, Hex(0xffffff));
    TextStyle tagline;
    tagline.face = FontFace::Sans;
    tagline.size = 13.0f;
    tagline.align = Align::Centre;
    tagline.tracking = 2.5f;
    tagline.outline = 1.0f;
    tagline.fill = Solid(Hex(kInkDim));
    DrawText(canvas, context.text, tagline, 230.0f, 91.0f, "LOOP ARENA FOR 2 TO 4 PLAYERS");
    context.Save(canvas, "data/texture/MainMenu/guiTitle.tga");
}

void MakeMainMenu(TextureContext& context) {
    MakeTitle(context);
    // The underlay is 10 units wider and 4 units lower than the 335 by 44 buttons made below.
    Canvas underlay(345, 40, kSharp);
    DrawHighlightBar(underlay);
    context.Save(underlay, "data/texture/MainMenu/btnUnderlay.tga");

    // Pairs of the text on the button and the file name without folder or extension. A new button
    // needs just a new pair here.
    const char* const labels[][2] = {{"START", "btnStart"},     {"OPTIONS", "btnOptions"}, {"HOW TO PLAY", "btnHowToPlay"},
                                     {"CREDITS", "btnCredits"}, {"QUIT", "btnQuit"},       {"BACK", "btnBack"}};
    for (const auto& label : labels)
        SaveButton(context, 335, 44, label[0], std::string("data/texture/MainMenu/") + label[1] + ".tga");
}

// A dialog panel with a question and a line under it.
void SaveDialog(TextureContext& context, const std::string& question, const std::string& detail, unsigned accent,
                const std::string& path) {
    Canvas canvas(472, 170, kSharp);
    // The panel keeps 10 units clear on all four sides of the 472 by 170 canvas, and 236 is the
    // centre line for both texts. A new canvas size means changing all of these by hand.
    DrawPanel(canvas, 10.0f, 10.0f, 462.0f, 160.0f, 16.0f, Hex(accent));
    TextStyle title = HeadlineStyle(32.0f, 48.0f);
    // Replaces the glow of 8 that HeadlineStyle derives from size 32. The style's gradient runs
    // from 48 to 72 for a baseline at 80.
    title.glow = 6.0f;
    DrawTextFit(canvas, context.text, title, 236.0f, 80.0f, question, 420.0f);
    TextStyle line;
    line.face = FontFace::Sans;
    line.size = 16.0f;
    line.align = Align::Centre;
    line.fill = Solid(Hex(kInkDim));
    DrawTextFit(canvas, context.text, line, 236.0f, 122.0f, detail, 420.0f);
    context.Save(canvas, path);
}

void MakeOptions(TextureContext& context) {
    Canvas title(256, 96, kSharp);
    DrawTextFit(title, context.text, HeadlineStyle(46.0f, 30.0f), 128.0f, 66.0f, "OPTIONS", 240.0f);
    context.Save(title, "data/texture/Options/guiOptionsTitle.tga");

    // The highlight that opens behind the selected row, and the frame each row always shows.
    Canvas highlight(417, 83, kSharp);
    DrawGlowFrame(highlight, 9.0f, 12.0f, Hex(kAccent), 0.16f);
    context.Save(highlight, "data/texture/Options/selectHighlight.tga");
    Canvas frame(417, 83, kSharp);
    // The 9 unit margin and radius of 12 repeat the numbers given to DrawGlowFrame for the
    // highlight, on a canvas of the same 417 by 83, so the two pictures line up when one is laid
    // over the other.
    const Shape rim = RoundRect(9.0f, 9.0f, 408.0f, 74.0f, 12.0f);
    frame.Fill(Outline(rim, 1.5f), Hex(0xffffff, 0.28f));
    // Lies on the lower edge of the rim and stops 13 units short of each end, which keeps it clear
    // of the corners of radius 12.
    frame.Fill(Capsule({22.0f, 74.0f}, {395.0f, 74.0f}, 1.0f), Hex(kAccent, 0.35f));
    context.Save(frame, "data/texture/Options/selectHighlight_inv.png");

    Canvas box(26, 26, kSharp * 2.0f);
    const Shape square = RoundRect(2.0f, 2.0f, 24.0f, 24.0f, 5.0f);
    box.Fill(square, Vertical(2.0f, 24.0f, Hex(0x0a0f24, 0.9f), Hex(0x1e2a5e, 0.9f)));
    box.Fill(Outline(square, 2.0f), Hex(0xdfe8ff));
    context.Save(box, "data/texture/Options/guiCheckBox.tga");

    Canvas check(50, 50, kSharp);
    // Both strokes end at (21, 36). They are joined into one shape so that the glow and the dark
    // edge run round the whole tick; done stroke by stroke, the edge of one would cut across the
    // other at the bend.
    const Shape tick = Union(Capsule({13.0f, 27.0f}, {21.0f, 36.0f}, 3.6f), Capsule({21.0f, 36.0f}, {38.0f, 12.0f}, 3.6f));
    check.Glow(tick, Hex(0x5dff9a), 6.0f, 0.6f);
    // The dark copy is 1.2 units larger and must come before the green one, which leaves just its
    // rim showing.
    check.Fill(Inflate(tick, 1.2f), Hex(0x06210f));
    check.Fill(tick, Vertical(10.0f, 40.0f, Hex(0xd8ffe6), Hex(0x3fe07f)));
    context.Save(check, "data/texture/Options/guiCheck.tga");

    Canvas track(333, 26, kSharp);
    const Shape groove = RoundRect(1.0f, 5.0f, 332.0f, 21.0f, 8.0f);
    track.Fill(groove, Vertical(5.0f, 21.0f, Hex(0x04060f, 0.92f), Hex(0x1b2450, 0.92f)));
    // Nine marks divide the groove into ten equal parts; the two ends get none. For i = 5 the mark
    // is centred at 1 + 331 * 0.5 = 166.5, the middle of the 333 unit track.
    for (int i = 1; i < 10; ++i) {
        const float x = 1.0f + 331.0f * static_cast<float>(i) / 10.0f;
        track.Fill(RoundRect(x - 0.6f, 9.0f, x + 0.6f, 17.0f, 0.5f), Hex(0xffffff, 0.18f));
    }
    track.Fill(Outline(groove, 1.2f), Hex(0xa9b6da, 0.8f));
    context.Save(track, "data/texture/Options/guiSliderBG.tga");

    Canvas fill(333, 26, kSharp);
    // Drawn on the same 333 by 26 canvas as the track, so the two can share one position. The bar
    // stays inside the groove, by 1 unit at the ends and 2 units above and below.
    const Shape bar = RoundRect(2.0f, 7.0f, 331.0f, 19.0f, 4.0f);
    fill.Fill(bar, Linear({0, 0}, {333, 0}, Hex(kAccentDeep), Hex(kAccent)));
    fill.Fill(RoundRect(4.0f, 8.0f, 329.0f, 12.0f, 2.0f), Hex(0xffffff, 0.35f));
    context.Save(fill, "data/texture/Options/guiSliderFG.tga");
}

void MakeQuitAndPause(TextureContext& context) {
    SaveDialog(context, "QUIT TO DESKTOP?", "The game closes. Your settings are kept for next time.", kAccent,
               "data/texture/ConfirmQuit/guiQuitToDesktop.tga");
    SaveButton(context, 345, 40, "YES", "data/texture/ConfirmQuit/btnYes.png");
    SaveButton(context, 345, 40, "NO", "data/texture/ConfirmQuit/btnNo.png");

    // Some file names also occur in the MainMenu and ConfirmQuit folders. The folder keeps them
    // apart, so these buttons do not overwrite the others.
    const char* const pause[][2] = {{"RESUME", "btnResume"},   {"OPTIONS", "btnOptions"}, {"HOW TO PLAY", "btnHowTo"},
                                    {"CREDITS", "btnCredits"}, {"RESTART", "btnRestart"}, {"QUIT GAME", "btnQuit"},
                                    {"YES", "btnYes"},         {"NO", "btnNo"}};
    for (const auto& label : pause)
        SaveButton(context, 345, 40, label[0], std::string("data/texture/Paused Screen/") + label[1] + ".png");
    SaveDialog(context, "RESTART?", "Leave this match and go back to match setup.", kAccent,
               "data/texture/Paused Screen/guiRestartConfirm.png");
}

void MakeGameOver(TextureContext& context) {
    SaveButton(context, 345, 40, "REMATCH", "data/texture/Game Over/btnRematch.png");
    SaveButton(context, 345, 40, "MATCH SETUP", "data/texture/Game Over/btnMatchSetup.png");
    SaveButton(context, 345, 40, "MAIN MENU", "data/texture/Game Over/btnMainMenu.png");

    // Shown centred high on the screen: only the middle band of the picture is in view.
    Canvas victory(1280, 720, 1.0f);
    DrawCrown(victory, 640.0f, 292.0f, 70.0f);
    TextStyle headline = HeadlineStyle(70.0f, 350.0f);
    headline.glowColour = Hex(kGold, 0.6f);
    // Swaps the ice colours for gold but keeps the proportions set by HeadlineStyle. The gradient
    // ends exactly at the baseline, 404.
    headline.fill = LinearStops({0, 350}, {0, 404}, {{0.0f, Hex(0xffffff)}, {0.5f, Hex(0xffe9a8)}, {1.0f, Hex(0xffb52e)}});
    DrawText(victory, context.text, headline, 640.0f, 404.0f, "VICTORY GOES TO");
    // Mirrors one line about the centre at 640: side -1 runs from 520 out to 220, side 1 from 760
    // out to 1060.
    for (float side : {-1.0f, 1.0f}) {
        const Shape line = Capsule({640.0f + side * 120.0f, 432.0f}, {640.0f + side * 420.0f, 432.0f}, 1.5f);
        victory.Glow(line, Hex(kGold), 10.0f, 0.7f);
        victory.Fill(line, Hex(0xfff4d0));
    }
    context.Save(victory, "data/texture/Game Over/txtVictoryGoesTo.png");

    Canvas prompt(472, 170, kSharp);
    DrawPanel(prompt, 16.0f, 36.0f, 456.0f, 134.0f, 20.0f, Hex(kGold), 0.8f);
    TextStyle press = HeadlineStyle(30.0f, 62.0f);
    press.glowColour = Hex(kGold, 0.5f);
    press.glow = 6.0f;
    DrawTextFit(prompt, context.text, press, 236.0f, 86.0f, "PRESS FIRE TO CONTINUE", 410.0f);
    TextStyle keys;
    keys.face = FontFace::Sans;
    keys.size = 14.0f;
    keys.align = Align::Centre;
    keys.fill = Solid(Hex(kInkDim));
    DrawTextFit(prompt, context.text, keys, 236.0f, 114.0f, "Keyboard: Enter, U or Num 8    Pad: A, Start or RT", 410.0f);
    context.Save(prompt, "data/texture/Game Over/txtFireToContinue.png");
}

}  // namespace

// The four steps share nothing but the context, and no two of them write the same path, so a menu
// can be changed without touching the others.
void MakeMenuTextures(TextureContext& context) {
    MakeMainMenu(context);
    MakeOptions(context);
    MakeQuitAndPause(context);
    MakeGameOver(context);
}
