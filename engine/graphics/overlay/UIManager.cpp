/*
 * Collects textured sprites and one frame's texts, then draws both in a single depth-ordered pass
 * over the scene. Sprites, textures and fonts stay in owning lists until removed, while the texts
 * refill a fixed pool whose live part is counted by textCount. A frame runs as QueueText calls,
 * then SortByDepth, then Draw, which merges the two sorted lists, switches programs as the item
 * kind changes and resets the count. Init must come first, since it sizes the text pool and starts
 * the FreeType library that LoadFont hands to each font.
 */
#include "engine/graphics/overlay/UIManager.h"

#include <algorithm>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/graphics/assets/Model.h"
#include "engine/graphics/assets/Texture.h"
#include "engine/graphics/context/GLStateCache.h"
#include "engine/graphics/overlay/Font.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/graphics/shaders/FontProgram.h"
#include "engine/graphics/shaders/UIProgram.h"
#include "engine/memory/MemoryManager.h"

glm::mat4 g_UnitToClipMatrix{1.0f};

namespace {

constexpr int32_t kOverlayTextureUnit = 0;
// Glyph storage reserved per text at start-up, so that ordinary texts never allocate.
constexpr size_t kReservedGlyphsPerText = 64;

}  // namespace

void InitUnitToClipMatrix() {
    // glm takes columns, so the last vector is the translation: x = 0.75 becomes 2 * 0.75 - 1 =
    // 0.5.
    g_UnitToClipMatrix = glm::mat4(glm::vec4(2.0f, 0.0f, 0.0f, 0.0f), glm::vec4(0.0f, 2.0f, 0.0f, 0.0f),
                                   glm::vec4(0.0f, 0.0f, 1.0f, 0.0f), glm::vec4(-1.0f, -1.0f, 0.0f, 1.0f));
}

UIManager::~UIManager() {
    Shutdown();
}

void UIManager::Init(UIProgram* spriteProgram, FontProgram* textProgram, const std::string& quadFile) {
    InitUnitToClipMatrix();
    uiProgram = spriteProgram;
    fontProgram = textProgram;
    if (uiProgram == nullptr) std::fprintf(stderr, "UIManager: no \"ui\" program; sprites are not drawn\n");
    if (fontProgram == nullptr) std::fprintf(stderr, "UIManager: no \"font\" program; texts are not drawn\n");

    if (quad == nullptr) quad = NewObject<Model>();
    Model::Load(quadFile, *quad);  // a failure is shown by the loader; the quad then draws nothing
    textures.reserve(kReservedOverlayTextures);

    // A repeated Init keeps the running library, because loaded fonts hold faces that belong to
    // it.
    if (freeType == nullptr) {
        FT_Library library = nullptr;
        const FT_Error error = FT_Init_FreeType(&library);
        if (error != 0) std::fprintf(stderr, "UIManager: FreeType cannot start (error %d)\n", static_cast<int>(error));
        freeType = error == 0 ? library : nullptr;
    }

    texts.resize(kMaxQueuedTexts);
    for (TextObject& text : texts) text.glyphs.reserve(kReservedGlyphsPerText);
    textCount = 0;
    drawOrder.reserve(kReservedOverlayTextures + kMaxQueuedTexts);
}

void UIManager::Shutdown() {
    ReleaseFonts();
    Clear();
    DeleteObject(quad);
    quad = nullptr;
    uiProgram = nullptr;
    fontProgram = nullptr;
}

// The returned index is the texture's position in the list. Textures are only appended or cleared
// together, so an index stays valid until Clear.
int32_t UIManager::LoadTexture(const std::string& file) {
    Texture* texture = NewObject<Texture>();
    texture->Load(file, kOverlayTextureUnit, false);  // a file that fails is reported and keeps its index
    textures.push_back(texture);
    return static_cast<int32_t>(textures.size()) - 1;
}

UISprite* UIManager::AddSprite(int32_t textureIndex) {
    UISprite* sprite = NewObject<UISprite>();
    sprite->textureIndex = textureIndex;
    sprites.push_back(sprite);
    return sprite;
}

void UIManager::RemoveSprite(UISprite* sprite) {
    auto found = std::find(sprites.begin(), sprites.end(), sprite);
    if (found == sprites.end()) return;
    DeleteObject(*found);
    sprites.erase(found);
}

void UIManager::DeleteAllSprites() {
    // Emptied from the back, as every owning list of the engine is.
    while (!sprites.empty()) {
        DeleteObject(sprites.back());
        sprites.pop_back();
    }
}

// Sprites go together with the textures, so none is left with an index into the emptied list.
void UIManager::Clear() {
    DeleteAllSprites();
    for (Texture* texture : textures) {
        texture->Release();
        DeleteObject(texture);
    }
    textures.clear();
}

int UIManager::LoadFont(const std::string& file, const std::string& fontName) {
    Font* font = NewObject<Font>();
    const int status = font->Load(freeType, file);
    // The order of the test matters: a failed font is never entered in the map. When the name is
    // already taken, emplace inserts nothing and the new font is deleted, yet the status returned
    // is still kFontLoaded.
    if (status != kFontLoaded || !fonts.emplace(fontName, font).second) DeleteObject(font);
    return status;
}

void UIManager::UnloadFont(std::string_view fontName) {
    auto found = fonts.find(fontName);
    if (found == fonts.end()) return;
    DeleteObject(found->second);
    fonts.erase(found);
}

void UIManager::QueueText(std::string_view fontName, std::string_view text, glm::vec2 position, float depth,
                          glm::vec4 colour, float size, int32_t alignment) {
    auto found = fonts.find(fontName);
    if (found == fonts.end()) {
        if (!reportedUnknownFont) {
            std::fprintf(stderr, "UIManager: font \"%.*s\" is not loaded; its texts are not drawn\n",
                         static_cast<int>(fontName.size()), fontName.data());
            reportedUnknownFont = true;
        }
        return;
    }
    // Before Init the pool has size 0, so this test also drops texts queued too early.
    if (textCount >= static_cast<int32_t>(texts.size())) {
        if (!reportedFullQueue) {
            std::fprintf(stderr, "UIManager: more than %d texts in a frame; the rest are not drawn\n",
                         kMaxQueuedTexts);
            reportedFullQueue = true;
        }
        return;
    }
    texts[textCount++].SetText(found->second, text, position, depth, colour, size, alignment);
}

// Must run after the frame's last QueueText and before Draw, because the merge in BuildDrawOrder
// relies on both lists being sorted already.
void UIManager::SortByDepth() {
    SortSpritesByDepth(sprites);
    SortTextsByDepth(texts, textCount);
}

void UIManager::Draw(float aspect) {
    glm::mat4 projection = g_UnitToClipMatrix;
    // Only the y scale changes; the -1 offset sits in column 3. With aspect 16/9, the top edge y =
    // 0.5625 gives 0.5625 * 2 * 16/9 - 1 = 1.
    projection[1] *= aspect;

    SetCachedDepthTest(false);
    SetCachedBlend(true);
    SetCachedBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetCachedActiveTexture(kOverlayTextureUnit);

    // The order holds indices, not pointers, so neither list may change until the loop below has
    // finished.
    BuildDrawOrder(sprites, texts, textCount, drawOrder);
    // Starting from null forces a set-up on the first item. The order sprite, sprite, text, sprite
    // makes three set-ups, as the second sprite reuses the first one's.
    const ShaderProgram* current = nullptr;
    for (const OverlayItem& item : drawOrder) {
        if (item.isText) {
            DrawQueuedText(texts[item.index], projection, current);
        } else {
            DrawSprite(*sprites[item.index], projection, current);
        }
    }
    textCount = 0;

    SetCachedBlend(false);
    SetCachedDepthTest(true);
}

void UIManager::DrawSprite(const UISprite& sprite, const glm::mat4& projection,
                           const ShaderProgram*& current) const {
    // A sprite without a texture of this overlay has nothing to show.
    if (sprite.textureIndex < 0 || sprite.textureIndex >= static_cast<int32_t>(textures.size())) return;
    if (uiProgram == nullptr || quad == nullptr) return;
    if (current != uiProgram) {
        uiProgram->Use();
        glUniform1i(uiProgram->gSampler, kOverlayTextureUnit);
        current = uiProgram;
    }
    SetCachedActiveTexture(kOverlayTextureUnit);
    // The bind acts on the active texture unit, which is why the unit is selected just before it.
    glBindTexture(GL_TEXTURE_2D, textures[sprite.textureIndex]->name);
    const glm::mat4 wvp = projection * sprite.transform;
    glUniformMatrix4fv(uiProgram->wvpMatrix, 1, GL_FALSE, glm::value_ptr(wvp));
    glUniformMatrix3fv(uiProgram->uvMatrix, 1, GL_FALSE, glm::value_ptr(sprite.uvMatrix));
    Model::Draw(*quad);
}

void UIManager::DrawQueuedText(const TextObject& text, const glm::mat4& projection,
                               const ShaderProgram*& current) const {
    if (fontProgram == nullptr || text.font == nullptr) return;
    if (current != fontProgram) {
        // glUniform calls write to the program in use, so Use has to precede them. The colour is
        // set outside this block because it differs from text to text.
        fontProgram->Use();
        const glm::mat3 identity(1.0f);
        glUniformMatrix3fv(fontProgram->uvMatrix, 1, GL_FALSE, glm::value_ptr(identity));
        glUniform1i(fontProgram->gSampler, kOverlayTextureUnit);
        current = fontProgram;
    }
    glUniform4fv(fontProgram->vColor, 1, glm::value_ptr(text.colour));
    text.font->DrawText(projection, *fontProgram, text);
}

void UIManager::ReleaseFonts() {
    // Queued texts point at the fonts deleted next, so they are dropped first.
    textCount = 0;
    for (auto& [name, font] : fonts) DeleteObject(font);
    fonts.clear();
    // The library goes last: FT_Done_FreeType also destroys any faces still open, and a font
    // closing its face after that would touch freed memory.
    if (freeType != nullptr) FT_Done_FreeType(freeType);
    freeType = nullptr;
}
