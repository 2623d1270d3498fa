#pragma once
// The game's key codes: the index of a key in g_Keys. Letters and digits are their upper-case
// ASCII codes ('A' = 0x41, '0' = 0x30); the rest are the constants below. The keypad keys always
// give the keypad codes, whatever the NumLock state.

#include <cstdint>

namespace host {

constexpr uint8_t kKeyEnter = 0x0D;
constexpr uint8_t kKeyEscape = 0x1B;
constexpr uint8_t kKeySpace = 0x20;
constexpr uint8_t kKeyHome = 0x24;
constexpr uint8_t kKeyLeft = 0x25;
constexpr uint8_t kKeyUp = 0x26;
constexpr uint8_t kKeyRight = 0x27;
constexpr uint8_t kKeyDown = 0x28;
constexpr uint8_t kKeyNumpad0 = 0x60;  // kKeyNumpad0 + n for keypad digit n
constexpr uint8_t kKeyF1 = 0x70;       // kKeyF1 + n - 1 for Fn, up to F12

// The key code of a physical key given by its scancode (the USB HID usage number that SDL's
// scancodes use), or 0 for keys the game has no code for.
uint8_t KeyCodeFromScancode(int scancode);

}  // namespace host
