#pragma once
// One sprite of the options screen's rows (check box, check mark, slider background or fill): a
// menu element, made at Load; its sprite is built by every Init and removed by every Free.

#include <cstdint>

#include "game/menu/MenuElement.h"

using OptionsWidget = MenuElement;

// Positions in a row's widget vector.
constexpr int32_t kWidgetCheckBox = 0;
constexpr int32_t kWidgetCheckMark = 1;
constexpr int32_t kWidgetSliderBackground = 2;   // SFX and BGM rows only
constexpr int32_t kWidgetSliderFill = 3;
