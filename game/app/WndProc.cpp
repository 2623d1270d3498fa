/*
 * Turns host window messages into changes of shared state: the key and mouse button globals, the
 * application's focus flag and next state, and the renderer's size. The tweak bar sees each
 * message first, and what it handles goes no further. Create has to arrive before the messages
 * that need the application, because until then the stored pointer is null and their application
 * part is skipped.
 */
#include "game/app/WndProc.h"

#include "engine/audio/Audio.h"
#include "game/app/Application.h"
#include "host/TweakBar.h"

namespace {

// The application the window was created for (its creation parameter, stored on Create).
Application* g_WindowApplication = nullptr;

constexpr uint64_t kActivateInactive = 0;
constexpr uint64_t kActivateActive = 1;
constexpr uint64_t kActivateClickActive = 2;

// The whole value is compared, not just its low word: 0x10001 equals none of the three constants,
// so focus and sound stay as they were.
void HandleActivate(Application* application, uint64_t state) {
    // Activation changes while minimised carry a flag in the high word and change nothing.
    if (state == kActivateInactive) {
        application->hasFocus = 0;
        AudioMute();
        if (application->window.fullscreen) application->window.Minimize();
    } else if (state == kActivateActive || state == kActivateClickActive) {
        application->hasFocus = 1;
        AudioUnmute();
        if (application->window.fullscreen) application->window.Restore();
    }
}

void SetKey(uint64_t virtualKey, uint8_t down) {
    // The code indexes g_Keys directly, so one at or past its size is dropped.
    if (virtualKey < sizeof g_Keys) g_Keys[virtualKey] = down;
}

}  // namespace

int64_t WndProc(const host::Message& message) {
    using host::MessageType;
    if (host::TweakBarHandleEvent(message)) return 0;
    // This copy is taken before Create stores the new pointer, so the Create case must not rely on
    // it.
    Application* application = g_WindowApplication;
    switch (message.type) {
        case MessageType::Create:
            g_WindowApplication = reinterpret_cast<Application*>(message.lParam);
            return 0;
        case MessageType::Destroy:
        case MessageType::Quit:
            if (application != nullptr) application->nextId = kStateQuit;
            host::PostQuitMessage(0);
            return 0;
        case MessageType::Move:
        case MessageType::MouseMove:
            return 0;
        case MessageType::Size:
            if (g_AppRunning && application != nullptr) {
                // The low word is the width and the next word the height: 0x02D00500 gives 1280 by
                // 720.
                const int width = static_cast<int>(message.lParam & 0xFFFF);
                const int height = static_cast<int16_t>((message.lParam >> 16) & 0xFFFF);
                application->renderer.Resize(width, height);
            }
            return 0;
        case MessageType::Activate:
            if (application != nullptr) HandleActivate(application, message.wParam);
            return 0;
        case MessageType::KeyDown:
            SetKey(message.wParam, 1);
            return 0;
        case MessageType::KeyUp:
            SetKey(message.wParam, 0);
            return 0;
        case MessageType::LButtonDown:
        case MessageType::LButtonUp:
        case MessageType::RButtonDown:
        case MessageType::RButtonUp:
        case MessageType::MButtonDown:
        case MessageType::MButtonUp:
        case MessageType::MouseWheel:
            // The low byte replaces the whole button state instead of changing one bit, so
            // presses, releases and the wheel can share this line.
            g_MouseButtons = static_cast<uint8_t>(message.wParam & 0xFF);
            return 0;
        default:
            return host::DefaultWindowProcedure(message);
    }
}
