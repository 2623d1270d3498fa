#pragma once
// Pictures drawn by the assetgen tests for a person to look at, written to build/pictures/.

#include <IL/il.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes read-back pixels (RGBA, bottom row first) as an opaque PNG (blending leaves the target's
// alpha below 1) named `fileName` in build/pictures/, making the folder when it is missing.
inline bool SavePictureFile(const std::string& fileName, std::vector<uint8_t> bottomFirst, int width, int height) {
    const std::filesystem::path folder = std::filesystem::path(OSTRAVEL_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(folder);
    for (size_t i = 3; i < bottomFirst.size(); i += 4) bottomFirst[i] = 255;
    ILuint image = ilGenImage();
    ilBindImage(image);
    bool saved = ilTexImage(width, height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, bottomFirst.data()) == IL_TRUE;
    if (saved) {
        ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
        ilEnable(IL_FILE_OVERWRITE);
        saved = ilSave(IL_PNG, (folder / fileName).c_str()) == IL_TRUE;
    }
    ilDeleteImage(image);
    return saved;
}
