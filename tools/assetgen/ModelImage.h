#pragma once
// RGBA images for the model textures: a plain pixel buffer (row 0 at the bottom, as the engine
// samples it with v = 0 at the bottom), a few procedural helpers, and saving through DevIL.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct ModelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    ModelImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    void Set(int x, int y, glm::vec4 colour);  // colour 0..1, clamped; ignored outside the image
    glm::vec4 Get(int x, int y) const;
    void Fill(glm::vec4 colour);
    void FillRect(int x0, int y0, int x1, int y1, glm::vec4 colour);  // [x0, x1) x [y0, y1)
};

// Value noise in 0..1 with the given cell size in pixels (smooth) and a seed.
float Noise(float x, float y, float cell, int seed);
// Hash of integer coordinates in 0..1.
float Hash(int x, int y, int seed);

// Writes the image as PNG (or TGA, by the extension) through DevIL, creating folders. False
// with a message on stderr when it fails.
bool SaveModelImage(const std::string& path, const ModelImage& image);
