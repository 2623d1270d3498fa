#pragma once
// One textured quad of the overlay. Screens create sprites through UIManager::AddSprite and change
// their fields directly while they run; the overlay owns them.

#include <cstdint>

#include <glm/glm.hpp>

struct UISprite {
    glm::mat4 transform{1.0f};       // places the unit quad in overlay units (centre and size)
    glm::mat3 uvMatrix{1.0f};        // texture-coordinate transform (sprite sheets)
    glm::vec4 colour{1.0f};          // kept for the screens; the overlay draws without it
    uint8_t visible = 1;             // 0 hides the sprite
    int32_t textureIndex = -1;       // index into the overlay's textures; -1 means none
    float depth = -0.25f;            // draw order key, smaller first
};
