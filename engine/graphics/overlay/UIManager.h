#pragma once
// The 2-D overlay drawn over the finished 3-D frame (the renderer's `ui`): the sprites that
// screens create and keep, and the texts they queue anew every frame.
//
// Overlay units: x runs from 0 (left) to 1 (right) of the 16:9 scene, y from 0 (bottom) to
// 0.5625 (top). A sprite's transform places and scales the unit quad centred on the origin.
// Sprites and texts are drawn in ascending depth, a sprite before a text of equal depth.
//
// Life cycle: the renderer calls Init once (GL context current) after the shader configuration is
// built, SortByDepth and Draw once per frame, and Shutdown before it releases the context (the
// destructor calls it again, harmless when already done). Screens load textures and fonts, add
// sprites and change their fields directly, queue texts during their Update and Draw, and clear
// the overlay and unload their fonts when they are unloaded. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/overlay/OverlayOrder.h"
#include "engine/graphics/overlay/TextObject.h"

struct FT_LibraryRec_;
struct UISprite;
class Font;
class FontProgram;
class Model;
class ShaderProgram;
class Texture;
class UIProgram;

constexpr const char* kOverlayQuadFile = "Data/model/UIObj/quad.vmsh";
constexpr int32_t kMaxQueuedTexts = 512;
constexpr int32_t kReservedOverlayTextures = 128;

// Maps overlay x and y from [0, 1] to [-1, 1]: columns (2,0,0,0), (0,2,0,0), (0,0,1,0), (-1,-1,0,1).
// The overlay's projection multiplies its second column by the aspect (16/9).
extern glm::mat4 g_UnitToClipMatrix;
void InitUnitToClipMatrix();

class UIManager {
public:
    UIManager() = default;
    ~UIManager();  // Shutdown
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // Start-up (GL context current): keeps the two programs (a missing one is reported and its
    // draws are skipped), loads the quad model, reserves the texture list, starts the FreeType
    // library and sizes the text queue to 512.
    void Init(UIProgram* spriteProgram, FontProgram* textProgram, const std::string& quadFile = kOverlayQuadFile);
    // ReleaseFonts and Clear, then the quad model: every GL object of the overlay. Safe to repeat.
    void Shutdown();

    // Loads the image anew (no reuse by name) on unit 0 without repeat and appends it; a file that
    // fails to load still takes its index (its texture name stays 0). Returns the index.
    int32_t LoadTexture(const std::string& file);
    // A new sprite with the default fields and the given texture index, appended to the list.
    UISprite* AddSprite(int32_t textureIndex);
    // Destroys the first list entry holding `sprite` and removes it; a sprite not in the list is left alone.
    void RemoveSprite(UISprite* sprite);
    // Destroys every sprite and empties the list.
    void DeleteAllSprites();
    // DeleteAllSprites, then releases and destroys every overlay texture and empties the list.
    void Clear();

    // Loads a font and keeps it under `fontName`; when the name is taken the new font is released
    // and the first one stays. kFontLoaded, or the font's failure status (nothing kept).
    [[nodiscard]] int LoadFont(const std::string& file, const std::string& fontName);
    // Releases, destroys and forgets the font of that name; an unknown name does nothing.
    void UnloadFont(std::string_view fontName);
    // Fills the next text of this frame. Not queued: a text in a font that is not loaded, and any
    // text past the 512th of the frame (each reported once per run).
    void QueueText(std::string_view fontName, std::string_view text, glm::vec2 position, float depth,
                   glm::vec4 colour, float size, int32_t alignment);
    // Sorts the sprites (equal depths keep their order) and this frame's texts by depth.
    void SortByDepth();
    // Draws the sorted sprites and texts merged by depth, blended and without depth test, then
    // empties the text queue. The renderer passes the fixed aspect 16/9.
    void Draw(float aspect);
    // Empties the text queue, destroys every font and shuts the FreeType library down.
    void ReleaseFonts();

    // Owned; in the order of addition until sorted. Screens may append sprites of their own.
    std::vector<UISprite*> sprites;
    // Owned; a sprite refers to one by index.
    std::vector<Texture*> textures;
    // The unit quad every sprite draws (owned; null before Init).
    Model* quad = nullptr;
    UIProgram* uiProgram = nullptr;
    FT_LibraryRec_* freeType = nullptr;
    // Owned fonts by name; the first font loaded under a name stays.
    std::map<std::string, Font*, std::less<>> fonts;
    // The frame's texts: 512 records sized at Init and refilled every frame.
    std::vector<TextObject> texts;
    int32_t textCount = 0;
    FontProgram* fontProgram = nullptr;

private:
    // `current` is the program this Draw last made current (null at its start): each program is
    // set up again whenever the order switches between sprites and texts.
    void DrawSprite(const UISprite& sprite, const glm::mat4& projection, const ShaderProgram*& current) const;
    void DrawQueuedText(const TextObject& text, const glm::mat4& projection, const ShaderProgram*& current) const;

    // The merged order of the frame being drawn (storage kept between frames).
    std::vector<OverlayItem> drawOrder;
    bool reportedFullQueue = false;
    bool reportedUnknownFont = false;
};
