/*
 * Holds pixels as four bytes each, row after row, and offers bounds-checked access, repeatable
 * pseudo-random detail and saving. Drawing goes through Set, which drops what falls outside the
 * image, so callers may paint past the edges. Noise blends values that Hash gives for the corners
 * of a grid, and neither keeps any state.
 */
#include "tools/assetgen/ModelImage.h"

#include <IL/il.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

void ModelImage::Set(int x, int y, glm::vec4 colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    // Adding 0.5 rounds to the nearest byte, so 0.5 is stored as 128.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::clamp(colour[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Coordinates outside the image read the nearest edge pixel. The image needs at least one pixel,
// or the clamp range is inverted.
glm::vec4 ModelImage::Get(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void ModelImage::Fill(glm::vec4 colour) {
    FillRect(0, 0, width, height, colour);
}

void ModelImage::FillRect(int x0, int y0, int x1, int y1, glm::vec4 colour) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) Set(x, y, colour);
    }
}

// Unsigned arithmetic wraps, so negative coordinates work too. Only the low 24 bits are kept
// because a float holds them exactly.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0f;
}

// Blends the hashes of the four surrounding grid corners. With a cell of 6, x = 9 lies halfway
// between corners 1 and 2. The eased weights have zero slope at the corners, which hides the grid,
// and floor keeps the cells regular below zero.
float Noise(float x, float y, float cell, int seed) {
    const float fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

bool SaveModelImage(const std::string& path, const ModelImage& image) {
    static bool initialised = false;
    if (!initialised) {
        ilInit();
        initialised = true;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    // Row 0 of the buffer is the bottom row of the picture.
    bool ok = ilTexImage(image.width, image.height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE,
                         const_cast<uint8_t*>(image.rgba.data())) == IL_TRUE;
    if (ok) {
        // Acts on the bound image, so it comes after the pixels are set; without it the saved
        // picture could be upside down.
        ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
        // DevIL otherwise refuses to replace an existing file, and a second run would fail.
        ilEnable(IL_FILE_OVERWRITE);
        ok = ilSaveImage(path.c_str()) == IL_TRUE;
    }
    ilDeleteImages(1, &name);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return ok;
}
