/*
 * Converts a float picture to 8-bit RGBA and saves it through DevIL. InitImageWriter has to run
 * before the first SaveImage, which creates, fills, saves and deletes one DevIL image per call.
 */
#include "tools/assetgen/ImageFile.h"

#include <IL/il.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Clamping comes first, since 1.2 would otherwise become 306 and wrap to 50. In range, 0.5 becomes
// 127.5 and rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255.0f)); }

// The extension to compare with must be lower case and include the dot.
bool HasExtension(const std::string& path, const char* extension) {
    const std::string ext = std::filesystem::path(path).extension().string();
    std::string lower;
    for (char c : ext) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == extension;
}

}  // namespace

void InitImageWriter() {
    ilInit();
    // Without this, DevIL refuses to save over an existing file.
    ilEnable(IL_FILE_OVERWRITE);
}

bool SaveImage(const Image& image, const std::string& path) {
    std::error_code error;
    // The error is not examined: a folder that could not be made shows up as a failed save.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);

    // DevIL keeps images bottom row first: hand it the rows in that order.
    std::vector<uint8_t> bytes(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        const int row = image.height - 1 - y;
        for (int x = 0; x < image.width; ++x) {
            const Colour& c = image.At(x, y);
            uint8_t* out = &bytes[(static_cast<size_t>(row) * image.width + x) * 4];
            out[0] = ToByte(c.r);
            out[1] = ToByte(c.g);
            out[2] = ToByte(c.b);
            out[3] = ToByte(c.a);
        }
    }

    // Everything except .tga is written as PNG.
    const ILenum type = HasExtension(path, ".tga") ? IL_TGA : IL_PNG;
    ILuint id = ilGenImage();
    ilBindImage(id);
    bool ok = ilTexImage(static_cast<ILuint>(image.width), static_cast<ILuint>(image.height), 1, 4, IL_RGBA,
                         IL_UNSIGNED_BYTE, bytes.data()) == IL_TRUE;
    if (ok) {
        ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
        ok = ilSave(type, path.c_str()) == IL_TRUE;
    }
    ilDeleteImage(id);
    if (!ok) std::fprintf(stderr, "assetgen: [%s] picture cannot be written\n", path.c_str());
    return ok;
}
