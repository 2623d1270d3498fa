#pragma once
// The 2-D overlay drawn over the finished 3-D frame: the sprites that screens create and keep.
// Overlay units: x runs from 0 (left) to 1 (right), y from 0 (bottom) to 0.5625 (top).

#include <cstdint>
#include <vector>

struct UISprite;

class UIManager {
public:
    UIManager() = default;
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // A new sprite with the default fields and the given texture index, appended to the list.
    UISprite* AddSprite(int32_t textureIndex);
    // Destroys the first list entry holding `sprite` and removes it; a sprite not in the list is left alone.
    void RemoveSprite(UISprite* sprite);
    // Destroys every sprite and empties the list.
    void DeleteAllSprites();

    // Owned; in the order of addition until sorted. Screens may append sprites of their own.
    std::vector<UISprite*> sprites;
};
