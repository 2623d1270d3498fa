#include "game/objects/LaserGuide.h"

#include "engine/memory/MemoryManager.h"
#include "game/level/Creators.h"

void LaserGuide::Init(const ProjectileDesc& record) { InitFromDesc(record.desc); owner = record.owner; }
void LaserGuide::Update() {}
void LaserGuide::Reflect() {}
bool LaserGuide::CastRay(const glm::vec3&, const glm::vec3&, float) { return false; }
void LaserGuide::Fire() {}
void LaserGuide::Deactivate() { finished = 1; }
BasicObject* CreateLaserGuide(const void* record) {
    LaserGuide* object = NewObject<LaserGuide>();
    object->Init(*static_cast<const ProjectileDesc*>(record));
    return object;
}
