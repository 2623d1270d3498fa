#pragma once
// What the match set-up screen's behaviour changes on screen. LevelSelectionState implements it
// over its overlay elements; behaviour tests put a recording fake in its place.
//
// Slots are 1 to 4. Rows: 0 the level, 1 the score limit, 2 the round time. Controllers: 0-3 the
// pads, 4 keyboard layout A, 5 keyboard layout B.

#include <cstdint>

constexpr int32_t kSetupRowLevel = 0;
constexpr int32_t kSetupRowScoreLimit = 1;
constexpr int32_t kSetupRowRoundTime = 2;
constexpr int32_t kSetupRowCount = 3;
constexpr int32_t kSetupNoRow = 4;   // focus: no row operated

constexpr int32_t kArrowLeft = 0;
constexpr int32_t kArrowRight = 1;

enum class SetupHint { LevelConfirm, RulesConfirm };

class SetupLayout {
public:
    virtual ~SetupLayout() = default;
    // Element 0-7 of the slot's panel; kAllPanelElements shows the prompt and the player picture.
    virtual void ShowPanelElements(int32_t slot, int32_t element) = 0;
    // Element 0-7 of the slot's panel; kAllPanelElements hides all eight.
    virtual void HidePanelElements(int32_t slot, int32_t element) = 0;
    // Turns the slot's panel ring to the orientation of pad 0-3 (not adding to an earlier turn).
    virtual void RotatePlayerRing(int32_t slot, int32_t pad) = 0;
    // The indicator of the controller in `slot` on a row; a row of 3 or more does nothing.
    virtual void ShowSlotElement(int32_t row, int32_t controller, int32_t slot) = 0;
    virtual void HideSlotElement(int32_t row, int32_t controller, int32_t slot) = 0;
    // The picture of level 0-3.
    virtual void SetLevelPictureShown(int32_t level, bool shown) = 0;
    virtual void SetHintShown(SetupHint hint, bool shown) = 0;
    // The highlighted arrow of a row, left or right: shown while that direction is held, so its
    // being hidden marks the first frame of a push.
    virtual bool IsArrowHighlightShown(int32_t row, int32_t side) const = 0;
    virtual void SetArrowHighlightShown(int32_t row, int32_t side, bool shown) = 0;
};
