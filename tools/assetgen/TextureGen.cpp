// Every generated picture: UI, HUD, full-screen pages, effect sheets and particle sprites.
#include "tools/assetgen/AssetGen.h"

#include <chrono>
#include <cstdio>

#include "tools/assetgen/ImageFile.h"
#include "tools/assetgen/TextureFamilies.h"

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu";

}  // namespace

void TextureContext::Save(const Canvas& canvas, const std::string& relativePath) { Save(canvas.image, relativePath); }

void TextureContext::Save(const Image& image, const std::string& relativePath) {
    if (SaveImage(image, runDir + "/" + relativePath)) {
        ++written;
    } else {
        ok = false;
    }
}

bool GenerateTextures(const AssetGenContext& assets) {
    const auto start = std::chrono::steady_clock::now();
    InitImageWriter();
    TextureContext context;
    context.runDir = assets.runDir;
    if (!context.text.Init(kFontDir)) return false;

    MakeMenuTextures(context);
    MakeSetupTextures(context);
    MakeHudTextures(context);
    MakeScreenTextures(context);
    MakeEffectTextures(context);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %d pictures in %.1f s\n", context.written, seconds);
    return context.ok;
}
