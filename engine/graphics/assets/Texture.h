#pragma once
// One image file uploaded as a mipmapped RGBA8 GL texture that is bound to a fixed texture unit
// when drawn (0 colour and overlay sprites, 1 particle sprites, 3 emissive). Images arrive bottom row
// first: the renderer's start-up sets DevIL's origin to lower-left before any load.

#include <cstdint>
#include <string>

class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Stores the file name and unit, reads the image with DevIL (any format it reads; the game
    // uses PNG and TGA), converts it to RGBA8 and uploads it with mipmaps on `unit`: wrap repeat
    // or clamp-to-edge, linear magnification, trilinear minification. A file that cannot be read
    // or decoded is reported as models are ("Texture: [file] reason" and "Texture <file> load
    // fails") and gives false. Loading into a loaded record releases its old texture first.
    bool Load(const std::string& file, int32_t unit, bool repeat);

    // Deletes the GL texture when loaded and clears `loaded` and the file name.
    void Release();

    uint8_t loaded = 0;  // a GL texture exists
    uint32_t name = 0;   // the GL texture name (0 binds no texture)
    int32_t unit = 0;    // texture unit the texture is bound to when drawn
    std::string file;    // the file name it was loaded from
};
