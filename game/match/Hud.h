#pragma once
// The match HUD's sprites and textures, held by the match state. Along the bottom: a panel per
// occupied slot (score, shield-ready icon, leader marker above it) and the timer panel in the
// middle. Between loops: a gradient over the scene and a row of colour marks (who plays, who
// leads). Index i of every array is the player slot, which is also the colour index.
//
// The match state's HUD operations (Hud.cpp) fill it: the textures of the panels at Load, the
// panels at every Init (removed again by Free), the other sprites at the first Init of a visit
// (kept until the overlay is cleared at Unload).

#include <cstdint>

#include <glm/vec2.hpp>

struct UISprite;

constexpr int32_t kHudSlotCount = 4;

// Centres of the four player panels, in overlay units.
constexpr glm::vec2 kHudPanelCentres[kHudSlotCount] = {
    {0.1f, 0.05625f}, {0.3f, 0.05625f}, {0.7f, 0.05625f}, {0.875f, 0.05625f}};

struct Hud {
    int32_t timerTexture = -1;
    int32_t panelTextures[kHudSlotCount] = {-1, -1, -1, -1};
    int32_t shieldTexture = -1;

    // Per run.
    UISprite* timerPanel = nullptr;
    UISprite* playerPanels[kHudSlotCount] = {};
    // Per visit.
    UISprite* shieldIcons[kHudSlotCount] = {};    // the slot's shield is ready
    UISprite* leaderMarkers[kHudSlotCount] = {};  // the slot's player has the top score
    UISprite* loopMarks[kHudSlotCount] = {};      // between loops: the colours in the match
    UISprite* topMarks[kHudSlotCount] = {};       // between loops: the colours in the lead
    UISprite* gradient = nullptr;                 // darkens the scene between loops
};

// A panel's score as two digits, each digit 1 written as a space and a 1: 0 "00", 1 "0 1",
// 10 " 10", 11 " 1 1", 21 "2 1". Scores outside 0-99 show 0 or 99.
void FormatScore(int32_t score, char (&text)[8]);
