#include "game/objects/Projectile.h"

#include "engine/memory/MemoryManager.h"
#include "game/level/Creators.h"

float Projectile::cellTimer = 0.0f;
int32_t Projectile::cellIndex = 0;

void Projectile::Init(const ProjectileDesc& record) { InitFromDesc(record.desc); owner = record.owner; }
void Projectile::StartCharge(PlayerCharacter* shooter) { owner = shooter; }
void Projectile::Update() {}
bool Projectile::HitWalls() { return false; }
bool Projectile::HitPlayers() { return false; }
bool Projectile::HitPlayer(PlayerCharacter*) { return false; }
void Projectile::Deactivate() { parked = 1; }
BasicObject* CreateProjectile(const void* record) {
    Projectile* object = NewObject<Projectile>();
    object->Init(*static_cast<const ProjectileDesc*>(record));
    return object;
}
