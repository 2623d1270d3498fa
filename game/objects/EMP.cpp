#include "game/objects/EMP.h"

#include "engine/memory/MemoryManager.h"
#include "game/level/Creators.h"

void EMP::Init(const EmpDesc& record) { InitFromDesc(record.desc); }
void EMP::Start(const glm::vec3& at, uint8_t loopNumber, PlayerCharacter* spareA, PlayerCharacter* spareB,
                PlayerCharacter* carrierCharacter) {
    desc.position = at;
    team = loopNumber;
    sparedA = spareA;
    sparedB = spareB;
    carrier = carrierCharacter;
}
void EMP::Update() {}
void EMP::Deactivate() { finished = 1; }
BasicObject* CreateEMP(const void* record) {
    EMP* object = NewObject<EMP>();
    object->Init(*static_cast<const EmpDesc*>(record));
    return object;
}
