#pragma once
// Virtual game controllers that the pad service finds like plugged-in ones: for end-to-end
// tests of the pads without hardware. Values are raw joystick axes: y axes point down, and a
// trigger runs from -32768 (released) to 32767 (pulled fully). They show in the next ReadPad.

#include <cstdint>

namespace host {

enum class VirtualPadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// Plugs in a virtual pad; returns its handle, or -1 (reason on stderr).
int AttachVirtualPad();
// Unplugs it.
void DetachVirtualPad(int handle);
// Holds or releases the buttons given as pad-record bits (host/Pads.h kPad*).
void SetVirtualPadButtons(int handle, uint16_t buttons, bool down);
void SetVirtualPadAxis(int handle, VirtualPadAxis axis, int16_t value);
// The low-frequency motor speed last asked of the pad.
uint16_t GetVirtualPadRumble(int handle);

}  // namespace host
