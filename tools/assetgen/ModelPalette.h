#pragma once
// The palette atlases that texture the low-poly models: square cells of colour or small
// patterns, each face mapped into the inner part of one cell (so mipmaps do not bleed).
// One arena palette serves every level piece and prop; every player colour has its own
// character palette (and a ghost variant) with the same layout, so one mesh serves all four.

#include <string>

#include "tools/assetgen/MeshBuilder.h"

// Cells of the arena palette (16 x 16 cells of 32 pixels, 512 x 512).
enum ArenaSwatch {
    kWhite, kLightGrey, kMidGrey, kDarkGrey, kBlack,
    kStone, kStoneDark, kStoneMoss, kGrass, kGrassDark, kEarth, kSand,
    kWoodLight, kWoodDark, kBark, kLeaves, kBlossom,
    kRedLacquer, kDarkRed, kGold, kRoofTile, kPaperLantern,
    kSteel, kSteelDark, kRust, kHazard, kYellowPaint, kOrangePaint, kBlueSteel, kConcrete,
    kGlowCyan, kGlowOrange, kGlowWarm, kGlowWhite, kGlowGreen, kGlowRed, kGlowPurple, kGlowBlue,
    kWater, kTutorialPanel, kTutorialAccent, kCrate, kRock, kPineLeaves, kCharcoal,
    kArenaSwatchCount
};

// Cells of a character palette (8 x 8 cells of 32 pixels, 256 x 256).
enum CharacterSwatch {
    kSuit,        // the player colour
    kSuitDark,    // a darker shade of it
    kArmour,      // off-white plates
    kJoint,       // dark grey joints
    kRubber,      // near black soles and grips
    kVisor,       // dark glass, glowing in the player colour
    kLight,       // small lights in the player colour, glowing
    kGunMetal,    // the blaster
    kMarkerRing,  // the ring under the player, glowing in the player colour
    kCharacterSwatchCount
};

Paint ArenaPaint(ArenaSwatch swatch);
Paint CharacterPaint(CharacterSwatch swatch);

// Writes every model texture below runDir (palettes, floors, shields, pickup texts, ...).
// False when a file could not be written.
bool WriteModelTextures(const std::string& runDir);
