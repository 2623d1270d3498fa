#pragma once
// The overlay's draw order: sprites and this frame's texts sorted by depth and merged, smaller
// depths first, a sprite before a text of equal depth. Pure functions over the overlay's lists.

#include <cstdint>
#include <vector>

struct TextObject;
struct UISprite;

// One entry of the merged order: the index of a sprite or of a text.
struct OverlayItem {
    bool isText = false;
    int32_t index = 0;
};

// Sorts by depth, ascending; items of equal depth keep their order. An insertion sort: the lists
// are short, already sorted after their first frame, and the sort allocates nothing.
void SortSpritesByDepth(std::vector<UISprite*>& sprites);
void SortTextsByDepth(std::vector<TextObject>& texts, int32_t count);

// Merges the sorted sprites and the first `textCount` sorted texts into `order` (emptied first;
// its storage is reused). While both remain, the sprite comes first when the text's depth is
// greater than or equal to the sprite's. Hidden sprites (visible 0) are left out where they stand.
void BuildDrawOrder(const std::vector<UISprite*>& sprites, const std::vector<TextObject>& texts,
                    int32_t textCount, std::vector<OverlayItem>& order);
