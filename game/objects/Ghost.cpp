// Skeleton: declarations linkable while the replay is filled in.

#include "game/objects/Ghost.h"

#include "engine/memory/MemoryManager.h"
#include "game/level/Creators.h"

Ghost::Ghost() = default;
Ghost::~Ghost() = default;

void Ghost::Update() {}
void Ghost::Reset(const ObjectDesc& description) {
    desc.Assign(description);
    frames.reserve(kGhostFrameReserve);
    snapshots.reserve(kGhostSnapshotReserve);
}
void Ghost::Setup(PlayerCharacter* ghostOwner, int32_t, int32_t, uint8_t, const glm::vec3&) { owner = ghostOwner; }
void Ghost::SetReplay(bool start) { replaying = start ? 1 : 0; }
void Ghost::CollideWithGhosts() {}

BasicObject* CreateGhost(const void* record) {
    Ghost* ghost = NewObject<Ghost>();
    ghost->Reset(*static_cast<const ObjectDesc*>(record));
    return ghost;
}
