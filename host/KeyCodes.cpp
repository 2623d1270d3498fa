/*
 * Maps SDL scancodes to the game's key codes: contiguous runs by their offset from the first key,
 * single keys by a switch, and other keys to 0.
 */
#include "host/KeyCodes.h"

#include <SDL_scancode.h>

namespace host {

uint8_t KeyCodeFromScancode(int scancode) {
    // Scancodes name positions on a US layout, so the key labelled A on a French keyboard gives
    // 'Q'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<uint8_t>('A' + (scancode - SDL_SCANCODE_A));
    }
    // The digit row runs 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<uint8_t>('1' + (scancode - SDL_SCANCODE_1));
    }
    // The keypad also runs 1..9 then 0, so 0 is left to the switch. Keypad 5 gives 0x60 + 1 + 4 =
    // 0x65.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return static_cast<uint8_t>(kKeyNumpad0 + 1 + (scancode - SDL_SCANCODE_KP_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<uint8_t>(kKeyF1 + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0: return '0';
        case SDL_SCANCODE_KP_0: return kKeyNumpad0;
        case SDL_SCANCODE_RETURN: return kKeyEnter;
        case SDL_SCANCODE_ESCAPE: return kKeyEscape;
        case SDL_SCANCODE_SPACE: return kKeySpace;
        case SDL_SCANCODE_HOME: return kKeyHome;
        case SDL_SCANCODE_LEFT: return kKeyLeft;
        case SDL_SCANCODE_UP: return kKeyUp;
        case SDL_SCANCODE_RIGHT: return kKeyRight;
        case SDL_SCANCODE_DOWN: return kKeyDown;
        default: return 0;
    }
}

}  // namespace host
