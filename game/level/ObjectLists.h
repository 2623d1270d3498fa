#pragma once
// The objects of a match: one active list and one pool per ObjectCategory. No object is freed while
// a match runs: a deactivated object moves from its active list to its pool at the end of the frame
// (EventManager::Update) and a later spawn of its kind takes it back.
//
// Ownership: the lists own their objects. An object belongs to one ObjectLists, sits in at most one
// active list and at most once in a pool, and is destroyed only by DestroyAll.
//
// The lists are vectors reserved at Build: insertion order is kept, and spawning or pooling during
// a match allocates nothing. NOTE: walk an active list by index, since an update may spawn an
// object and append it to a list.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/level/ObjectCategory.h"

class BasicObject;

using ObjectList = std::vector<BasicObject*>;

class ObjectLists {
public:
    // Creates the 25 empty active lists and the 25 empty pools, in category order.
    void Build();
    // Appends the object to its active list unless that list already holds it.
    void Add(ObjectCategory category, BasicObject* object);
    // Removes every occurrence of the object from active[category] and appends it to
    // pools[category] unless the pool already holds it. A category outside 0 to 24 is ignored.
    void MoveToPool(ObjectCategory category, BasicObject* object);
    // The first object of the pool, unlinked from it; null when the pool is empty.
    BasicObject* TakeFromPool(ObjectCategory category);
    // The last object of the pool whose description has this refId, unlinked from it; null when
    // the pool holds none.
    BasicObject* TakeFromPoolByRefId(ObjectCategory category, int32_t refId);
    // Destroys every object of every active list and pool once (destructor, then the memory
    // manager), active lists first, in category order. The lists stay, empty.
    void DestroyAll();
    // Destroys one object made by a creator: its destructor, then MemoryManager::Free.
    static void Destroy(BasicObject* object);

    ObjectList& Active(ObjectCategory category) { return active[Index(category)]; }
    const ObjectList& Active(ObjectCategory category) const { return active[Index(category)]; }
    ObjectList& Pool(ObjectCategory category) { return pools[Index(category)]; }
    const ObjectList& Pool(ObjectCategory category) const { return pools[Index(category)]; }
    // Whether Build has made the lists (Unload clears them).
    bool IsBuilt() const { return active.size() == kObjectCategoryCount; }

    std::vector<ObjectList> active;  // the objects in play, by category
    std::vector<ObjectList> pools;   // deactivated objects waiting for reuse, by category

private:
    static std::size_t Index(ObjectCategory category);
};
