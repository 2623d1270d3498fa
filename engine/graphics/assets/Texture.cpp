/*
 * Loads an image through DevIL into a mipmapped GL texture and frees it again. Load releases the
 * previous texture, decodes into a temporary DevIL image, copies the pixels to GL and sets
 * `loaded`, the flag Release checks before deleting.
 */
#include "engine/graphics/assets/Texture.h"

#include <GL/glew.h>
#include <IL/il.h>

#include "engine/graphics/context/GLStateCache.h"
#include "host/Files.h"

namespace {

// Reads and converts the bound DevIL image; false when DevIL cannot.
bool ReadRgbaImage(const std::string& file) {
    const std::string path = host::ResolvePath(file);
    if (!ilLoadImage(path.c_str())) return false;
    return ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE) == IL_TRUE;
}

}  // namespace

Texture::~Texture() { Release(); }

bool Texture::Load(const std::string& fileName, int32_t textureUnit, bool repeat) {
    Release();
    file = fileName;
    unit = textureUnit;

    ILuint image = ilGenImage();
    ilBindImage(image);
    if (!ReadRgbaImage(file)) {
        // The file name and unit stay set after a failure, while `loaded` is still 0.
        ilDeleteImage(image);
        return false;
    }

    // The unit is selected before binding, so the new texture ends up bound on the unit it is
    // drawn with.
    SetCachedActiveTexture(unit);
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ilGetInteger(IL_IMAGE_WIDTH), ilGetInteger(IL_IMAGE_HEIGHT), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, ilGetData());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);

    // glTexImage2D has copied the pixels by now, so the DevIL image can go.
    ilDeleteImage(image);
    loaded = 1;
    return true;
}

void Texture::Release() {
    if (loaded) {
        glDeleteTextures(1, &name);
        name = 0;
        loaded = 0;
    }
    file.clear();
}
