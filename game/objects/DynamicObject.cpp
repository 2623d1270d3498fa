/*
 * Points the body at the object's own position, and zeroes its velocity before the base class
 * parks it.
 */
#include "game/objects/DynamicObject.h"

DynamicObject::DynamicObject() {
    body.friction = 30.0f;
    body.velocity = glm::vec3(0.0f);
    body.flags = kRigidBodyDefaultFlags;
    body.position = &desc.position;
    body.pushed = 0;
}

void DynamicObject::Deactivate() {
    body.velocity = glm::vec3(0.0f);
    BasicObject::Deactivate();
}
