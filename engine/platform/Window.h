#pragma once
// The application window: its window class (the game's window procedure), creation at a position
// and client size from the settings, and fitting to that client size in a frame or full screen.

#include "host/Messages.h"

#include <cstdint>

namespace host {
struct HostWindow;
}  // namespace host

// The outer top-left corner Window::Create gives a window of width x height asked for at (x, y)
// on a screen of screenWidth x screenHeight. Windowed: pulled back when it would leave the right
// or bottom edge (the bottom one 18 pixels short), then kept at x >= -8 and y >= -18.
// Full screen: (0, 0).
struct WindowPlacement {
    int x = 0;
    int y = 0;
};
WindowPlacement PlaceWindow(int x, int y, int width, int height, bool fullscreen, int screenWidth,
                            int screenHeight);

class Window {
public:
    // Registers the class: the game's window procedure gets every dispatched message.
    void RegisterClass(host::WindowProcedure procedure);
    // Creates the window with the title at (x, y) with a client area of width x height, or
    // covering the screen when fullscreen; fits and shows it. Create reaches the window procedure
    // with creationParameter before this returns. False, with the reason on stderr, when no
    // window could be made.
    bool Create(const char* title, int x, int y, int width, int height, bool fullscreen);
    // Applies the record: full screen covers the screen without a frame; windowed places the
    // frame at (x, y) around a client area of clientWidth x clientHeight, with the largest frame
    // measured so far. The full-screen flag is applied here too (the window style), so a toggle
    // is: flip fullscreen, FitToClient.
    void FitToClient();
    // Unregisters the class: no procedure gets messages any more.
    void UnregisterClass();

    void Show();
    void Minimize();
    void Restore();
    // The current size of the client area (0 x 0 without a window).
    void GetClientSize(int* width, int* height) const;

    host::WindowProcedure procedure = nullptr;  // the registered class's procedure
    host::HostWindow* window = nullptr;         // the created window; its surface is the device context
    int32_t clientWidth = 0;                    // the requested client area
    int32_t clientHeight = 0;
    int32_t borderWidth = 0;                    // the largest frame measured (outer minus client)
    int32_t borderHeight = 0;
    int32_t x = 0;                              // outer top-left position
    int32_t y = 0;
    void* creationParameter = nullptr;          // handed to the window procedure with Create
    bool fullscreen = false;                    // frameless, covering the screen
};
