/*
 * Steps the shield's body before the base update; deactivation parks it first, so both run on the
 * parked shield before queueing.
 */
#include "game/objects/Shield.h"

#include "engine/mathphysics/FrameTime.h"

void Shield::Update() {
    body.Step(g_DeltaTime);
    BasicObject::Update();
}

void Shield::Deactivate() {
    Park();
    body.Step(g_DeltaTime);
    BasicObject::Update();
    QueueForPool(ObjectCategory::Shields);
}

void Shield::Init(const ObjectDesc& description) {
    desc.Assign(description);
    raised = 0;
    broken = 0;
}
