// Every generated picture: UI, HUD, full-screen pages, effect sheets and particle sprites.
#include "tools/assetgen/AssetGen.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/assetgen/ImageFile.h"
#include "tools/assetgen/TextureFamilies.h"

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu";

// DevIL keeps one global current image: pictures are drawn in parallel but written one at a time.
std::mutex g_writeMutex;

}  // namespace

void TextureContext::Save(const Canvas& canvas, const std::string& relativePath) { Save(canvas.image, relativePath); }

void TextureContext::Save(const Image& image, const std::string& relativePath) {
    std::lock_guard<std::mutex> lock(g_writeMutex);
    if (SaveImage(image, runDir + "/" + relativePath)) {
        ++written;
    } else {
        ok = false;
    }
}

bool GenerateTextures(const AssetGenContext& assets) {
    const auto start = std::chrono::steady_clock::now();
    InitImageWriter();
    // One thread per family, each with its own FreeType faces.
    const std::vector<std::function<void(TextureContext&)>> families = {
        MakeMenuTextures, MakeSetupTextures, MakeHudTextures, MakeScreenTextures, MakePageTextures, MakeEffectTextures};
    std::vector<TextureContext> contexts(families.size());
    std::vector<std::thread> threads;
    for (TextureContext& context : contexts) {
        context.runDir = assets.runDir;
        if (!context.text.Init(kFontDir)) return false;
    }
    for (size_t i = 0; i < families.size(); ++i) threads.emplace_back(families[i], std::ref(contexts[i]));
    int written = 0;
    bool ok = true;
    for (size_t i = 0; i < threads.size(); ++i) {
        threads[i].join();
        written += contexts[i].written;
        ok = ok && contexts[i].ok;
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %d pictures in %.1f s\n", written, seconds);
    return ok;
}
