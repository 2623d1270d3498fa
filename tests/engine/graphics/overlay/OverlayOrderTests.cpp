#include "engine/graphics/overlay/OverlayOrder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/overlay/TextObject.h"
#include "engine/graphics/overlay/UISprite.h"

namespace {

// The sprites and texts of one case, described by depth, and the order they come out in, written
// as "s0 t1 ..." (sprite or text, then its index in the case's lists as given).
struct OrderCase {
    const char* name;
    std::vector<float> spriteDepths;
    std::vector<bool> spriteVisible;  // empty: all visible
    std::vector<float> textDepths;
    const char* expected;
};

std::string RunCase(const OrderCase& c) {
    std::vector<UISprite> spriteRecords(c.spriteDepths.size());
    std::vector<UISprite*> sprites;
    for (size_t i = 0; i < spriteRecords.size(); ++i) {
        spriteRecords[i].depth = c.spriteDepths[i];
        spriteRecords[i].textureIndex = static_cast<int32_t>(i);  // remembers where it came from
        if (!c.spriteVisible.empty()) spriteRecords[i].visible = c.spriteVisible[i] ? 1 : 0;
        sprites.push_back(&spriteRecords[i]);
    }
    std::vector<TextObject> texts(8);  // more records than queued texts, as in the overlay
    for (size_t i = 0; i < c.textDepths.size(); ++i) {
        texts[i].depth = c.textDepths[i];
        texts[i].alignment = static_cast<int32_t>(i);  // remembers where it came from
    }
    const int32_t textCount = static_cast<int32_t>(c.textDepths.size());
    texts[textCount].depth = -1000.0f;  // past the queue: must never be drawn

    SortSpritesByDepth(sprites);
    SortTextsByDepth(texts, textCount);
    std::vector<OverlayItem> order;
    BuildDrawOrder(sprites, texts, textCount, order);

    std::string result;
    for (const OverlayItem& item : order) {
        if (!result.empty()) result += ' ';
        result += item.isText ? "t" + std::to_string(texts[item.index].alignment)
                              : "s" + std::to_string(sprites[item.index]->textureIndex);
    }
    return result;
}

TEST(OverlayOrder, SpritesAndTextsMergeByDepth) {
    const OrderCase cases[] = {
        {"a tie draws the sprite first", {-0.25f}, {}, {-0.25f}, "s0 t0"},
        {"a panel at 100 covers a text at 0", {100.0f}, {}, {0.0f}, "t0 s0"},
        {"equal sprites keep the order of addition", {0.5f, 0.5f, -1.0f, 0.5f}, {}, {}, "s2 s0 s1 s3"},
        {"hidden sprites leave the others in place", {0.0f, 1.0f, 2.0f}, {true, false, true}, {1.5f},
         "s0 t0 s2"},
        {"texts only, in depth order", {}, {}, {3.0f, -2.0f, 1.0f}, "t1 t2 t0"},
        {"sprites and texts interleave", {2.0f, 0.0f}, {}, {1.0f, 3.0f, -1.0f}, "t2 s1 t0 s0 t1"},
        {"nothing queued", {}, {}, {}, ""},
    };
    for (const OrderCase& c : cases) EXPECT_EQ(RunCase(c), c.expected) << c.name;
}

TEST(OverlayOrder, SortingTextsKeepsTheirGlyphs) {
    std::vector<TextObject> texts(3);
    texts[0].SetText(nullptr, "late", {0.0f, 0.0f}, 5.0f, glm::vec4(1.0f), 1.0f, 0);
    texts[1].SetText(nullptr, "ab", {0.0f, 0.0f}, -5.0f, glm::vec4(1.0f), 1.0f, 0);
    SortTextsByDepth(texts, 2);
    EXPECT_EQ(texts[0].glyphs, (std::vector<int32_t>{'a' - 32, 'b' - 32}));
    EXPECT_EQ(texts[1].glyphs.size(), 4u);
    EXPECT_TRUE(texts[2].glyphs.empty());
}

}  // namespace
