#pragma once
// Shared inside host/ only: starting SDL's subsystems, finding windows by SDL id, the pad buttons.

#include "host/Pads.h"

#include <SDL.h>

namespace host {

// Pad-record bit <-> SDL controller button: read by the pad service, pressed by the virtual pads
// (whose joystick's buttons are in SDL's order).
struct PadButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};
inline constexpr PadButtonBit kPadButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadDpadUp},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadDpadLeft},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadDpadRight},
    {SDL_CONTROLLER_BUTTON_START, kPadStart},          {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftThumb},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
    {SDL_CONTROLLER_BUTTON_A, kPadA},                  {SDL_CONTROLLER_BUTTON_B, kPadB},
    {SDL_CONTROLLER_BUTTON_X, kPadX},                  {SDL_CONTROLLER_BUTTON_Y, kPadY},
};

struct HostWindow;

// Starts SDL's video subsystem once (with the Close-on-signal handlers). False when it fails.
bool EnsureVideo();
// Starts SDL's game-controller subsystem once. False when it fails.
bool EnsureGameControllers();

// The live, not yet closed window with this SDL id, or null.
HostWindow* FindWindowById(Uint32 windowId);
// The window that answers Close: the most recently created one that is not closed, or null.
HostWindow* GetMessageWindow();
// Hides the window and marks it closed.
void CloseHostWindow(HostWindow* window);

// Makes SIGTERM and SIGINT post Close instead of ending the process (Messages.cpp).
void InstallCloseOnSignals();

}  // namespace host
