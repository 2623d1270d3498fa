/*
 * Puts the overlay's items in drawing order. Two in-place insertion sorts arrange sprites and
 * texts by ascending depth, then a merge walks both lists once. The merge expects lists already
 * sorted and emits indices, so neither list may be reordered before the order is used.
 */
#include "engine/graphics/overlay/OverlayOrder.h"

#include <algorithm>
#include <utility>

#include "engine/graphics/overlay/TextObject.h"
#include "engine/graphics/overlay/UISprite.h"

void SortSpritesByDepth(std::vector<UISprite*>& sprites) {
    for (size_t i = 1; i < sprites.size(); ++i) {
        UISprite* moving = sprites[i];
        size_t j = i;
        // The strict comparison stops at an equal depth, which keeps the sort stable.
        for (; j > 0 && sprites[j - 1]->depth > moving->depth; --j) sprites[j] = sprites[j - 1];
        sprites[j] = moving;
    }
}

void SortTextsByDepth(std::vector<TextObject>& texts, int32_t count) {
    const size_t end = std::min(static_cast<size_t>(count < 0 ? 0 : count), texts.size());
    for (size_t i = 1; i < end; ++i) {
        // Swapping keeps every text's glyph storage: nothing is allocated.
        for (size_t j = i; j > 0 && texts[j - 1].depth > texts[j].depth; --j) std::swap(texts[j - 1], texts[j]);
    }
}

void BuildDrawOrder(const std::vector<UISprite*>& sprites, const std::vector<TextObject>& texts,
                    int32_t textCount, std::vector<OverlayItem>& order) {
    order.clear();
    textCount = std::clamp(textCount, 0, static_cast<int32_t>(texts.size()));
    const int32_t spriteCount = static_cast<int32_t>(sprites.size());
    int32_t sprite = 0;
    int32_t text = 0;
    while (sprite < spriteCount || text < textCount) {
        // Sprites at depths 1 and 3 with texts at 1 and 2 give sprite 0, text 0, text 1, sprite 1.
        const bool takeSprite =
            sprite < spriteCount && (text >= textCount || texts[text].depth >= sprites[sprite]->depth);
        if (takeSprite) {
            if (sprites[sprite]->visible != 0) order.push_back({false, sprite});
            ++sprite;
        } else {
            order.push_back({true, text});
            ++text;
        }
    }
}
