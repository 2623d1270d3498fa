/*
 * Creates the application window and fits it to its stored position, client size and full-screen
 * flag. RegisterClass comes before Create, so that the procedure is in place for the creation
 * message. Create fills in the record and ends in FitToClient, which can be called again whenever
 * the record changes.
 */
#include "engine/platform/Window.h"

#include "host/HostWindow.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

WindowPlacement PlaceWindow(int x, int y, int width, int height, bool fullscreen, int screenWidth,
                            int screenHeight) {
    WindowPlacement placement;
    if (fullscreen) return placement;
    // In 64 bits: a position or size near the int limits must not overflow the edge sums.
    int64_t left = x;
    int64_t top = y;
    // On a 1920 x 1080 screen, a 1280 x 720 window asked for at (1000, 500) ends at 640 = 1920 -
    // 1280 and 378 = 1080 - 720 + 18. The clamp comes last, so a window wider than the screen
    // starts at -8 rather than further left.
    if (left + width > screenWidth) left = static_cast<int64_t>(screenWidth) - width;
    if (top + height > screenHeight) top = static_cast<int64_t>(screenHeight) - height + 18;
    placement.x = static_cast<int>(std::clamp<int64_t>(left, -8, INT_MAX));
    placement.y = static_cast<int>(std::clamp<int64_t>(top, -18, INT_MAX));
    return placement;
}

void Window::RegisterClass(host::WindowProcedure windowProcedure) {
    procedure = windowProcedure;
    host::SetWindowProcedure(procedure);
}

bool Window::Create(const char* title, int requestX, int requestY, int width, int height, bool fullScreen) {
    fullscreen = fullScreen;
    int screenWidth = 0, screenHeight = 0;
    host::GetScreenSize(&screenWidth, &screenHeight);
    const WindowPlacement placement =
        PlaceWindow(requestX, requestY, width, height, fullscreen, screenWidth, screenHeight);
    // Set before the window exists, so the procedure already sees them during creation. Full
    // screen stores (0, 0), which a later switch to windowed then uses.
    x = placement.x;
    y = placement.y;

    window = host::CreateHostWindow(title, x, y, fullscreen ? screenWidth : width, fullscreen ? screenHeight : height,
                                    fullscreen, reinterpret_cast<int64_t>(creationParameter));
    if (window == nullptr) {
        std::fprintf(stderr, "Window: cannot create the window \"%s\" (%d x %d)\n", title, width, height);
        return false;
    }
    // Keeps the requested size even in full screen, so that leaving it restores this client area.
    clientWidth = width;
    clientHeight = height;
    FitToClient();
    return true;
}

void Window::FitToClient() {
    if (window == nullptr) return;
    host::SetWindowFullScreen(window, fullscreen);
    if (!fullscreen) {
        // A frame measured on the frameless full-screen window (0) never shrinks the stored one.
        int frameWidth = 0, frameHeight = 0;
        host::GetWindowFrameSize(window, &frameWidth, &frameHeight);
        borderWidth = std::max(borderWidth, frameWidth);
        borderHeight = std::max(borderHeight, frameHeight);
        host::SetWindowRect(window, x, y, clientWidth + borderWidth, clientHeight + borderHeight);
    }
    host::ShowHostWindow(window);
}

void Window::UnregisterClass() {
    if (procedure != nullptr) host::SetWindowProcedure(nullptr);
    procedure = nullptr;
}

void Window::Show() {
    host::ShowHostWindow(window);
}

void Window::Minimize() {
    host::MinimiseHostWindow(window);
}

void Window::Restore() {
    host::RestoreHostWindow(window);
}

void Window::GetClientSize(int* width, int* height) const {
    host::GetClientSize(window, width, height);
}
