#pragma once
// The application's removal queue. An object leaving play parks itself and queues {category,
// itself}; once per frame, right after the running state's Update, the frame loop drains the queue
// and each queued object moves from its active list to its pool in the running level.

#include <vector>

#include "game/level/ObjectCategory.h"

class BasicObject;

// One queued removal.
struct RemovalRequest {
    ObjectCategory category = ObjectCategory::Objects;
    BasicObject* object = nullptr;
};

class EventManager {
public:
    EventManager();

    // Appends a request; objects call it from Deactivate, after parking.
    void Queue(ObjectCategory category, BasicObject* object);
    // The drain: takes the requests last first and moves each object to its pool in g_Level's
    // lists, so objects deactivated in one frame reach their pool in reverse order. Without a
    // running level the requests are dropped. The queue is empty afterwards.
    void Update();

    std::vector<RemovalRequest> queue;
};

// The application's removal queue; null outside the application's life.
extern EventManager* g_EventManager;
