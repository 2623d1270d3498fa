/*
 * Turns element records, given in screen fractions and 1280 x 720 pixels, into overlay sprites and
 * back. A builder creates records without sprites; BuildMenuElementSprite later attaches one, the
 * show and query functions act on it, and RemoveMenuElementSprite detaches it while the record
 * lives on.
 */
#include "game/menu/MenuElement.h"

#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/memory/MemoryManager.h"

namespace {

// The overlay is 1 wide and 0.5625 high; a 1280-pixel frame maps 64 pixels to one scale unit.
constexpr float kScreenHeightFraction = 0.5625f;
constexpr float kPixelsPerScaleUnit = 64.0f;

}  // namespace

glm::mat4 FractionPixelTransform(glm::vec3 centreFractions, glm::vec2 pixels, float scale) {
    // Only y is scaled, since x already spans 0 to 1: the centre (0.5, 0.5) becomes (0.5,
    // 0.28125).
    const glm::vec3 centre(centreFractions.x, centreFractions.y * kScreenHeightFraction, centreFractions.z);
    const glm::vec2 size = pixels * scale / kPixelsPerScaleUnit;
    // Translating first and then scaling keeps the size from multiplying the centre, and leaves
    // the height in [1][1]. A 345 x 40 button at scale 0.05 comes out about 0.27 x 0.031.
    return glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(size, 1.0f));
}

glm::vec2 MenuElementSize(const MenuElement& element, float scale) {
    return glm::vec2(element.width, element.height) * scale / kPixelsPerScaleUnit;
}

glm::mat4 MenuElementTransform(const MenuElement& element, float scale) {
    return FractionPixelTransform(glm::vec3(element.x, element.y, element.z),
                                  glm::vec2(element.width, element.height), scale);
}

UISprite* BuildMenuElementSprite(UIManager& overlay, MenuElement& element, float scale, float depth) {
    UISprite* sprite = overlay.AddSprite(element.texture);
    sprite->transform = MenuElementTransform(element, scale);
    sprite->colour = glm::vec4(1.0f);
    sprite->depth = depth;
    sprite->visible = element.visible;
    element.sprite = sprite;
    return sprite;
}

void RemoveMenuElementSprite(UIManager& overlay, MenuElement& element) {
    if (element.sprite != nullptr) overlay.RemoveSprite(element.sprite);
    // With the pointer forgotten, a second removal does nothing and later show requests are
    // ignored.
    element.sprite = nullptr;
}

void SetMenuElementShown(MenuElement* element, bool shown) {
    if (element == nullptr || element->sprite == nullptr) return;
    // The record's own flag is left alone, so the next build starts from the original visibility.
    element->sprite->visible = shown ? 1 : 0;
}

bool IsMenuElementShown(const MenuElement* element) {
    return element != nullptr && element->sprite != nullptr && element->sprite->visible != 0;
}

MenuElementBuilder::MenuElementBuilder(UIManager& overlay, std::vector<MenuElement*>& list, std::string folder)
    : overlay(overlay), elements(&list), folder(std::move(folder)) {}

MenuElement* MenuElementBuilder::Add(const std::string& picture, float x, float y, float width, float height,
                                     bool visible) {
    const std::string file = folder + picture;
    auto found = textures.find(file);
    // Looked up by full path, and loaded only on a miss.
    if (found == textures.end()) found = textures.emplace(file, overlay.LoadTexture(file)).first;
    MenuElement* element = NewObject<MenuElement>();
    element->texture = found->second;
    element->visible = visible ? 1 : 0;
    element->x = x;
    element->y = y;
    element->width = width;
    element->height = height;
    elements->push_back(element);
    return element;
}
