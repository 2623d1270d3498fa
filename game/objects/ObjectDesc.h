#pragma once
// The description of one game object: what it is (type, template refId, name), where it stands and
// how big it is, its render instance, and the change cache that spares rebuilding the world matrix
// when nothing moved. Every object embeds one; every creation record carries one.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "game/level/ObjectType.h"

struct RenderInstance;

struct ObjectDesc {
    uint8_t active = 0;                      // 1 when the description is built
    ObjectType type = ObjectType::Object;    // the object's kind (the level file's type)
    int32_t refId = 0;                       // the object template's reference id (model, textures, clips)
    std::string name;                        // instance name; empty for most objects made at run time
    RenderInstance* renderInstance = nullptr;  // the object's render state; none until one is attached
    glm::vec3 rotation{0.0f};                // Euler angles in degrees about x, y and z
    glm::vec3 position{0.0f};                // world position
    glm::vec3 scale{0.0f};                   // per axis; also the size of the object's box
    glm::vec3 lastRotation{-1.0f};           // change cache: the values at the last Update
    glm::vec3 lastScale{-1.0f};
    glm::vec3 lastPosition{-1.0f};

    ObjectDesc() = default;
    // A built description (active 1) with no render instance and the whole cache at -1, so the
    // first Update rebuilds the world matrix.
    ObjectDesc(ObjectType type, int32_t refId, std::string name, const glm::vec3& rotation,
               const glm::vec3& position, const glm::vec3& scale);

    // Copies every field, the render-instance link and the change cache included.
    void Assign(const ObjectDesc& other) { *this = other; }
};
