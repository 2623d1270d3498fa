#include "game/objects/StunLink.h"

#include "engine/memory/MemoryManager.h"
#include "game/level/Creators.h"

void StunLink::Init(const StunLinkDesc& record) { InitFromDesc(record.desc); }
void StunLink::Update() {}
void StunLink::StunTouchedPlayers() {}
bool StunLink::IsLinkBroken() const { return true; }
void StunLink::Deactivate() { destroyed = 1; }
BasicObject* CreateStunLink(const void* record) {
    StunLink* object = NewObject<StunLink>();
    object->Init(*static_cast<const StunLinkDesc*>(record));
    return object;
}
