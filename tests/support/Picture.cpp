/*
 * Loads an image through DevIL and copies its pixels out as RGBA bytes, leaving the picture empty
 * when loading or converting fails.
 */
#include "tests/support/Picture.h"

#include <IL/il.h>

namespace fs = std::filesystem;

Picture LoadPicture(const fs::path& path) {
    // The static initialiser runs ilInit on the first call only.
    static const bool initialised = (ilInit(), true);
    (void)initialised;
    Picture result;
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    ilEnable(IL_ORIGIN_SET);
    ILuint image = ilGenImage();
    ilBindImage(image);
    if (ilLoadImage(path.c_str()) && ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) {
        result.width = ilGetInteger(IL_IMAGE_WIDTH);
        result.height = ilGetInteger(IL_IMAGE_HEIGHT);
        const ILubyte* data = ilGetData();
        // The data belongs to DevIL's image, so it is copied before the image is deleted.
        result.pixels.assign(data, data + static_cast<size_t>(result.width) * result.height * 4);
    }
    ilDeleteImages(1, &image);
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
    return result;
}
