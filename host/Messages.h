#pragma once
// The window-message queue. SDL events are translated into these messages; the game takes one
// message per loop turn and hands it to its window procedure. Tests push messages into the same queue.
//
// Parameters follow the classic window-message packing the game's procedure expects:
//   Size:      lParam = width | (height << 16)            (client size)
//   Move:      lParam = x | (y << 16)                     (client position, 16-bit words)
//   Activate:  wParam = 0 inactive, 1 active, 2 click-active
//   KeyDown/KeyUp: wParam = key code (host/KeyCodes.h); auto-repeat gives no extra KeyDown
//   mouse buttons, moves and wheel: wParam low byte = button flags (kMouseFlag*) after the event,
//              lParam = x | (y << 16) for buttons and moves; the wheel's wParam high word is
//              its signed distance in 120ths of a notch. Consecutive moves fold into one.
//   Create:    lParam = the creation parameter given to CreateHostWindow
//   Quit:      wParam = the exit code given to PostQuitMessage
//
// Close comes from the window's close button, from the desktop's quit request and from SIGTERM or
// SIGINT (so the game shuts down cleanly). Pad events never enter the queue: pads are polled.

#include <cstdint>

namespace host {

enum class MessageType : uint32_t {
    None,
    Create,
    Destroy,
    Move,
    Size,
    Activate,
    KeyDown,
    KeyUp,
    MouseMove,
    LButtonDown,
    LButtonUp,
    RButtonDown,
    RButtonUp,
    MButtonDown,
    MButtonUp,
    MouseWheel,
    Close,   // the user asked to close the window; the default procedure closes it
    Quit,    // posted by PostQuitMessage
    Other,
};

struct Message {
    MessageType type = MessageType::None;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

constexpr uint8_t kMouseFlagLeft = 0x01;
constexpr uint8_t kMouseFlagRight = 0x02;
constexpr uint8_t kMouseFlagShift = 0x04;
constexpr uint8_t kMouseFlagControl = 0x08;
constexpr uint8_t kMouseFlagMiddle = 0x10;

// The game's window procedure; DispatchMessage calls it.
using WindowProcedure = int64_t (*)(const Message& message);

void SetWindowProcedure(WindowProcedure procedure);

// Pumps pending SDL events into the queue, then takes the oldest message. False when none is pending.
bool PeekMessage(Message* out);
// Appends a message to the queue (window creation, tests).
void PostMessage(const Message& message);
// Calls the window procedure with the message (returns 0 when none is set).
int64_t DispatchMessage(const Message& message);
// What the procedure does with messages it does not handle: Close closes the message window
// (host/HostWindow.h; it is hidden, and it and its GL context stay valid) and posts Destroy;
// every other message is ignored (result 0).
int64_t DefaultWindowProcedure(const Message& message);
// Posts Quit.
void PostQuitMessage(int exitCode);
// Drops every queued message (tests).
void ClearMessages();
// While set, the desktop's focus changes give no Activate message: tests that share one display
// (where windows take the focus from each other) post their own Activate messages instead.
void IgnoreDesktopFocus(bool ignored);

}  // namespace host
