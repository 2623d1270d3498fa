#include "game/objects/Laser.h"

#include "engine/memory/MemoryManager.h"
#include "game/level/Creators.h"

glm::vec3 MuzzlePoint(const glm::vec3& position, float) { return position; }
void Laser::Init(const ProjectileDesc& record) { InitFromDesc(record.desc); owner = record.owner; }
void Laser::CreateBeamEffects(int32_t ownerIndex) { playerIndex = ownerIndex; }
void Laser::Update() {}
void Laser::Advance(int32_t) {}
bool Laser::Step() { return false; }
bool Laser::Collide(const Ray&) { return false; }
void Laser::ApplyHit(PlayerCharacter*) {}
void Laser::Bounce(const glm::vec3&) {}
void Laser::Deactivate() { parked = 1; }
BasicObject* CreateLaser(const void* record) {
    Laser* object = NewObject<Laser>();
    object->Init(*static_cast<const ProjectileDesc*>(record));
    return object;
}
