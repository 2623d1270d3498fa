#pragma once
// The base of every game object: a box and a description. Objects are made by the level's
// creators, owned by the level's object lists and destroyed only by ObjectLists::DestroyAll.
//
// Life of an object: constructed empty, set up from a description (InitFromDesc or the class's own
// set-up), given a render instance, updated every frame while in an active list, deactivated
// (parked and queued for its pool), moved to the pool at the end of the frame, and set up again
// from a new description when a spawner reuses it.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/mathphysics/BoundingVolumes.h"
#include "game/level/ObjectCategory.h"
#include "game/objects/ObjectDesc.h"

// Where objects out of play wait: far outside every arena.
constexpr glm::vec3 kParkingSpot{-10000.0f, -100000.0f, -100000.0f};

class BasicObject {
public:
    // Box and description zero (type 0, refId 0, no name), the change cache at -1.
    BasicObject();
    virtual ~BasicObject();
    BasicObject(const BasicObject&) = delete;
    BasicObject& operator=(const BasicObject&) = delete;

    // Copies the whole description (render-instance link and change cache included); the box
    // becomes 10 x 10 x 10 around the position. NOTE: a fresh description (link none) leaves the
    // object without a render instance.
    virtual void InitFromDesc(const ObjectDesc& description);
    // Box = scale around the position; the world matrix is rebuilt only when rotation, position
    // or scale changed since the last Update (a NaN counts as a change). Derived classes call it
    // once per frame after moving the object. Needs a render instance.
    virtual void Update();
    // Parks the object and queues it for the Objects pool. Queuing twice is harmless: the pool
    // never takes an object twice.
    virtual void Deactivate();

    // Writes T(position) x Rx x Ry x Rz (degrees) x S(scale) into the render instance's world matrix.
    void RebuildWorldMatrix();
    // Moves the object to the parking spot (the matrix is not rebuilt).
    void Park() { desc.position = kParkingSpot; }
    // Posts {category, this object} to the removal queue; drained at the end of the frame.
    void QueueForPool(ObjectCategory category);

    BoundingBox box;
    ObjectDesc desc;
};

// Arena-clamp flags.
constexpr uint8_t kClampedMinX = 1;
constexpr uint8_t kClampedMaxX = 2;
constexpr uint8_t kClampedMaxZ = 4;
constexpr uint8_t kClampedMinZ = 8;

// Keeps the object's x and z inside the arena rectangle less `margin`, the arena being the first
// object of the level's ArenaFloor list (400 units wide at scale 1). Returns the kClamped* flags of
// the sides it was held at; without a level or a floor returns 0 and moves nothing. y is never touched.
uint8_t ClampToArena(BasicObject& object, float margin);
