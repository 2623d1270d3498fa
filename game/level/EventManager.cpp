#include "game/level/EventManager.h"

#include "game/level/Level.h"

EventManager* g_EventManager = nullptr;

namespace {

// Room for a busy frame; the vector grows beyond it if ever needed.
constexpr size_t kReservedRequests = 128;

}  // namespace

EventManager::EventManager() {
    queue.reserve(kReservedRequests);
}

void EventManager::Queue(ObjectCategory category, BasicObject* object) {
    queue.push_back(RemovalRequest{category, object});
}

void EventManager::Update() {
    while (!queue.empty()) {
        const RemovalRequest request = queue.back();
        queue.pop_back();
        if (g_Level != nullptr) g_Level->objectLists.MoveToPool(request.category, request.object);
    }
}
