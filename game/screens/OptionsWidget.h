#pragma once
// One sprite of the options screen's rows (check box, check mark, slider background or fill),
// placed like a menu element: centre as fractions of the screen, size in pixels of a 1280 x 720
// frame. The record is made at Load; its sprite is built by every Init and removed by every Free.

#include <cstdint>

struct UISprite;

struct OptionsWidget {
    UISprite* sprite = nullptr;
    int32_t texture = -1;    // overlay texture index
    float x = 0.0f;          // centre, fraction of the screen width
    float y = 0.0f;          // centre, fraction of the screen height
    float z = 0.0f;
    float width = 0.0f;      // pixels of a 1280 x 720 frame
    float height = 0.0f;
};

// Positions in a row's widget vector.
constexpr int32_t kWidgetCheckBox = 0;
constexpr int32_t kWidgetCheckMark = 1;
constexpr int32_t kWidgetSliderBackground = 2;   // SFX and BGM rows only
constexpr int32_t kWidgetSliderFill = 3;
