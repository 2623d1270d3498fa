#pragma once
// The pad service: up to four game pads in slots 0-3, read as one 16-byte record each.
// A slot holds an SDL game controller; a read of an empty slot looks for a controller that no
// other slot holds (so a pad plugged in is found by the next read of a free slot). Tests
// install a fake source.

#include <cstdint>

namespace host {

constexpr int kPadCount = 4;

// Button bits of GamepadState::buttons.
constexpr uint16_t kPadDpadUp = 0x0001;
constexpr uint16_t kPadDpadDown = 0x0002;
constexpr uint16_t kPadDpadLeft = 0x0004;
constexpr uint16_t kPadDpadRight = 0x0008;
constexpr uint16_t kPadStart = 0x0010;
constexpr uint16_t kPadBack = 0x0020;
constexpr uint16_t kPadLeftThumb = 0x0040;
constexpr uint16_t kPadRightThumb = 0x0080;
constexpr uint16_t kPadLeftShoulder = 0x0100;
constexpr uint16_t kPadRightShoulder = 0x0200;
constexpr uint16_t kPadA = 0x1000;
constexpr uint16_t kPadB = 0x2000;
constexpr uint16_t kPadX = 0x4000;
constexpr uint16_t kPadY = 0x8000;

struct GamepadState {
    uint16_t buttons = 0;       // kPad* bits
    uint8_t leftTrigger = 0;    // 0..255
    uint8_t rightTrigger = 0;
    int16_t thumbLeftX = 0;     // -32768..32767, right positive
    int16_t thumbLeftY = 0;     // up positive
    int16_t thumbRightX = 0;
    int16_t thumbRightY = 0;
};

struct PadState {
    uint32_t packetNumber = 0;  // changes whenever the gamepad state changes
    GamepadState gamepad;
};
static_assert(sizeof(PadState) == 16, "the pad record is 16 bytes");

// Reads pad `pad` (0-3). False, leaving `state` untouched, when no pad is in that slot (one that
// was unplugged frees its slot).
bool ReadPad(int pad, PadState* state);
// Sets the pad's vibration: leftMotor drives the low-frequency motor, rightMotor the other
// (0..65535 each; 0 stops). Lasts until set again. False for a slot without a pad or outside 0-3.
bool SetPadVibration(int pad, uint16_t leftMotor, uint16_t rightMotor);

// A test seam: while installed, the pad calls above use it instead of the controllers.
struct FakePads {
    bool connected[kPadCount] = {};
    PadState states[kPadCount] = {};
    int readCount[kPadCount] = {};       // ReadPad calls per slot
    uint16_t leftMotor[kPadCount] = {};  // last vibration set per slot
    uint16_t rightMotor[kPadCount] = {};
    int vibrationCount = 0;              // SetPadVibration calls, refused ones included
};
void InstallFakePads(FakePads* pads);  // null restores the controllers

}  // namespace host
