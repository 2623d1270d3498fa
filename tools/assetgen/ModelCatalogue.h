#pragma once
// Every model the generator writes, with the textures it is drawn with: the one list that the
// level files' GameObjectList entries follow (see data/README.md) and that the tests walk.
// Paths are relative to the run-time tree and have no extension.

#include <cstddef>

struct ModelEntry {
    const char* model;     // + ".vmsh"
    const char* texture;   // the colour texture it is drawn with (the first of several for the players)
    const char* emissive;  // "0": none (the black emissive texture)
    bool skinned;          // has a ".skel" and clips
};

inline constexpr ModelEntry kModelCatalogue[] = {
    {"data/model/Characters/Ostra", "data/texture/Characters/OstraBlue.png", "data/texture/Characters/OstraBlueEmissive.png", true},
    {"data/model/UIObj/quad", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Props/Billboard", "data/texture/Props/TextLaser.png", "0", false},
    {"data/model/Props/Shield", "data/texture/Props/Shield.png", "data/texture/Props/ShieldEmissive.png", false},
    {"data/model/Props/Shield360", "data/texture/Props/Shield360.png", "data/texture/Props/Shield360Emissive.png", false},
    {"data/model/Props/LaserTip", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Props/EMP", "data/texture/Props/EMP.png", "data/texture/Props/EMPEmissive.png", false},
    {"data/model/Props/PickupEMP", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Props/PickupLaser", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Props/PickupShield360", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Props/PickupStunLink", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Props/PickupPad", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Props/Marker", "data/texture/Characters/OstraBlue.png", "data/texture/Characters/OstraBlueEmissive.png", false},
    {"data/model/Props/BoardFrame", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Arena/StoneFloor", "data/texture/Arena/StoneFloor.png", "0", false},
    {"data/model/Arena/StoneWall", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/StonePillar", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/StoneMonolith", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/StoneFallen", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/StoneTree", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/StoneSurround", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/FactoryFloor", "data/texture/Arena/FactoryFloor.png", "0", false},
    {"data/model/Arena/FactoryWall", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Arena/FactoryPillar", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Arena/FactoryCrate", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/FactoryBarrel", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/FactoryMachine", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Arena/FactorySurround", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Arena/OrientalFloor", "data/texture/Arena/OrientalFloor.png", "0", false},
    {"data/model/Arena/OrientalWall", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/OrientalPillar", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Arena/OrientalLantern", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Arena/OrientalTree", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/OrientalGate", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/OrientalSurround", "data/texture/Arena/ArenaPalette.png", "0", false},
    {"data/model/Arena/TutorialFloor", "data/texture/Arena/TutorialFloor.png", "0", false},
    {"data/model/Arena/TutorialWall", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Arena/TutorialPillar", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
    {"data/model/Arena/TutorialSurround", "data/texture/Arena/ArenaPalette.png", "data/texture/Arena/ArenaPaletteEmissive.png", false},
};

inline constexpr size_t kModelCatalogueSize = sizeof(kModelCatalogue) / sizeof(kModelCatalogue[0]);

// The character's clips in the game's order (clip i of the player and ghost kinds), below
// data/model/Characters/ with ".anim".
inline constexpr const char* kCharacterClips[] = {
    "Ostra_00_Stand", "Ostra_01_LookAround", "Ostra_02_Move", "Ostra_03_Aim", "Ostra_04_Shot", "Ostra_05_WindUp",
    "Ostra_06_ShieldUp", "Ostra_07_ShieldDown", "Ostra_08_Death", "Ostra_09_Stun", "Ostra_10_Celebrate",
};

// How long the game holds each clip (seconds): a clip must last at least this long, or it wraps.
inline constexpr float kCharacterClipHeld[] = {0.0f,   0.0f,   0.0f,   0.39555556f, 0.42851853f, 0.16481481f,
                                              0.13185185f, 0.12185185f, 0.89f, 0.82407409f, 1.4733334f};
