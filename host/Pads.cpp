/*
 * Polls game pads and turns SDL's controller state into pad records. Each of the four slots keeps
 * an open controller, the last record read from it and a change counter. A read refreshes SDL,
 * drops an unplugged controller, tries to fill an empty slot, then compares the new record with
 * the last one. Vibration goes to the controller that an earlier read put in the slot. While a
 * fake source is installed, both calls use it and leave SDL alone.
 */
#include "host/Pads.h"

#include "host/SdlVideo.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

// Not owned: the installer keeps the object alive until it installs null or another source.
FakePads* g_FakePads = nullptr;

// The last record and the counter outlive the controller, so a pad plugged in later continues the
// count instead of starting again at 0.
struct PadSlot {
    SDL_GameController* controller = nullptr;
    GamepadState last;
    uint32_t packetNumber = 0;
};
PadSlot g_Slots[kPadCount];

bool IsValidPad(int pad) {
    return pad >= 0 && pad < kPadCount;
}

// Compares instance ids, because device indices can shift as pads come and go.
bool IsHeldByASlot(SDL_JoystickID id) {
    for (const PadSlot& slot : g_Slots) {
        if (slot.controller != nullptr &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot.controller)) == id) {
            return true;
        }
    }
    return false;
}

// Opens the first game controller that no slot holds yet.
SDL_GameController* OpenFreeController() {
    const int deviceCount = SDL_NumJoysticks();
    for (int device = 0; device < deviceCount; ++device) {
        if (!SDL_IsGameController(device)) continue;
        if (IsHeldByASlot(SDL_JoystickGetDeviceInstanceID(device))) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(device);
        if (controller != nullptr) return controller;
    }
    return nullptr;
}

// Triggers: SDL gives 0..32767.
uint8_t TriggerValue(Sint16 axis) {
    // The clamp keeps a negative value from wrapping in the cast; the shift maps 32767 to 255 and
    // 127 to 0.
    return static_cast<uint8_t>(std::max<int>(axis, 0) >> 7);
}

// SDL's y axes point down; the record's point up (-(-32768) is clamped).
int16_t UpAxis(Sint16 axis) {
    return static_cast<int16_t>(std::min<int>(-static_cast<int>(axis), 32767));
}

GamepadState ReadController(SDL_GameController* controller) {
    GamepadState state;
    for (const PadButtonBit& entry : kPadButtonBits) {
        if (SDL_GameControllerGetButton(controller, entry.button) != 0) state.buttons |= entry.bit;
    }
    state.leftTrigger = TriggerValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state.rightTrigger = TriggerValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    state.thumbLeftX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.thumbLeftY = UpAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    state.thumbRightX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    state.thumbRightY = UpAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
    return state;
}

// Comparing bytes works because the record has no padding: 2 + 1 + 1 + 4 * 2 = 12 bytes.
bool operator!=(const GamepadState& a, const GamepadState& b) {
    return std::memcmp(&a, &b, sizeof a) != 0;
}

}  // namespace

bool ReadPad(int pad, PadState* state) {
    if (!IsValidPad(pad)) return false;
    if (g_FakePads != nullptr) {
        ++g_FakePads->readCount[pad];
        if (!g_FakePads->connected[pad]) return false;
        *state = g_FakePads->states[pad];
        return true;
    }
    if (!EnsureGameControllers()) return false;
    // Pad events are ignored, so bring the devices' states (and the device list) up to date here.
    SDL_GameControllerUpdate();
    PadSlot& slot = g_Slots[pad];
    // Comes before the empty-slot check, so a slot whose pad was unplugged can take another
    // controller in the same read.
    if (slot.controller != nullptr && !SDL_GameControllerGetAttached(slot.controller)) {
        SDL_GameControllerClose(slot.controller);
        slot.controller = nullptr;
    }
    if (slot.controller == nullptr) {
        slot.controller = OpenFreeController();
        if (slot.controller == nullptr) return false;
    }
    const GamepadState current = ReadController(slot.controller);
    // A first read of an untouched pad equals the default record, so its packet number stays 0.
    if (current != slot.last) {
        ++slot.packetNumber;
        slot.last = current;
    }
    state->packetNumber = slot.packetNumber;
    state->gamepad = current;
    return true;
}

bool SetPadVibration(int pad, uint16_t leftMotor, uint16_t rightMotor) {
    if (g_FakePads != nullptr) {
        ++g_FakePads->vibrationCount;
        if (!IsValidPad(pad) || !g_FakePads->connected[pad]) return false;
        g_FakePads->leftMotor[pad] = leftMotor;
        g_FakePads->rightMotor[pad] = rightMotor;
        return true;
    }
    // Opens no controller itself: a slot that ReadPad has not filled yet refuses vibration.
    if (!IsValidPad(pad) || g_Slots[pad].controller == nullptr) return false;
    // The longest duration SDL keeps (about 65 s): vibration lasts until it is set again.
    return SDL_GameControllerRumble(g_Slots[pad].controller, leftMotor, rightMotor, 0xFFFF) == 0;
}

void InstallFakePads(FakePads* pads) {
    g_FakePads = pads;
}

}  // namespace host
