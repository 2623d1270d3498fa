/*
 * Wraps SDL windows and OpenGL contexts in records taken from fixed slot arrays, starting SDL's
 * video system on first need. CreateHostWindow sets the pixel format, makes the hidden SDL window,
 * lists it in g_Windows and dispatches Create; CreateGLContext can then make a context on it.
 * Closing only hides and marks a window: its SDL handle stays valid until DestroyHostWindow, but
 * event lookup and GetMessageWindow skip it from then on.
 */
#include "host/HostWindow.h"

#include "host/Messages.h"
#include "host/SdlVideo.h"

#include <algorithm>
#include <cstdio>

namespace host {

struct HostWindow {
    SDL_Window* sdlWindow = nullptr;
    // Set by CloseHostWindow and cleared when the slot is reset. A closed window still occupies
    // its slot and its place in g_Windows.
    bool closed = false;
};

struct HostGLContext {
    SDL_GLContext sdlContext = nullptr;
};

namespace {

// The window and context records live in these slots (a record is free while its SDL handle is
// null); g_Windows lists the live windows in creation order, DestroyHostWindow takes one out.
constexpr int kMaxWindows = 32;
HostWindow g_WindowSlots[kMaxWindows];
HostGLContext g_ContextSlots[kMaxWindows];
// The first g_WindowCount entries are in use, without gaps; GetMessageWindow relies on the newest
// standing last.
HostWindow* g_Windows[kMaxWindows] = {};
int g_WindowCount = 0;

// Reserves nothing: the slot counts as free until the caller stores an SDL handle in it.
HostWindow* TakeFreeWindowSlot() {
    for (HostWindow& slot : g_WindowSlots) {
        if (slot.sdlWindow == nullptr) return &slot;
    }
    return nullptr;
}

HostGLContext* TakeFreeContextSlot() {
    for (HostGLContext& slot : g_ContextSlots) {
        if (slot.sdlContext == nullptr) return &slot;
    }
    return nullptr;
}

// Set only after a successful start, so a failed start is tried again on the next call.
bool g_VideoStarted = false;
bool g_ControllersStarted = false;

bool SetAttribute(SDL_GLattr attribute, int value) {
    if (SDL_GL_SetAttribute(attribute, value) == 0) return true;
    std::fprintf(stderr, "host: GL attribute %d = %d refused: %s\n", static_cast<int>(attribute), value,
                 SDL_GetError());
    return false;
}

// Each call stands left of `&& ok` so that it still runs after an earlier refusal; the other way
// round, the first refusal would skip the remaining attributes.
bool SetPixelFormatAttributes() {
    bool ok = SetAttribute(SDL_GL_RED_SIZE, 8);
    ok = SetAttribute(SDL_GL_GREEN_SIZE, 8) && ok;
    ok = SetAttribute(SDL_GL_BLUE_SIZE, 8) && ok;
    ok = SetAttribute(SDL_GL_ALPHA_SIZE, 8) && ok;
    ok = SetAttribute(SDL_GL_DEPTH_SIZE, 24) && ok;
    ok = SetAttribute(SDL_GL_STENCIL_SIZE, 8) && ok;
    ok = SetAttribute(SDL_GL_DOUBLEBUFFER, 1) && ok;
    return ok;
}

}  // namespace

// The hints come before SDL_InitSubSystem because SDL decides about its own signal handlers while
// it starts.
bool EnsureVideo() {
    if (g_VideoStarted) return true;
    // Our own handlers turn SIGTERM/SIGINT into Close; closing the last window is no quit by itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The game asks for full screen itself; losing focus must not minimise behind its back.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "host: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    InstallCloseOnSignals();
    g_VideoStarted = true;
    return true;
}

bool EnsureGameControllers() {
    if (g_ControllersStarted) return true;
    // Repeated from EnsureVideo because the controllers may be started first, and their start
    // brings up SDL's event handling too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "host: cannot start the game-controller system: %s\n", SDL_GetError());
        return false;
    }
    // Pads are polled; their events would only fill SDL's queue.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    g_ControllersStarted = true;
    return true;
}

// Skips closed windows, so an event that arrives late for one finds no window and
// TranslateWindowEvent drops it.
HostWindow* FindWindowById(Uint32 windowId) {
    for (int i = 0; i < g_WindowCount; ++i) {
        HostWindow* window = g_Windows[i];
        if (!window->closed && SDL_GetWindowID(window->sdlWindow) == windowId) return window;
    }
    return nullptr;
}

// Walks back from the newest window: with A, B and C created in that order and C closed, the
// answer is B.
HostWindow* GetMessageWindow() {
    for (int i = g_WindowCount - 1; i >= 0; --i) {
        if (!g_Windows[i]->closed) return g_Windows[i];
    }
    return nullptr;
}

void CloseHostWindow(HostWindow* window) {
    if (window == nullptr || window->closed) return;
    SDL_HideWindow(window->sdlWindow);
    window->closed = true;
}

// Both outputs are zeroed before anything can fail, so a caller that ignores the result reads 0 x
// 0. Display 0 is the one measured.
bool GetScreenSize(int* width, int* height) {
    *width = 0;
    *height = 0;
    if (!EnsureVideo()) return false;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        std::fprintf(stderr, "host: cannot read the screen size: %s\n", SDL_GetError());
        return false;
    }
    *width = mode.w;
    *height = mode.h;
    return true;
}

// The window is listed in g_Windows before Create is dispatched, so GetMessageWindow already finds
// it inside the window procedure. The caller does not have the returned pointer yet at that point.
HostWindow* CreateHostWindow(const char* title, int x, int y, int width, int height, bool fullScreen,
                             int64_t creationParameter) {
    if (!EnsureVideo()) return nullptr;
    if (g_WindowCount == kMaxWindows) {
        std::fprintf(stderr, "host: cannot create the window \"%s\": %d windows are open\n", title, kMaxWindows);
        return nullptr;
    }
    // The surface's pixel format is fixed when the window is made (the X visual), so set it now.
    SetPixelFormatAttributes();
    // Hidden until ShowHostWindow. SDL_WINDOW_OPENGL is also what SetGLPixelFormat checks for
    // later.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of zero or less becomes 1.
    SDL_Window* sdlWindow = SDL_CreateWindow(title, x, y, std::max(width, 1), std::max(height, 1), flags);
    if (sdlWindow == nullptr) {
        std::fprintf(stderr, "host: cannot create the window \"%s\": %s\n", title, SDL_GetError());
        return nullptr;
    }
    // Fewer live windows than slots, so one is free.
    HostWindow* window = TakeFreeWindowSlot();
    *window = HostWindow();
    window->sdlWindow = sdlWindow;
    g_Windows[g_WindowCount++] = window;

    Message create;
    create.type = MessageType::Create;
    create.lParam = creationParameter;
    DispatchMessage(create);
    return window;
}

// Closes the gap while keeping creation order: removing B from A, B, C leaves A, C and a count of
// 2. Resetting the record frees the slot, so a later window may get the same address and old
// pointers must be dropped.
void DestroyHostWindow(HostWindow* window) {
    if (window == nullptr) return;
    int kept = 0;
    for (int i = 0; i < g_WindowCount; ++i) {
        if (g_Windows[i] != window) g_Windows[kept++] = g_Windows[i];
    }
    g_WindowCount = kept;
    SDL_DestroyWindow(window->sdlWindow);
    *window = HostWindow();
}

bool IsHostWindowClosed(const HostWindow* window) {
    return window == nullptr || window->closed;
}

// Does nothing when the window is already in the wanted mode. A refused switch is only logged, so
// callers read the real state back with IsWindowFullScreen.
void SetWindowFullScreen(HostWindow* window, bool fullScreen) {
    if (window == nullptr || IsWindowFullScreen(window) == fullScreen) return;
    if (SDL_SetWindowFullscreen(window->sdlWindow, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "host: cannot switch full screen %s: %s\n", fullScreen ? "on" : "off",
                     SDL_GetError());
    }
}

bool IsWindowFullScreen(const HostWindow* window) {
    if (window == nullptr) return false;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so the non-zero test
    // holds for either kind of full screen.
    return (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GetWindowFrameSize(const HostWindow* window, int* width, int* height) {
    *width = 0;
    *height = 0;
    if (window == nullptr || IsWindowFullScreen(window)) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window->sdlWindow, &top, &left, &bottom, &right) != 0) return;
    *width = left + right;
    *height = top + bottom;
}

// Converts the outer rectangle to SDL's client one. With borders left 8, top 31, right 8 and
// bottom 8, an outer 816 x 639 at (100, 100) becomes a client area of 800 x 600 at (108, 131).
// Borders that SDL cannot report count as 0.
void SetWindowRect(HostWindow* window, int x, int y, int outerWidth, int outerHeight) {
    if (window == nullptr || IsWindowFullScreen(window)) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window->sdlWindow, &top, &left, &bottom, &right);
    // SDL places and sizes the client area.
    SDL_SetWindowPosition(window->sdlWindow, x + left, y + top);
    SDL_SetWindowSize(window->sdlWindow, std::max(outerWidth - left - right, 1),
                      std::max(outerHeight - top - bottom, 1));
}

// The drawable size is in pixels, as a GL viewport needs; on a high-density display it can differ
// from the window size SDL reports.
void GetClientSize(const HostWindow* window, int* width, int* height) {
    *width = 0;
    *height = 0;
    if (window == nullptr) return;
    SDL_GL_GetDrawableSize(window->sdlWindow, width, height);
}

// A closed window stays hidden: showing it again would put up a window that takes no more
// messages.
void ShowHostWindow(HostWindow* window) {
    if (window != nullptr && !window->closed) SDL_ShowWindow(window->sdlWindow);
}

void MinimiseHostWindow(HostWindow* window) {
    if (window != nullptr) SDL_MinimizeWindow(window->sdlWindow);
}

void RestoreHostWindow(HostWindow* window) {
    if (window != nullptr) SDL_RestoreWindow(window->sdlWindow);
}

void ShowCursor(bool visible) {
    if (!EnsureVideo()) return;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Cannot change the existing surface; it sets the attributes again so that the next context is
// asked for with the same values, whatever was set in between.
bool SetGLPixelFormat(HostWindow* window) {
    if (window == nullptr) return false;
    if ((SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_OPENGL) == 0) return false;
    return SetPixelFormatAttributes();
}

// The slot is taken last, so each failure before or at that step has only the SDL context to
// delete and leaves no half-filled record.
HostGLContext* CreateGLContext(HostWindow* window) {
    if (window == nullptr) return nullptr;
    SDL_GLContext sdlContext = SDL_GL_CreateContext(window->sdlWindow);
    if (sdlContext == nullptr) {
        std::fprintf(stderr, "host: cannot create the OpenGL context: %s\n", SDL_GetError());
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window->sdlWindow, sdlContext) != 0) {
        std::fprintf(stderr, "host: cannot make the OpenGL context current: %s\n", SDL_GetError());
        SDL_GL_DeleteContext(sdlContext);
        return nullptr;
    }
    HostGLContext* context = TakeFreeContextSlot();
    if (context == nullptr) {
        std::fprintf(stderr, "host: cannot keep another OpenGL context: %d are alive\n", kMaxWindows);
        SDL_GL_DeleteContext(sdlContext);
        return nullptr;
    }
    context->sdlContext = sdlContext;
    return context;
}

// A null record is passed on as a null SDL handle, which is how the current context is released.
bool MakeGLContextCurrent(HostWindow* window, HostGLContext* context) {
    if (!EnsureVideo()) return false;
    SDL_Window* sdlWindow = window != nullptr ? window->sdlWindow : nullptr;
    SDL_GLContext sdlContext = context != nullptr ? context->sdlContext : nullptr;
    return SDL_GL_MakeCurrent(sdlWindow, sdlContext) == 0;
}

// Clearing the handle is what frees the slot; a later CreateGLContext may return the same address.
void DestroyGLContext(HostGLContext* context) {
    if (context == nullptr) return;
    SDL_GL_DeleteContext(context->sdlContext);
    context->sdlContext = nullptr;
}

bool SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void SwapWindowBuffers(HostWindow* window) {
    if (window != nullptr) SDL_GL_SwapWindow(window->sdlWindow);
}

}  // namespace host
