/*
 * Holds the level's objects by category, in an active list and a pool of retired ones to reuse.
 * Build must run first; then Add makes an object active, MoveToPool retires it, and the two take
 * functions hand a pooled one back. Taking only unlinks: the caller has to Add the object again.
 * The lists store plain pointers, and DestroyAll is what deletes the objects behind them.
 */
#include "game/level/ObjectLists.h"

#include <algorithm>
#include <cassert>

#include "engine/memory/MemoryManager.h"
#include "game/objects/BasicObject.h"

namespace {

// Room for what a match holds at once, so that spawning and pooling allocate nothing.
constexpr size_t kReservedPerList = 64;

bool Contains(const ObjectList& list, const BasicObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

BasicObject* Unlink(ObjectList& list, ObjectList::iterator position) {
    BasicObject* object = *position;
    list.erase(position);
    return object;
}

}  // namespace

std::size_t ObjectLists::Index(ObjectCategory category) {
    assert(IsValidCategory(category));
    return static_cast<size_t>(category);
}

// Replaces the lists with empty ones without deleting what they held, so objects still listed must
// be destroyed beforehand.
void ObjectLists::Build() {
    active.assign(kObjectCategoryCount, ObjectList());
    pools.assign(kObjectCategoryCount, ObjectList());
    for (ObjectList& list : active) list.reserve(kReservedPerList);
    for (ObjectList& list : pools) list.reserve(kReservedPerList);
}

void ObjectLists::Add(ObjectCategory category, BasicObject* object) {
    assert(IsBuilt());
    ObjectList& list = Active(category);
    if (!Contains(list, object)) list.push_back(object);
}

void ObjectLists::MoveToPool(ObjectCategory category, BasicObject* object) {
    // Unlike Add, which asserts, this ignores a bad category or unbuilt lists.
    if (!IsValidCategory(category) || !IsBuilt()) return;
    ObjectList& list = Active(category);
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
    // An object queued twice before a drain is pooled once, so it never reaches two spawns.
    ObjectList& pool = Pool(category);
    if (!Contains(pool, object)) pool.push_back(object);
}

BasicObject* ObjectLists::TakeFromPool(ObjectCategory category) {
    ObjectList& pool = Pool(category);
    if (pool.empty()) return nullptr;
    // The front entry is the one pooled longest ago.
    return Unlink(pool, pool.begin());
}

BasicObject* ObjectLists::TakeFromPoolByRefId(ObjectCategory category, int32_t refId) {
    ObjectList& pool = Pool(category);
    // Searches from the back, so the most recently pooled match is taken.
    auto match = std::find_if(pool.rbegin(), pool.rend(),
                              [refId](const BasicObject* object) { return object->desc.refId == refId; });
    if (match == pool.rend()) return nullptr;
    // A reverse iterator's base is one element further on, hence the step: with refIds 5, 7, 5 and
    // a search for 5, this erases index 2.
    return Unlink(pool, std::next(match).base());
}

void ObjectLists::DestroyAll() {
    // An object both active and pooled is destroyed once.
    std::vector<BasicObject*> destroyed;
    for (ObjectList& list : active) {
        for (BasicObject* object : list) {
            // Compares addresses only, so an object already deleted is not touched.
            if (Contains(destroyed, object)) continue;
            destroyed.push_back(object);
            Destroy(object);
        }
        list.clear();
    }
    for (ObjectList& list : pools) {
        for (BasicObject* object : list) {
            if (Contains(destroyed, object)) continue;
            destroyed.push_back(object);
            Destroy(object);
        }
        list.clear();
    }
}

void ObjectLists::Destroy(BasicObject* object) {
    DeleteObject(object);
}
