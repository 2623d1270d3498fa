/*
 * Checks that the overlay's sprite list keeps sprites in the order they were added, gives them up
 * by pointer, and can be emptied in one call.
 */
#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"

#include <gtest/gtest.h>

namespace {

TEST(SpriteList, AddSpriteAppendsWithTexture) {
    UIManager overlay;
    UISprite* first = overlay.AddSprite(3);
    UISprite* second = overlay.AddSprite(-1);
    ASSERT_EQ(overlay.sprites.size(), 2u);
    EXPECT_EQ(overlay.sprites[0], first);
    EXPECT_EQ(overlay.sprites[1], second);
    EXPECT_EQ(first->textureIndex, 3);
    EXPECT_EQ(second->textureIndex, -1);
}

// Removal takes out only the given sprite, keeps the others' order, and ignores strangers.
TEST(SpriteList, RemoveSpriteRemovesOnlyListedSprite) {
    UIManager overlay;
    UISprite* a = overlay.AddSprite(0);
    UISprite* b = overlay.AddSprite(1);
    UISprite* c = overlay.AddSprite(2);
    overlay.RemoveSprite(b);
    ASSERT_EQ(overlay.sprites.size(), 2u);
    EXPECT_EQ(overlay.sprites[0], a);
    EXPECT_EQ(overlay.sprites[1], c);

    // The overlay never handed out this sprite, so the removal finds no match and has to leave the
    // two listed ones alone.
    UISprite stranger;
    overlay.RemoveSprite(&stranger);
    overlay.RemoveSprite(nullptr);
    EXPECT_EQ(overlay.sprites.size(), 2u);

    overlay.DeleteAllSprites();
    EXPECT_TRUE(overlay.sprites.empty());
}

}  // namespace
