#pragma once
// The families of generated pictures. Each family writes its files below runDir/data/texture.

#include <string>

#include "tools/assetgen/Raster.h"
#include "tools/assetgen/TextRender.h"

struct TextureContext {
    std::string runDir;
    TextRenderer text;
    int written = 0;
    bool ok = true;

    // Writes the canvas's picture to runDir + "/" + relativePath (e.g. "data/texture/hudP1.tga").
    void Save(const Canvas& canvas, const std::string& relativePath);
    void Save(const Image& image, const std::string& relativePath);
};

// Scale of small pictures: they are drawn at twice their on-screen size.
constexpr float kSharp = 2.0f;

void MakeMenuTextures(TextureContext& context);      // main menu, options, quit, pause, game over
void MakeSetupTextures(TextureContext& context);     // the match set-up screen
void MakeHudTextures(TextureContext& context);       // the match HUD
void MakeScreenTextures(TextureContext& context);    // splashes, menu background, gradient, wipe
void MakePageTextures(TextureContext& context);      // how-to-play pages, credits, loading
void MakeEffectTextures(TextureContext& context);    // laser beam, emissive black, sprite sheets, particles
