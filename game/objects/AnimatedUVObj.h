#pragma once
// The tutorial level's board: a panel showing one cell of a 3 x 3 sheet per step. It walks the
// players through the controls (move and turn, primary fire, block, secondary fire), then hands
// each player a laser upgrade, a 360-degree shield and an EMP in turn, waiting until every pickup
// has been used. It reads and clears the action marks the players set.
//
// Steps: 0 introduction, 1 move and turn, 2 primary fire, 3 block, 4 secondary fire, 5 laser
// upgrade, 6 360-degree shield, 7 EMP, 8 end. Each waits until its condition holds for every
// player, then for its time; a step that completes lets the next start in the same frame. With no
// players every condition holds and the board runs on its timers alone.

#include <cstdint>

#include "game/objects/BasicObject.h"

constexpr int32_t kBoardLastStep = 8;

class AnimatedUVObj : public BasicObject {
public:
    // Copies the description; the first pickup hand-out is pending.
    void InitFromDesc(const ObjectDesc& description) override;
    // Shows the cell of the current step and advances the steps (see above).
    void Update() override;
    // The board is never removed.
    void Deactivate() override {}
    // Clears the five action marks of every player.
    void ClearPlayerActionBytes();

    int32_t step = 0;         // 0 to 8
    float timer = 0.0f;       // seconds the current step's condition has held
    uint8_t spawnPending = 0;  // the next pickup step hands out its pickups on entry

private:
    // Whether the current step's condition holds (step 3 first lowers and repairs the shields).
    bool StepConditionHolds();
    // On entering a pickup step: a pickup of the step's kind for every player.
    void HandOutPickups();
};
