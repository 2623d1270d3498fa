/*
 * Computes every texture pixel by pixel in memory and saves each one as a PNG. Palette cells take
 * their colour and pattern from their swatch number, floors are functions of position that
 * WriteFloor calls for each pixel, and the shields, the pulse and the texts have loops of their
 * own. CellPaint and the palette writers must agree on the cell layout, since meshes get their
 * coordinates from the first and their colours from the second. Random detail comes from Hash and
 * Noise with fixed seeds, so a rerun gives the same pixels.
 */
#include "tools/assetgen/ModelPalette.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/assetgen/ModelImage.h"

namespace {

constexpr int kArenaCells = 16;      // per row of the arena palette
constexpr int kCharacterCells = 8;   // per row of a character palette
constexpr int kCellPixels = 32;

using glm::vec3;
using glm::vec4;

// Cell 17 of the 16 x 16 palette is in column 1, row 1: its paint starts at u = 1.25 / 16 and v =
// 1 - 1.75 / 16 and is 0.5 / 16 wide. That is pixels 40 to 56 across, which leaves 8 pixels of the
// same cell on each side.
Paint CellPaint(int cell, int cellsPerRow) {
    const float size = 1.0f / cellsPerRow;
    const int column = cell % cellsPerRow, row = cell / cellsPerRow;
    // Cell 0 is at the top left; v = 0 is the bottom of the image. The paint is the inner half.
    return Paint{glm::vec2((column + 0.25f) * size, 1.0f - (row + 0.75f) * size), glm::vec2(0.5f * size)};
}

// How PatternPixel varies the base colour over a cell.
enum class Pattern { Flat, Rough, Grain, Spots, Stripes, Plates, Panel, Planks, Roof };

struct SwatchLook {
    vec3 colour;
    Pattern pattern;
    vec3 glow;  // emissive colour (0 for none)
};

// A new swatch needs a case here as well as its place in the enum, whose value fixes the cell it
// is painted in.
SwatchLook ArenaLook(int swatch) {
    switch (swatch) {
        case kWhite: return {{0.93f, 0.93f, 0.91f}, Pattern::Flat, {}};
        case kLightGrey: return {{0.72f, 0.73f, 0.74f}, Pattern::Flat, {}};
        case kMidGrey: return {{0.45f, 0.46f, 0.48f}, Pattern::Flat, {}};
        case kDarkGrey: return {{0.22f, 0.23f, 0.25f}, Pattern::Flat, {}};
        case kBlack: return {{0.06f, 0.06f, 0.07f}, Pattern::Flat, {}};
        case kStone: return {{0.62f, 0.60f, 0.55f}, Pattern::Rough, {}};
        case kStoneDark: return {{0.42f, 0.41f, 0.39f}, Pattern::Rough, {}};
        case kStoneMoss: return {{0.47f, 0.53f, 0.38f}, Pattern::Rough, {}};
        case kGrass: return {{0.38f, 0.58f, 0.25f}, Pattern::Spots, {}};
        case kGrassDark: return {{0.25f, 0.42f, 0.18f}, Pattern::Spots, {}};
        case kEarth: return {{0.45f, 0.33f, 0.22f}, Pattern::Rough, {}};
        case kSand: return {{0.80f, 0.72f, 0.54f}, Pattern::Rough, {}};
        case kWoodLight: return {{0.72f, 0.53f, 0.33f}, Pattern::Grain, {}};
        case kWoodDark: return {{0.40f, 0.26f, 0.16f}, Pattern::Grain, {}};
        case kBark: return {{0.33f, 0.24f, 0.17f}, Pattern::Grain, {}};
        case kLeaves: return {{0.30f, 0.55f, 0.22f}, Pattern::Spots, {}};
        case kBlossom: return {{0.95f, 0.66f, 0.76f}, Pattern::Spots, {}};
        case kRedLacquer: return {{0.72f, 0.12f, 0.10f}, Pattern::Flat, {}};
        case kDarkRed: return {{0.42f, 0.07f, 0.07f}, Pattern::Flat, {}};
        case kGold: return {{0.88f, 0.69f, 0.25f}, Pattern::Flat, {}};
        case kRoofTile: return {{0.24f, 0.28f, 0.34f}, Pattern::Roof, {}};
        case kPaperLantern: return {{1.0f, 0.86f, 0.60f}, Pattern::Flat, {0.9f, 0.55f, 0.2f}};
        case kSteel: return {{0.58f, 0.61f, 0.64f}, Pattern::Plates, {}};
        case kSteelDark: return {{0.30f, 0.32f, 0.35f}, Pattern::Plates, {}};
        case kRust: return {{0.55f, 0.30f, 0.16f}, Pattern::Rough, {}};
        case kHazard: return {{0.95f, 0.75f, 0.10f}, Pattern::Stripes, {}};
        case kYellowPaint: return {{0.95f, 0.75f, 0.12f}, Pattern::Flat, {}};
        case kOrangePaint: return {{0.90f, 0.42f, 0.10f}, Pattern::Flat, {}};
        case kBlueSteel: return {{0.22f, 0.38f, 0.58f}, Pattern::Plates, {}};
        case kConcrete: return {{0.55f, 0.54f, 0.52f}, Pattern::Rough, {}};
        case kGlowCyan: return {{0.55f, 0.95f, 1.0f}, Pattern::Flat, {0.3f, 0.9f, 1.0f}};
        case kGlowOrange: return {{1.0f, 0.65f, 0.25f}, Pattern::Flat, {1.0f, 0.45f, 0.1f}};
        case kGlowWarm: return {{1.0f, 0.85f, 0.55f}, Pattern::Flat, {1.0f, 0.7f, 0.35f}};
        case kGlowWhite: return {{0.95f, 0.97f, 1.0f}, Pattern::Flat, {0.8f, 0.9f, 1.0f}};
        case kGlowGreen: return {{0.6f, 1.0f, 0.5f}, Pattern::Flat, {0.35f, 1.0f, 0.3f}};
        case kGlowRed: return {{1.0f, 0.45f, 0.4f}, Pattern::Flat, {1.0f, 0.15f, 0.1f}};
        case kGlowPurple: return {{0.85f, 0.6f, 1.0f}, Pattern::Flat, {0.7f, 0.3f, 1.0f}};
        case kGlowBlue: return {{0.5f, 0.7f, 1.0f}, Pattern::Flat, {0.25f, 0.5f, 1.0f}};
        case kWater: return {{0.20f, 0.42f, 0.55f}, Pattern::Spots, {}};
        case kTutorialPanel: return {{0.86f, 0.88f, 0.90f}, Pattern::Panel, {}};
        case kTutorialAccent: return {{0.20f, 0.50f, 0.85f}, Pattern::Flat, {}};
        case kCrate: return {{0.66f, 0.48f, 0.28f}, Pattern::Planks, {}};
        case kRock: return {{0.56f, 0.50f, 0.44f}, Pattern::Rough, {}};
        case kPineLeaves: return {{0.16f, 0.38f, 0.22f}, Pattern::Spots, {}};
        case kCharcoal: return {{0.14f, 0.13f, 0.13f}, Pattern::Rough, {}};
        // Magenta makes a swatch without a case easy to spot.
        default: return {{1.0f, 0.0f, 1.0f}, Pattern::Flat, {}};
    }
}

// The colour of one pixel (x, y in 0..31, y upward) of a pattern cell.
vec3 PatternPixel(const SwatchLook& look, int x, int y, int seed) {
    const vec3 c = look.colour;
    // Between -0.5 and 0.5, different for each pixel; the factors below scale it into a slight
    // grain. Results above 1 are clamped when the pixel is set.
    const float fine = Hash(x, y, seed) - 0.5f;
    switch (look.pattern) {
        case Pattern::Flat: return c * (1.0f + 0.03f * fine);
        // The factor runs from 0.81 to 1.14, mostly through soft blotches about 6 pixels across.
        case Pattern::Rough: return c * (0.85f + 0.25f * Noise(x, y, 6.0f, seed) + 0.08f * fine);
        case Pattern::Grain: {
            // The sine depends on y, so the grain lies along x with a line about every 4.8 pixels.
            // The noise shifts its phase by up to 3 radians, which bends the lines.
            const float g = std::sin(y * 1.3f + 3.0f * Noise(x, y, 10.0f, seed)) * 0.5f + 0.5f;
            return c * (0.85f + 0.2f * g + 0.04f * fine);
        }
        case Pattern::Spots: return c * (0.8f + 0.35f * Noise(x, y, 3.0f, seed) + 0.1f * fine);
        // Diagonal bands 6 pixels wide: x + y from 0 to 5 takes the colour, 6 to 11 is near black,
        // and so on.
        case Pattern::Stripes: return ((x + y) / 6) % 2 == 0 ? c : vec3(0.08f, 0.08f, 0.08f);
        case Pattern::Plates: {
            // The darker edge is two pixels wide on each side (0, 1 and 30, 31), so neighbouring
            // plates would meet in a four-pixel seam.
            const bool edge = x < 2 || y < 2 || x > 29 || y > 29;
            const bool rivet = (x == 5 || x == 26) && (y == 5 || y == 26);
            return c * (edge ? 0.7f : rivet ? 1.25f : 1.0f + 0.04f * fine);
        }
        case Pattern::Panel: return c * ((x % 16 == 0 || y % 16 == 0) ? 0.88f : 1.0f);
        case Pattern::Planks: return c * ((y % 8 == 0) ? 0.6f : 0.92f + 0.1f * Noise(x, y, 5.0f, seed));
        case Pattern::Roof: return c * ((y % 6 < 2) ? 0.7f : 1.0f + 0.05f * fine);
    }
    return c;
}

bool WriteArenaPalettes(const std::string& folder) {
    const int size = kArenaCells * kCellPixels;
    ModelImage colour(size, size), glow(size, size);
    // Cells after the last swatch keep this grey and do not glow.
    colour.Fill(vec4(0.5f, 0.5f, 0.5f, 1.0f));
    glow.Fill(vec4(0.0f, 0.0f, 0.0f, 1.0f));
    for (int cell = 0; cell < kArenaSwatchCount; ++cell) {
        const SwatchLook look = ArenaLook(cell);
        const int x0 = (cell % kArenaCells) * kCellPixels;
        // Cells count from the top but buffer rows from the bottom, so the row is flipped: cell 17
        // starts at y = 512 - 2 * 32 = 448. CellPaint flips in the same way.
        const int y0 = size - (cell / kArenaCells + 1) * kCellPixels;
        for (int y = 0; y < kCellPixels; ++y) {
            for (int x = 0; x < kCellPixels; ++x) {
                // The cell number is the seed, so swatches that share a pattern still get
                // different noise.
                colour.Set(x0 + x, y0 + y, vec4(PatternPixel(look, x, y, cell), 1.0f));
                glow.Set(x0 + x, y0 + y, vec4(look.glow, 1.0f));
            }
        }
    }
    return SaveModelImage(folder + "/ArenaPalette.png", colour) &&
           SaveModelImage(folder + "/ArenaPaletteEmissive.png", glow);
}

// The name becomes part of the file names. The suit colour paints the cloth cells, while the glow
// colour drives the lit cells and the whole ghost texture.
struct PlayerColour {
    const char* name;
    vec3 suit;
    vec3 glow;
};

const PlayerColour kPlayerColours[4] = {
    {"Blue", {0.16f, 0.45f, 0.95f}, {0.2f, 0.8f, 1.0f}},
    {"Red", {0.90f, 0.16f, 0.18f}, {1.0f, 0.25f, 0.2f}},
    {"Green", {0.22f, 0.78f, 0.25f}, {0.3f, 1.0f, 0.2f}},
    {"Yellow", {0.98f, 0.80f, 0.12f}, {1.0f, 0.9f, 0.2f}},
};

// Writes three textures with one layout for each player: the normal colours, the ghost and the
// emissive map. It stops at the first file that cannot be saved, so later players are then not
// written.
bool WriteCharacterPalettes(const std::string& folder) {
    const int size = kCharacterCells * kCellPixels;
    for (const PlayerColour& player : kPlayerColours) {
        ModelImage colour(size, size), ghost(size, size), glow(size, size);
        colour.Fill(vec4(player.suit, 1.0f));
        glow.Fill(vec4(0.0f, 0.0f, 0.0f, 1.0f));
        for (int cell = 0; cell < kCharacterSwatchCount; ++cell) {
            // Grey without glow is what a swatch that has no case below would get.
            vec3 c(0.5f), e(0.0f);
            switch (cell) {
                case kSuit: c = player.suit; break;
                case kSuitDark: c = player.suit * 0.55f; break;
                case kArmour: c = vec3(0.90f, 0.91f, 0.93f); break;
                case kJoint: c = vec3(0.20f, 0.21f, 0.24f); break;
                case kRubber: c = vec3(0.08f, 0.08f, 0.09f); break;
                // The glass is only 35 percent of the way from near black to the glow colour, so
                // it looks dark by itself and gets its brightness from the emissive map.
                case kVisor: c = glm::mix(vec3(0.05f), player.glow, 0.35f); e = player.glow * 0.8f; break;
                case kLight: c = glm::mix(vec3(1.0f), player.glow, 0.6f); e = player.glow; break;
                case kGunMetal: c = vec3(0.33f, 0.35f, 0.40f); break;
                case kMarkerRing: c = glm::mix(vec3(1.0f), player.glow, 0.7f); e = player.glow * 0.9f; break;
            }
            const int x0 = (cell % kCharacterCells) * kCellPixels;
            const int y0 = size - (cell / kCharacterCells + 1) * kCellPixels;
            for (int y = 0; y < kCellPixels; ++y) {
                for (int x = 0; x < kCellPixels; ++x) {
                    const float fine = Hash(x, y, cell) - 0.5f;
                    const vec3 pixel = c * (1.0f + 0.04f * fine);
                    colour.Set(x0 + x, y0 + y, vec4(pixel, 1.0f));
                    glow.Set(x0 + x, y0 + y, vec4(e, 1.0f));
                    // The ghost: a pale hologram of the same colours with scan lines.
                    const float luminance = glm::dot(pixel, vec3(0.3f, 0.55f, 0.15f));
                    // The hue comes from the player's glow colour alone, and the swatch only sets
                    // the brightness. The armour, with a luminance near 0.91, is scaled by about
                    // 1.10 and the rubber, near 0.08, by about 0.60, so dark parts stay visible.
                    vec3 holo = glm::mix(player.glow, vec3(1.0f), 0.35f) * (0.55f + 0.6f * luminance);
                    // Every fourth row is dimmed. The cell height is a multiple of 4, so the lines
                    // keep their spacing from one cell row to the next.
                    if (y % 4 == 0) holo *= 0.6f;
                    ghost.Set(x0 + x, y0 + y, vec4(holo, 1.0f));
                }
            }
        }
        const std::string base = folder + "/Ostra" + player.name;
        if (!SaveModelImage(base + ".png", colour) || !SaveModelImage(base + "Ghost.png", ghost) ||
            !SaveModelImage(base + "Emissive.png", glow)) {
            return false;
        }
    }
    return true;
}

// Floors cover the 400-unit floor once: 1024 pixels, about 2.5 pixels per unit. (u, v) in 0..1.
template <typename Shader>
bool WriteFloor(const std::string& path, Shader shader) {
    const int size = 1024;
    ModelImage image(size, size);
    for (int y = 0; y < size; ++y) {
        // Adding 0.5 samples the pixel's centre. The shader gets whole pixels for noise and
        // repeating patterns, and u and v for shapes measured in fractions of the floor.
        for (int x = 0; x < size; ++x) image.Set(x, y, vec4(shader(x, y, (x + 0.5f) / size, (y + 0.5f) / size), 1.0f));
    }
    return SaveModelImage(path, image);
}

// Lays grass, then worn earth, and lets the flagstones and the slab replace both. Distances are
// fractions of the floor's width, so the outer ring at 0.36 lies 144 units from the centre.
vec3 StoneFloor(int x, int y, float u, float v) {
    const float dx = u - 0.5f, dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx);
    // The weights add up to 1, so n stays in 0..1: broad patches with finer detail on top.
    const float n = Noise(x, y, 24.0f, 3) * 0.6f + Noise(x, y, 6.0f, 4) * 0.4f;
    vec3 grass = glm::mix(vec3(0.30f, 0.50f, 0.20f), vec3(0.42f, 0.62f, 0.27f), n);
    // Worn earth towards the centre and along the cross paths.
    const float path = std::min(std::fabs(dx), std::fabs(dy));
    // With its edges given from high to low, smoothstep falls instead of rising: the paths are
    // fully worn on the axes and fade out at about 0.05, and the centre fades between 0.05 and
    // 0.20. The noise moves the path's border by up to 0.02 so that it looks ragged. The sum can
    // reach 1.2, hence the cap at 0.85 below, which lets some grass show through.
    const float wear = glm::smoothstep(0.05f, 0.0f, path - 0.02f * Noise(x, y, 30.0f, 5)) * 0.7f +
                       glm::smoothstep(0.20f, 0.05f, r) * 0.5f;
    vec3 ground = glm::mix(grass, vec3(0.50f, 0.40f, 0.28f) * (0.85f + 0.3f * n), std::min(wear, 0.85f));
    // A ring of flagstones and a round central slab.
    auto flag = [&](float ringR, float width, int stones) -> float {
        // The result is 0 off the ring, 0.5 on a seam or rim and 1 on a stone, so the caller can
        // tell the three apart.
        if (std::fabs(r - ringR) > width) return 0.0f;
        // Maps the angle to 0..stones, with a seam at each whole number. Both ends of the range
        // are whole numbers, so the jump of atan2 at half a turn falls on a seam and does not
        // show; this needs a whole number of stones.
        const float t = (angle / 6.2831853f + 0.5f) * stones;
        const float seam = std::fabs(t - std::round(t));
        return (seam < 0.04f || std::fabs(std::fabs(r - ringR) - width) < 0.004f) ? 0.5f : 1.0f;
    };
    // The rings cover radii 0.325 to 0.395 and 0.10 to 0.14. They do not overlap, so the maximum
    // simply picks the ring the pixel is in.
    const float f = std::max(flag(0.36f, 0.035f, 48), flag(0.12f, 0.02f, 18));
    if (f > 0.0f) {
        const vec3 stone = vec3(0.63f, 0.61f, 0.56f) * (0.82f + 0.3f * Noise(x, y, 5.0f, 9));
        return f < 1.0f ? stone * 0.55f : stone;
    }
    // The slab ends at 0.08 and the inner ring begins at 0.10, which leaves a narrow strip of worn
    // ground between them.
    if (r < 0.08f) return vec3(0.58f, 0.56f, 0.52f) * (0.8f + 0.3f * Noise(x, y, 8.0f, 10));
    return ground;
}

// Plate shading, tread, seams, bolts and stains build up in c, while the border and the lane box
// return at once and so cover them. In the tread test px - py can be as low as -127; adding 1200,
// a multiple of 12, keeps the remainder from going negative without moving the lines.
vec3 FactoryFloor(int x, int y, float u, float v) {
    const int plate = 128;
    const int px = x % plate, py = y % plate;
    const float n = Noise(x, y, 40.0f, 21) * 0.5f + Noise(x, y, 4.0f, 22) * 0.5f;
    vec3 c = vec3(0.46f, 0.48f, 0.50f) * (0.86f + 0.22f * n);
    // Diamond tread on alternate plates.
    if (((x / plate) + (y / plate)) % 2 == 0 && ((px + py) % 12 < 2 || (px - py + 1200) % 12 < 2)) c *= 1.12f;
    if (px < 3 || py < 3) c *= 0.55f;                                                   // plate seams
    // Four bright pixels on each plate, at 10 and 118, so each is 10 pixels from the nearest plate
    // boundary. This replaces the colour so far, and stains can still darken it.
    if ((px == 10 || px == plate - 10) && (py == 10 || py == plate - 10)) c = vec3(0.7f);  // bolts
    // Oil stains.
    c *= 1.0f - 0.25f * glm::smoothstep(0.72f, 0.9f, Noise(x, y, 90.0f, 23));
    // Hazard border and a yellow lane box in the middle.
    const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
    // The border is about 36 pixels wide, or 14 units, with diagonal stripes of 24 pixels.
    if (edge < 0.035f) return ((x + y) / 24) % 2 == 0 ? vec3(0.95f, 0.72f, 0.08f) : vec3(0.1f);
    // The larger of the two distances is constant along a square, so this draws a square outline
    // of side 0.36, or 144 units, with a line about 12 pixels wide.
    const float box = std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f));
    if (std::fabs(box - 0.18f) < 0.006f) return vec3(0.92f, 0.74f, 0.12f) * (0.85f + 0.2f * n);
    return c;
}

// Works from the rim inwards, and the first area that contains the pixel returns. Only what is
// left after the rim, the gold line and the round court becomes planks.
vec3 OrientalFloor(int x, int y, float u, float v) {
    const float dx = u - 0.5f, dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
    if (edge < 0.03f) return vec3(0.62f, 0.10f, 0.08f);                       // lacquered rim
    if (edge < 0.038f) return vec3(0.88f, 0.68f, 0.25f);                      // gold line
    if (r < 0.2f) {                                                           // round stone court
        if (std::fabs(r - 0.19f) < 0.006f || std::fabs(r - 0.1f) < 0.004f) return vec3(0.88f, 0.68f, 0.25f);
        // The angle in units of one slab, 24 to the turn, with seams at whole numbers. They are
        // drawn only outside the inner gold circle at 0.1, so the middle is one unbroken disc.
        const float a = std::atan2(dy, dx) / 6.2831853f * 24.0f;
        const float seam = std::fabs(a - std::round(a));
        vec3 stone = vec3(0.60f, 0.58f, 0.55f) * (0.85f + 0.25f * Noise(x, y, 6.0f, 31));
        return (r > 0.1f && seam < 0.03f) ? stone * 0.6f : stone;
    }
    // Planks running along u, staggered joints.
    const int plankWidth = 32;
    const int row = y / plankWidth;
    // Planks are 256 pixels long and 32 wide. The step of 173 moves the joints by 83 pixels from
    // one row to the next (offsets 0, 173, 90, 7), so joints in neighbouring rows do not line up.
    const int offset = (row * 173) % 256;
    const bool seam = y % plankWidth < 2 || (x + offset) % 256 < 2;
    // The row is part of the seed, so the grain does not run on from one plank into the next.
    const float grain = std::sin(y * 0.9f + 6.0f * Noise(x, y, 40.0f, 32 + row)) * 0.5f + 0.5f;
    // The second hash coordinate changes exactly at a joint, so each plank gets one shade over its
    // whole length.
    vec3 wood = vec3(0.66f, 0.45f, 0.26f) * (0.82f + 0.16f * grain + 0.1f * Hash(row, (x + offset) / 256, 33));
    return seam ? wood * 0.55f : wood;
}

// Later steps overwrite earlier ones: the tiles and their lines come first, then the blue circle,
// and the blue rim last.
vec3 TutorialFloor(int x, int y, float u, float v) {
    vec3 c = vec3(0.80f, 0.83f, 0.86f) * (0.97f + 0.04f * Noise(x, y, 8.0f, 41));
    const int cell = 64;  // 25 units
    if (x % cell < 2 || y % cell < 2) c = vec3(0.55f, 0.62f, 0.72f);
    // Darkens every other tile, including the lines that belong to it.
    if (((x / cell) + (y / cell)) % 2 == 0) c *= 0.96f;
    const float dx = u - 0.5f, dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (std::fabs(r - 0.15f) < 0.004f) c = vec3(0.20f, 0.50f, 0.85f);
    const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
    if (edge < 0.02f) c = vec3(0.20f, 0.50f, 0.85f);
    return c;
}

// A honeycomb mask: 1 on the cell borders, 0 inside.
float HexEdge(float x, float y, float size) {
    // Turns the pixel into coordinates on a hexagonal grid, where size is the distance from a
    // cell's centre to its corner. The third coordinate is chosen so that the three add up to 0.
    const float q = (x * std::sqrt(3.0f) / 3.0f - y / 3.0f) / size;
    const float r = y * 2.0f / 3.0f / size;
    float cx = q, cz = r, cy = -q - r;
    float rx = std::round(cx), ry = std::round(cy), rz = std::round(cz);
    const float dx = std::fabs(rx - cx), dy = std::fabs(ry - cy), dz = std::fabs(rz - cz);
    // Rounding each coordinate alone can break the zero sum, so the one with the largest error is
    // recomputed from the other two. For (0.45, -0.85, 0.4) the rounded values are (0, -1, 0); the
    // first has the largest error and becomes 1, which gives the cell (1, -1, 0).
    if (dx > dy && dx > dz) rx = -ry - rz;
    else if (dy > dz) ry = -rx - rz;
    else rz = -rx - ry;
    const float ox = cx - rx, oy = cy - ry, oz = cz - rz;
    // The distance is 0 at the cell's centre, 0.5 at the middle of a side and 2/3 at a corner. It
    // is at least 0.5 along the whole border, above the 0.47 where the mask reaches 1, so the
    // lines have no gaps.
    const float d = std::max(std::fabs(ox), std::max(std::fabs(oy), std::fabs(oz)));
    return glm::smoothstep(0.38f, 0.47f, d);
}

// The shields: translucent energy with a honeycomb and a bright rim. The shield's texture spans
// its face; the 360-degree shield's wraps its sphere.
bool WriteShieldTextures(const std::string& folder) {
    const int size = 256;
    ModelImage shield(size, size), shieldGlow(size, size), bubble(size, size), bubbleGlow(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
            // Is 1 at the edge of the texture and fades to 0 at 8 percent of its width.
            const float rim = glm::smoothstep(0.08f, 0.0f, edge);
            const float hex = HexEdge(x, y, 14.0f);
            const vec3 base(0.35f, 0.75f, 1.0f);
            // Opacity runs from 0.45 inside a cell to 1 on the lines and the rim. The honeycomb
            // counts only 0.6 in the colour, so its lines stay bluer than the rim.
            shield.Set(x, y, vec4(glm::mix(base, vec3(0.9f, 1.0f, 1.0f), std::max(rim, hex * 0.6f)),
                                  0.45f + 0.55f * std::max(rim, hex)));
            shieldGlow.Set(x, y, vec4(vec3(0.15f, 0.55f, 1.0f) * (0.25f + 0.75f * std::max(rim, hex)), 1.0f));
            // Halving y makes the cells twice as tall in the texture. This evens out on a sphere
            // where the width spans a full turn and the height half a turn. There is no rim here,
            // as it would show as a seam where the texture meets itself.
            const float hexB = HexEdge(x, y * 0.5f, 10.0f);
            bubble.Set(x, y, vec4(glm::mix(vec3(0.55f, 0.9f, 1.0f), vec3(1.0f), hexB), 0.5f + 0.5f * hexB));
            bubbleGlow.Set(x, y, vec4(vec3(0.3f, 0.8f, 1.0f) * (0.3f + 0.7f * hexB), 1.0f));
        }
    }
    return SaveModelImage(folder + "/Shield.png", shield) && SaveModelImage(folder + "/ShieldEmissive.png", shieldGlow) &&
           SaveModelImage(folder + "/Shield360.png", bubble) &&
           SaveModelImage(folder + "/Shield360Emissive.png", bubbleGlow);
}

// The EMP pulse: violet lightning over a dark core, wrapped around its sphere.
bool WriteEmpTextures(const std::string& folder) {
    const int size = 256;
    ModelImage colour(size, size), glow(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float n = Noise(x, y, 24.0f, 51) * 0.6f + Noise(x, y, 8.0f, 52) * 0.4f;
            // The bolts follow the curves where the noise crosses 0.5, which are thin and winding.
            // Their brightness falls from 1 on the curve to 0 where the noise is 0.06 away.
            const float bolt = glm::smoothstep(0.06f, 0.0f, std::fabs(n - 0.5f));
            const vec3 c = glm::mix(vec3(0.25f, 0.1f, 0.45f), vec3(0.9f, 0.8f, 1.0f), bolt);
            colour.Set(x, y, vec4(c, 0.5f + 0.5f * bolt));
            glow.Set(x, y, vec4(glm::mix(vec3(0.25f, 0.05f, 0.5f), vec3(0.8f, 0.6f, 1.0f), bolt), 1.0f));
        }
    }
    return SaveModelImage(folder + "/EMP.png", colour) && SaveModelImage(folder + "/EMPEmissive.png", glow);
}

// The floating pick-up texts: a word in a bold face with a dark outline, on transparency. The
// game tints them bright white and fades them out.
bool WriteTextBillboard(const std::string& path, const char* text, vec3 colour) {
    // Works in two stages: FreeType draws the word into a coverage mask, and the mask is then
    // coloured and outlined. A missing font fails the call before anything is written.
    const int width = 600, height = 128;
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face;
    if (FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: no DejaVuSans-Bold.ttf for the pick-up texts\n");
        FT_Done_FreeType(library);
        return false;
    }
    // Coverage from 0 to 1, with row 0 at the bottom like the image it is copied to.
    std::vector<float> mask(static_cast<size_t>(width) * height, 0.0f);
    // Fit the word: measure at a nominal size, then scale to fit the width with a margin.
    int pixelHeight = 84;
    // The first pass draws at 84 pixels when the word fits in 560. Otherwise it only measures, and
    // the second pass draws at the reduced size without testing again. A word 700 wide gives 84 *
    // 560 / 700 = 67. The division is reached only when the advance is above 560, so it cannot
    // divide by zero.
    for (int attempt = 0; attempt < 2; ++attempt) {
        FT_Set_Pixel_Sizes(face, 0, pixelHeight);
        int advance = 0;
        // Advances are in 1/64 pixel, so the shift gives whole pixels. Characters that fail to
        // load are left out here and in the drawing loop.
        for (const char* c = text; *c; ++c) {
            if (FT_Load_Char(face, *c, FT_LOAD_DEFAULT) == 0) advance += face->glyph->advance.x >> 6;
        }
        if (advance <= width - 40 || attempt == 1) {
            int penX = (width - advance) / 2;
            // Puts the baseline 36 percent of the pixel height below the middle: at 84 this is 64
            // - 30 = 34, which centres capitals about 60 pixels tall.
            const int baseline = height / 2 - pixelHeight * 36 / 100;  // from the bottom row
            for (const char* c = text; *c; ++c) {
                if (FT_Load_Char(face, *c, FT_LOAD_RENDER) != 0) continue;
                const FT_Bitmap& bitmap = face->glyph->bitmap;
                for (unsigned row = 0; row < bitmap.rows; ++row) {
                    for (unsigned column = 0; column < bitmap.width; ++column) {
                        const int x = penX + face->glyph->bitmap_left + static_cast<int>(column);
                        // Glyph rows run downwards from bitmap_top above the baseline while the
                        // mask runs upwards, so the row is subtracted.
                        const int y = baseline + face->glyph->bitmap_top - static_cast<int>(row);
                        if (x < 0 || y < 0 || x >= width || y >= height) continue;
                        // Rows are pitch bytes apart, which can be more than the glyph's width.
                        mask[static_cast<size_t>(y) * width + x] = bitmap.buffer[row * bitmap.pitch + column] / 255.0f;
                    }
                }
                penX += face->glyph->advance.x >> 6;
            }
            break;
        }
        pixelHeight = pixelHeight * (width - 40) / advance;
    }
    // The face belongs to the library, so it is released first. The mask holds all that is needed
    // from here on.
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    ModelImage image(width, height);
    const int outline = 5;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The highest coverage within 5 pixels, which thickens the letters by that much on
            // every side. Skipping offsets outside the circle gives the outline round corners.
            float around = 0.0f;
            for (int oy = -outline; oy <= outline; ++oy) {
                for (int ox = -outline; ox <= outline; ++ox) {
                    if (ox * ox + oy * oy > outline * outline) continue;
                    const int sx = x + ox, sy = y + oy;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    around = std::max(around, mask[static_cast<size_t>(sy) * width + sx]);
                }
            }
            const float inside = mask[static_cast<size_t>(y) * width + x];
            // Shades the letters from 0.8 at the bottom to nearly full colour at the top.
            const float shade = 0.8f + 0.2f * y / height;
            const vec3 c = glm::mix(vec3(0.05f, 0.05f, 0.08f), colour * shade, inside);
            // Opacity is 1 inside the letters and at most 0.85 in the outline. Mixing by coverage
            // blends the soft edge of a letter into the dark outline rather than into the
            // transparent background.
            image.Set(x, y, vec4(c, std::max(inside, around * 0.85f)));
        }
    }
    return SaveModelImage(path, image);
}

}  // namespace

Paint ArenaPaint(ArenaSwatch swatch) {
    return CellPaint(swatch, kArenaCells);
}

Paint CharacterPaint(CharacterSwatch swatch) {
    return CellPaint(swatch, kCharacterCells);
}

// Each writer runs even when an earlier one failed, and the result is false if one or more did.
// The folders need not exist, since saving an image creates them.
bool WriteModelTextures(const std::string& runDir) {
    const std::string arena = runDir + "/data/texture/Arena";
    const std::string characters = runDir + "/data/texture/Characters";
    const std::string props = runDir + "/data/texture/Props";
    bool ok = WriteArenaPalettes(arena);
    ok = WriteCharacterPalettes(characters) && ok;
    ok = WriteFloor(arena + "/StoneFloor.png", StoneFloor) && ok;
    ok = WriteFloor(arena + "/FactoryFloor.png", FactoryFloor) && ok;
    ok = WriteFloor(arena + "/OrientalFloor.png", OrientalFloor) && ok;
    ok = WriteFloor(arena + "/TutorialFloor.png", TutorialFloor) && ok;
    ok = WriteShieldTextures(props) && ok;
    ok = WriteEmpTextures(props) && ok;
    ok = WriteTextBillboard(props + "/TextEMP.png", "EMP", vec3(0.85f, 0.6f, 1.0f)) && ok;
    ok = WriteTextBillboard(props + "/TextShield360.png", "360 SHIELD", vec3(0.5f, 0.9f, 1.0f)) && ok;
    ok = WriteTextBillboard(props + "/TextLaser.png", "LASER UP", vec3(1.0f, 0.55f, 0.35f)) && ok;
    ok = WriteTextBillboard(props + "/TextStunLink.png", "STUN LINK", vec3(0.5f, 1.0f, 0.6f)) && ok;
    return ok;
}
