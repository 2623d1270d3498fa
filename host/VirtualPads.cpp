/*
 * Simulates game controllers with SDL virtual joysticks, so that the pad service's real SDL path
 * can be driven without hardware. A handle is an index into a fixed table, and an entry is in use
 * while its joystick pointer is set. Attaching registers a device and opens it; the setters then
 * write raw button and axis values to that joystick. Rumble travels the other way, through a
 * callback that stores the speed in the table entry.
 */
#include "host/VirtualPads.h"

#include "host/Pads.h"
#include "host/SdlVideo.h"

#include <cstdio>

namespace host {

namespace {

constexpr int kMaxVirtualPads = 8;

struct VirtualPad {
    SDL_Joystick* joystick = nullptr;
    uint16_t lowFrequencyRumble = 0;
};
VirtualPad g_VirtualPads[kMaxVirtualPads];

// SDL calls this with the userdata given at attach. Returning 0 reports success, which is what
// makes the rumble request succeed for the caller.
int SDLCALL RecordRumble(void* userdata, Uint16 lowFrequency, Uint16) {
    static_cast<VirtualPad*>(userdata)->lowFrequencyRumble = lowFrequency;
    return 0;
}

// Gives null for a handle out of range or already detached, so the calls built on it do nothing
// then.
VirtualPad* Find(int handle) {
    if (handle < 0 || handle >= kMaxVirtualPads || g_VirtualPads[handle].joystick == nullptr) return nullptr;
    return &g_VirtualPads[handle];
}

}  // namespace

int AttachVirtualPad() {
    if (!EnsureGameControllers()) return -1;
    int handle = 0;
    while (handle < kMaxVirtualPads && g_VirtualPads[handle].joystick != nullptr) ++handle;
    if (handle == kMaxVirtualPads) return -1;
    VirtualPad& pad = g_VirtualPads[handle];

    SDL_VirtualJoystickDesc desc;
    // Zeroing leaves the callbacks not set below null.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    // The table is static, so this address stays valid for as long as SDL keeps the device.
    desc.userdata = &pad;
    desc.Rumble = RecordRumble;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) {
        std::fprintf(stderr, "host: cannot attach a virtual pad: %s\n", SDL_GetError());
        return -1;
    }
    pad.joystick = SDL_JoystickOpen(device);
    if (pad.joystick == nullptr) {
        std::fprintf(stderr, "host: cannot open the virtual pad: %s\n", SDL_GetError());
        // Without this the device would stay plugged in with no handle left to remove it.
        SDL_JoystickDetachVirtual(device);
        return -1;
    }
    // A reused entry would otherwise report the speed left by its previous pad.
    pad.lowFrequencyRumble = 0;
    return handle;
}

void DetachVirtualPad(int handle) {
    VirtualPad* pad = Find(handle);
    if (pad == nullptr) return;
    // Read before the close, while the joystick pointer is still valid. Detaching needs a device
    // index, which may have changed since the attach, so the loop finds it again by this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad->joystick);
    SDL_JoystickClose(pad->joystick);
    pad->joystick = nullptr;
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (SDL_JoystickGetDeviceInstanceID(device) == id) {
            SDL_JoystickDetachVirtual(device);
            break;
        }
    }
}

void SetVirtualPadButtons(int handle, uint16_t buttons, bool down) {
    VirtualPad* pad = Find(handle);
    if (pad == nullptr) return;
    for (const PadButtonBit& entry : kPadButtonBits) {
        // The table's SDL button serves as the raw joystick button number. Buttons whose bits are
        // not given keep their state.
        if (buttons & entry.bit) SDL_JoystickSetVirtualButton(pad->joystick, entry.button, down ? 1 : 0);
    }
}

void SetVirtualPadAxis(int handle, VirtualPadAxis axis, int16_t value) {
    VirtualPad* pad = Find(handle);
    if (pad == nullptr) return;
    SDL_GameControllerAxis sdlAxis = SDL_CONTROLLER_AXIS_LEFTX;
    switch (axis) {
        case VirtualPadAxis::LeftX: sdlAxis = SDL_CONTROLLER_AXIS_LEFTX; break;
        case VirtualPadAxis::LeftY: sdlAxis = SDL_CONTROLLER_AXIS_LEFTY; break;
        case VirtualPadAxis::RightX: sdlAxis = SDL_CONTROLLER_AXIS_RIGHTX; break;
        case VirtualPadAxis::RightY: sdlAxis = SDL_CONTROLLER_AXIS_RIGHTY; break;
        case VirtualPadAxis::LeftTrigger: sdlAxis = SDL_CONTROLLER_AXIS_TRIGGERLEFT; break;
        case VirtualPadAxis::RightTrigger: sdlAxis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT; break;
    }
    SDL_JoystickSetVirtualAxis(pad->joystick, sdlAxis, value);
}

uint16_t GetVirtualPadRumble(int handle) {
    VirtualPad* pad = Find(handle);
    return pad != nullptr ? pad->lowFrequencyRumble : 0;
}

}  // namespace host
