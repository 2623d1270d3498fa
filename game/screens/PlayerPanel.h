#pragma once
// One player slot's panel on the match set-up screen (slots 1 to 4, coloured blue, red, green
// and yellow in this order): eight elements that show whether the slot is free, who holds it and
// with which controller.

#include <cstdint>

struct MenuElement;

constexpr int32_t kPanelPrompt = 0;             // "press start to join" of a free slot
constexpr int32_t kPanelPlayer = 1;             // the slot's player picture
constexpr int32_t kPanelRing = 2;               // ring of a pad, turned to show which pad
constexpr int32_t kPanelDigit1 = 3;             // digit 1: keyboard layout A
constexpr int32_t kPanelDigit2 = 4;             // digit 2: keyboard layout B
constexpr int32_t kPanelKeyboard = 5;           // keyboard icon
constexpr int32_t kPanelBackHint = 6;           // under a joined player who is not the lead
constexpr int32_t kPanelLevelSelectHint = 7;    // under the lead while the join phase waits
constexpr int32_t kPanelElementCount = 8;
constexpr int32_t kAllPanelElements = -1;       // hide: all eight; show: the prompt and the picture

struct PlayerPanel {
    MenuElement* elements[kPanelElementCount] = {};
};
