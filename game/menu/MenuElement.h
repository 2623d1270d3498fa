#pragma once
// One overlay element of the menus built from element records (the match set-up screen, the
// pause and game-over menus): where it sits, how large it is and whether it starts visible.
// The record lives from the screen's Load to its Unload (NewObject / DeleteObject); its sprite is
// built by every Init and removed by every Free, so a restart rebuilds the same screen.
//
// Position: centre as fractions of the screen width (x) and height (y, 0 at the bottom).
// Size: pixels of a 1280 x 720 frame. In overlay units the sprite's transform is
// translation (x, y x 0.5625, z) times scaling (width, height) x scale / 64, which is
// pixels / 1280 at the menus' scale 0.05.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class UIManager;
struct UISprite;

struct MenuElement {
    UISprite* sprite = nullptr;  // the current overlay sprite; none between Free and Init
    int32_t texture = -1;        // overlay texture index
    uint8_t visible = 1;         // visibility given to the sprite when it is built
    float x = 0.0f;              // centre, fraction of the screen width
    float y = 0.0f;              // centre, fraction of the screen height
    float z = 0.0f;              // translation z
    float width = 0.0f;          // pixels of the 1280 x 720 frame
    float height = 0.0f;         // pixels
};

// Translation (x, y x 0.5625, z) times scaling (width, height) x scale / 64: a centre given as
// fractions of the screen and a size in pixels, in overlay units.
glm::mat4 FractionPixelTransform(glm::vec3 centreFractions, glm::vec2 pixels, float scale);
// The element's size in overlay units at the UI scale `scale`.
glm::vec2 MenuElementSize(const MenuElement& element, float scale);
// Translation (x, y x 0.5625, z) times scaling by the element's size in overlay units.
glm::mat4 MenuElementTransform(const MenuElement& element, float scale);
// Adds a white sprite of the element's texture to the overlay, placed by MenuElementTransform,
// with the element's visibility and the given depth; stores and returns it.
UISprite* BuildMenuElementSprite(UIManager& overlay, MenuElement& element, float scale, float depth);
// Removes the element's sprite from the overlay (when it has one) and forgets it.
void RemoveMenuElementSprite(UIManager& overlay, MenuElement& element);
// Shows or hides the element's sprite; an element without a sprite is left alone.
void SetMenuElementShown(MenuElement* element, bool shown);
// Whether the element's sprite is shown (false without a sprite).
bool IsMenuElementShown(const MenuElement* element);

// Creates element records (NewObject) in order, appending each to the current list; each picture
// file is loaded once per builder. Pictures are named relative to `folder`.
class MenuElementBuilder {
public:
    MenuElementBuilder(UIManager& overlay, std::vector<MenuElement*>& list, std::string folder = "");

    MenuElement* Add(const std::string& picture, float x, float y, float width, float height, bool visible);
    // Later elements go to `list`.
    void SetList(std::vector<MenuElement*>& list) { elements = &list; }

private:
    UIManager& overlay;
    std::vector<MenuElement*>* elements;
    std::string folder;
    std::map<std::string, int32_t> textures;
};
