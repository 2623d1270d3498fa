#pragma once
// PNG files written by the game or the renderer, read back for the tests that look at them.

#include <cstdint>
#include <filesystem>
#include <vector>

// A window capture read from a PNG file, RGBA, first row at the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Reads a PNG file; an empty picture when it cannot be read (a frame half written,
// say). Leaves DevIL loading with the origin at the lower left, as the engine's loaders expect.
Picture LoadPicture(const std::filesystem::path& path);

