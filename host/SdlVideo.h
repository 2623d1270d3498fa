#pragma once
// Shared inside host/ only: starting SDL's subsystems and finding windows by SDL id.

#include <SDL.h>

namespace host {

struct HostWindow;

// Starts SDL's video subsystem once (with the Close-on-signal handlers). False when it fails.
bool EnsureVideo();
// Starts SDL's game-controller subsystem once. False when it fails.
bool EnsureGameControllers();

// The live, not yet closed window with this SDL id, or null.
HostWindow* FindWindowById(Uint32 windowId);
// The window that answers Close: the most recently created one that is not closed, or null.
HostWindow* GetMessageWindow();
// Hides the window and marks it closed.
void CloseHostWindow(HostWindow* window);

// Makes SIGTERM and SIGINT post Close instead of ending the process (Messages.cpp).
void InstallCloseOnSignals();

}  // namespace host
