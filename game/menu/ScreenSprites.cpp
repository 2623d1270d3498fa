/*
 * Puts the front-end screens' sprites into the overlay and takes them out again, and does the same
 * for their wipes. A screen keeps the pointers it gets here and hands them back by reference;
 * removal nulls them, so removing twice does nothing.
 */
#include "game/menu/ScreenSprites.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"

UIManager& ScreenOverlay(Application* application) {
    return application->renderer.ui;
}

UISprite* AddScreenSprite(UIManager& overlay, int32_t texture, glm::vec3 centre, glm::vec2 size, float depth) {
    UISprite* sprite = overlay.AddSprite(texture);
    // The scaling acts before the translation, so the size never shifts the centre.
    sprite->transform = glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(size, 1.0f));
    sprite->colour = glm::vec4(1.0f);
    sprite->depth = depth;
    return sprite;
}

void AddMenuButton(UIManager& overlay, int32_t buttonTexture, int32_t highlightTexture, glm::vec3 centre, float scale,
                   UISprite*& button, UISprite*& highlight) {
    // At scale 0.05 the button is about 0.2617 wide and the highlight 0.2695, so the underlay
    // reaches about 0.004 past each end.
    button = AddScreenSprite(overlay, buttonTexture, centre, scale * kMenuButtonSize, kButtonDepth);
    highlight = AddScreenSprite(overlay, highlightTexture, centre, scale * kMenuHighlightSize, kHighlightDepth);
}

void RemoveScreenSprite(UIManager& overlay, UISprite*& sprite) {
    if (sprite != nullptr) overlay.RemoveSprite(sprite);
    sprite = nullptr;
}

void RemoveScreenSprites(UIManager& overlay, UISprite** sprites, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) RemoveScreenSprite(overlay, sprites[i]);
}

ScreenWipe* CreateScreenWipe(Application* application, int32_t& panelTexture) {
    ScreenWipe* wipe = NewObject<ScreenWipe>();
    wipe->texture = panelTexture;
    wipe->Init(application);
    panelTexture = wipe->texture;
    return wipe;
}

void FreeScreenWipe(ScreenWipe*& wipe) {
    if (wipe == nullptr) return;
    // Release works on the wipe's own record, so it must come before DeleteObject.
    wipe->Release();
    DeleteObject(wipe);
    wipe = nullptr;
}
