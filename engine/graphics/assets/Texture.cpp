#include "engine/graphics/assets/Texture.h"

#include <GL/glew.h>
#include <IL/il.h>

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "engine/graphics/assets/AssetFile.h"
#include "engine/graphics/context/GLStateCache.h"
#include "host/Files.h"

namespace {

// What DevIL's error codes mean, for the report of a texture that does not load.
const char* DevILErrorText(ILenum error) {
    switch (error) {
        case IL_OUT_OF_MEMORY: return "out of memory";
        case IL_FORMAT_NOT_SUPPORTED: return "the image format is not supported";
        case IL_ILLEGAL_FILE_VALUE: return "the image holds an illegal value";
        case IL_INVALID_FILE_HEADER: return "the image header is invalid";
        case IL_INVALID_EXTENSION: return "the file's type is not known";
        case IL_INVALID_CONVERSION: return "the image cannot be converted to RGBA";
        case IL_BAD_DIMENSIONS: return "the image has bad dimensions";
        case IL_FILE_READ_ERROR: return "the image ends early";
        case IL_LIB_PNG_ERROR: return "the PNG data is broken";
        case IL_LIB_JPEG_ERROR: return "the JPEG data is broken";
        default: return "the image cannot be read";
    }
}

// Empties DevIL's error stack (it keeps every error until it is asked for them).
void ClearDevILErrors() {
    while (ilGetError() != IL_NO_ERROR) {
    }
}

// DevIL's latest error as text with its code; empties DevIL's error stack.
std::string TakeDevILError() {
    const ILenum latest = ilGetError();
    ClearDevILErrors();
    char code[32];
    std::snprintf(code, sizeof code, " (DevIL error 0x%04X)", static_cast<unsigned>(latest));
    return DevILErrorText(latest) + std::string(code);
}

// Why a PNG file's chunks do not fit in it, or empty when they do (or the bytes are no PNG file).
// libpng does not notice a read past the end of a cut file: inside a text chunk it then spins for
// ever, so a cut file is never handed to DevIL.
std::string FindCutPngChunk(const std::string& bytes) {
    constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    constexpr size_t kSignatureSize = sizeof kSignature - 1;
    if (bytes.compare(0, kSignatureSize, kSignature, kSignatureSize) != 0) return {};
    for (size_t at = kSignatureSize; at < bytes.size();) {
        if (bytes.size() - at < 8) return "the PNG file ends inside a chunk header";
        uint64_t length = 0;
        for (size_t i = 0; i < 4; ++i) length = (length << 8) | static_cast<uint8_t>(bytes[at + i]);
        std::string type = bytes.substr(at + 4, 4);
        for (char& c : type) {
            if (!std::isalpha(static_cast<unsigned char>(c))) c = '?';
        }
        if (bytes.size() - at - 8 < length + 4) return "the PNG file ends inside its " + type + " chunk";
        if (type == "IEND") break;
        at += 12 + length;
    }
    return {};
}

// Reads the file into the bound DevIL image as RGBA8: the type from the extension, else from the
// content, as DevIL's own file loader decides. False with the reason: the system's for a file that
// cannot be read (a folder or pipe is never handed to DevIL), the cut for a PNG file that ends
// early, DevIL's for one it cannot decode.
bool ReadRgbaImage(const std::string& file, std::string& reason) {
    std::string bytes;
    if (!host::ReadDataFile(file, host::kMaxDataFileBytes, bytes, reason)) return false;
    if (bytes.empty()) {
        reason = "the file is empty";
        return false;
    }
    reason = FindCutPngChunk(bytes);
    if (!reason.empty()) return false;
    ClearDevILErrors();
    const ILenum type = ilTypeFromExt(host::ResolvePath(file).c_str());
    if (!ilLoadL(type, bytes.data(), static_cast<ILuint>(bytes.size())) ||
        !ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) {
        reason = TakeDevILError();
        return false;
    }
    return true;
}

}  // namespace

Texture::~Texture() { Release(); }

bool Texture::Load(const std::string& fileName, int32_t textureUnit, bool repeat) {
    Release();
    file = fileName;
    unit = textureUnit;

    ILuint image = ilGenImage();
    ilBindImage(image);
    std::string reason;
    if (!ReadRgbaImage(file, reason)) {
        ilDeleteImage(image);
        ReportBadAssetFile("Texture", file, reason);
        return false;
    }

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
