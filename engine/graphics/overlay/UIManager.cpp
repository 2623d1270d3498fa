#include "engine/graphics/overlay/UIManager.h"

#include <algorithm>

#include "engine/graphics/overlay/UISprite.h"
#include "engine/memory/MemoryManager.h"

UIManager::~UIManager() {
    DeleteAllSprites();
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
