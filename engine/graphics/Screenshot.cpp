#include "engine/graphics/Screenshot.h"

#include <GL/glew.h>
#include <IL/il.h>

#include <cstdio>
#include <cstring>
#include <string>

std::vector<uint8_t> ReadBackBuffer(int32_t width, int32_t height) {
    std::vector<uint8_t> pixels;
    if (width <= 0 || height <= 0) return pixels;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    pixels.resize(rowBytes * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL gives the bottom row first.
    std::vector<uint8_t> row(rowBytes);
    for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels.data() + rowBytes * static_cast<size_t>(top);
        uint8_t* b = pixels.data() + rowBytes * static_cast<size_t>(bottom);
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return pixels;
}

bool SaveScreenshot(const char* path, int32_t width, int32_t height) {
    std::vector<uint8_t> pixels = ReadBackBuffer(width, height);
    if (pixels.empty()) {
        std::fprintf(stderr, "Screenshot: [%s] nothing to save at %dx%d\n", path, width, height);
        return false;
    }
    // The screen shows the colour alone; the back buffer's alpha (what blending left there)
    // would make a viewer wash the picture out over its own background.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
    ILuint image = ilGenImage();
    ilBindImage(image);
    bool saved = false;
    if (ilTexImage(static_cast<ILuint>(width), static_cast<ILuint>(height), 1, 4, IL_RGBA,
                   IL_UNSIGNED_BYTE, pixels.data())) {
        // The rows are top first: say so, whatever origin the image library is set to.
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        ilEnable(IL_FILE_OVERWRITE);
        // Written beside and renamed over the target, so a reader never sees half a file.
        const std::string partial = std::string(path) + ".partial";
        saved = ilSave(IL_PNG, partial.c_str()) != IL_FALSE && std::rename(partial.c_str(), path) == 0;
        if (!saved) std::remove(partial.c_str());
    }
    if (!saved) {
        std::fprintf(stderr, "Screenshot: [%s] cannot be written (DevIL error 0x%x)\n", path,
                     static_cast<unsigned>(ilGetError()));
    }
    ilDeleteImages(1, &image);
    return saved;
}
