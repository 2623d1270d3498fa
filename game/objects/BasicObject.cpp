/*
 * Keeps an object's box and world matrix in step with its position, rotation and scale, and holds
 * its x and z inside the arena. Update compares the description with the values cached by the
 * previous Update and rewrites the render instance's matrix only on a difference. Deactivate
 * changes the position and queues the object, so box and matrix keep their old values until
 * something updates them. ClampToArena also changes only the position and has to run before Update
 * for its result to show in the same frame.
 */
#include "game/objects/BasicObject.h"

#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/assets/RenderInstance.h"
#include "game/level/EventManager.h"
#include "game/level/Level.h"

namespace {

// Exact comparison on purpose: any change, however small, must rebuild; NaN compares unequal.
bool Differs(const glm::vec3& a, const glm::vec3& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

constexpr float kFloorModelWidth = 400.0f;  // the floor model's width at scale 1
constexpr glm::vec3 kInitialBoxSize{10.0f, 10.0f, 10.0f};

}  // namespace

BasicObject::BasicObject()
    : desc(ObjectType::Object, 0, std::string(), glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)) {}

BasicObject::~BasicObject() = default;

void BasicObject::InitFromDesc(const ObjectDesc& description) {
    desc.Assign(description);
    // The scale plays no part yet; the first Update replaces this box with one of the object's own
    // size.
    box = BoundingBox::FromCenterSize(desc.position, kInitialBoxSize);
}

void BasicObject::Update() {
    box = BoundingBox::FromCenterSize(desc.position, desc.scale);
    if (Differs(desc.rotation, desc.lastRotation) || Differs(desc.position, desc.lastPosition) ||
        Differs(desc.scale, desc.lastScale)) {
        RebuildWorldMatrix();
    }
    // Stored after the comparison above; storing first would hide every change from it.
    desc.lastRotation = desc.rotation;
    desc.lastPosition = desc.position;
    desc.lastScale = desc.scale;
}

void BasicObject::Deactivate() {
    Park();
    QueueForPool(ObjectCategory::Objects);
}

void BasicObject::RebuildWorldMatrix() {
    assert(desc.renderInstance != nullptr && "every object gets its render instance before its first Update");
    // Each call multiplies on the right, so a vertex is scaled first, then turned about z, y and
    // x, and moved last.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), desc.position);
    world = glm::rotate(world, glm::radians(desc.rotation.x), glm::vec3(1.0f, 0.0f, 0.0f));
    world = glm::rotate(world, glm::radians(desc.rotation.y), glm::vec3(0.0f, 1.0f, 0.0f));
    world = glm::rotate(world, glm::radians(desc.rotation.z), glm::vec3(0.0f, 0.0f, 1.0f));
    desc.renderInstance->world = glm::scale(world, desc.scale);
}

void BasicObject::QueueForPool(ObjectCategory category) {
    if (g_EventManager != nullptr) g_EventManager->Queue(category, this);
}

uint8_t ClampToArena(BasicObject& object, float margin) {
    if (g_Level == nullptr) return 0;
    const ObjectList& floors = g_Level->objectLists.Active(ObjectCategory::ArenaFloor);
    if (floors.empty()) return 0;
    const ObjectDesc& floor = floors.front()->desc;
    // At scale 1 the half width is 200, so a floor at x 50 with margin 10 holds x between -140 and
    // 240.
    const float halfX = floor.scale.x * kFloorModelWidth * 0.5f;
    const float halfZ = floor.scale.z * kFloorModelWidth * 0.5f;
    const float minX = floor.position.x - halfX + margin;
    const float maxX = floor.position.x + halfX - margin;
    const float minZ = floor.position.z - halfZ + margin;
    const float maxZ = floor.position.z + halfZ - margin;

    glm::vec3& position = object.desc.position;
    uint8_t flags = 0;
    if (position.x > maxX) {
        position.x = maxX;
        flags = kClampedMaxX;
    }
    if (position.x < minX) {
        position.x = minX;
        flags |= kClampedMinX;
    }
    if (position.z > maxZ) {
        position.z = maxZ;
        flags |= kClampedMaxZ;
    }
    if (position.z < minZ) {
        position.z = minZ;
        flags |= kClampedMinZ;
    }
    return flags;
}
