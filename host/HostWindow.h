#pragma once
// The window system and the OpenGL context of the machine. A window is made hidden with an
// OpenGL-capable surface (RGBA 8/8/8/8, depth 24, stencil 8, double buffer); its context is made
// with no OpenGL version or profile requested. Positions and sizes are in screen pixels.
//
// Events of a window reach the message queue (host/Messages.h). The window that answers Close is
// the most recently created window that has not been closed ("the message window").

#include <cstdint>

namespace host {

struct HostWindow;       // a window on the screen, opaque
struct HostGLContext;    // an OpenGL context, opaque

// Size of the primary screen. False (and 0 x 0) when the video system cannot be started.
bool GetScreenSize(int* width, int* height);

// Creates a hidden window whose client area is width x height at client position (x, y); a
// full-screen window covers the screen without a frame instead. Dispatches Create to the window
// procedure (lParam = creationParameter) before it returns. Null, with the reason on stderr,
// when the window cannot be made.
HostWindow* CreateHostWindow(const char* title, int x, int y, int width, int height, bool fullScreen,
                             int64_t creationParameter);
// Destroys the window (its context must have been destroyed first). Null is ignored.
void DestroyHostWindow(HostWindow* window);

// True once the window was closed (Close through DefaultWindowProcedure): it is hidden and
// takes no more messages, but it and its context stay valid until DestroyHostWindow.
bool IsHostWindowClosed(const HostWindow* window);

// Frameless full screen covering the screen (true) or a framed window (false).
void SetWindowFullScreen(HostWindow* window, bool fullScreen);
bool IsWindowFullScreen(const HostWindow* window);

// The frame the window system puts around the client area: outer size minus client size.
// 0 x 0 without a window manager (Xvfb) and in full screen.
void GetWindowFrameSize(const HostWindow* window, int* width, int* height);
// Places the window by its outer rectangle (frame included). Ignored in full screen.
void SetWindowRect(HostWindow* window, int x, int y, int outerWidth, int outerHeight);
// Size of the client area (the drawable surface).
void GetClientSize(const HostWindow* window, int* width, int* height);

void ShowHostWindow(HostWindow* window);
void MinimiseHostWindow(HostWindow* window);
void RestoreHostWindow(HostWindow* window);

// Shows or hides the mouse cursor over every window.
void ShowCursor(bool visible);

// Sets the pixel format asked of the window's surface and context (RGBA 8/8/8/8, depth 24,
// stencil 8, double buffer). CreateHostWindow does this too, before the surface is made.
// False when the window is missing or the video system refuses an attribute.
bool SetGLPixelFormat(HostWindow* window);
// Creates an OpenGL context for the window and makes it current. Null, with the reason on
// stderr, when that fails. Entry points are loaded by the caller (glewInit) afterwards.
HostGLContext* CreateGLContext(HostWindow* window);
// Makes the context current on the window; null for both makes no context current.
bool MakeGLContextCurrent(HostWindow* window, HostGLContext* context);
// Deletes the context (make another or none current first). Null is ignored.
void DestroyGLContext(HostGLContext* context);
// Swap interval of the current context: 0 never waits for vertical sync. False when the
// driver does not support it (Xvfb); the context works either way.
bool SetSwapInterval(int interval);
// Presents the back buffer of the window.
void SwapWindowBuffers(HostWindow* window);

}  // namespace host
