#pragma once
// A game object that moves by itself: a BasicObject with a rigid body bound to its own position.
// Derived classes step the body in their Update (RigidBody::Step) and then call BasicObject::Update.

#include "engine/mathphysics/RigidBody.h"
#include "game/objects/BasicObject.h"

class DynamicObject : public BasicObject {
public:
    // The body: friction 30, at rest, flags 0x11, moving this object's desc.position, not pushed.
    DynamicObject();

    // Stops the body, then parks and queues as BasicObject::Deactivate does.
    void Deactivate() override;

    RigidBody body;
};
