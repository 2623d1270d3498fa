#pragma once
// Captures of the window's back buffer, for tests and for checking a headless run.

#include <cstdint>
#include <vector>

// The back buffer's pixels (RGBA8) from the window's lower-left corner, top row first.
std::vector<uint8_t> ReadBackBuffer(int32_t width, int32_t height);

// Writes the back buffer (width x height from the lower-left corner) as an opaque PNG file, as the
// screen shows it, replacing an existing file. False, with the reason on stderr, when it cannot be written.
bool SaveScreenshot(const char* path, int32_t width, int32_t height);
