/*
 * Runs a stunning sphere that follows its carrier, or stays where it was started when there is
 * none. Init prepares a new object and Start arms it for a run; Update then moves it, stuns the
 * players it touches and counts its life, and at the end calls Deactivate, which queues it for the
 * pool. The finished flag keeps Update idle from then until the next Start.
 */
#include "game/objects/EMP.h"

#include "engine/mathphysics/Collision.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/level/Level.h"
#include "game/objects/Creators.h"
#include "game/objects/Ghost.h"
#include "game/objects/PlayerCharacter.h"
#include "game/objects/WeaponEffects.h"

void EMP::Init(const EmpDesc& record) {
    InitFromDesc(record.desc);
    desc.scale = glm::vec3(0.0f);
    sphere.centre = desc.position;
    sphere.radius = 0.0f;
    box = BoundingBox::FromCenterSize(desc.position, glm::vec3(10.0f));
    team = record.team;
    sparedA = record.sparedA;
    sparedB = record.sparedB;
    carrier = record.carrier;
    timer = 0.0f;
    grown = 0;
    finished = 0;
}

void EMP::Start(const glm::vec3& at, uint8_t loopNumber, PlayerCharacter* spareA, PlayerCharacter* spareB,
                PlayerCharacter* carrierCharacter) {
    desc.position = at;
    team = loopNumber;
    timer = 0.0f;
    sparedA = spareA;
    sparedB = spareB;
    carrier = carrierCharacter;
    grown = 0;
    finished = 0;
    desc.scale = glm::vec3(0.0f);
    sphere.centre = at;
    // Begins at the parking spot; the first Update moves it to the sphere.
    effect = StartEffect("EMP", kParkingSpot, 0.0f);
}

void EMP::Update() {
    if (finished) return;
    const float dt = g_DeltaTime;
    // Full size is set before the hit test, so the sphere stuns at full radius even while the
    // drawn size below is still growing or shrinking.
    desc.scale = glm::vec3(kEmpFullScale);
    if (carrier) desc.position = carrier->desc.position + glm::vec3(0.0f, kEmpHeight, 0.0f);
    sphere.centre = desc.position;
    sphere.radius = desc.scale.x * 0.5f;

    desc.rotation.y += kEmpSpinDegreesPerSecond * dt;
    MoveEffect(effect, desc.position);

    // Players who have no ghost yet, the spared and the dead are immune.
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::Players)) {
        PlayerCharacter* player = static_cast<PlayerCharacter*>(object);
        if (player->ghosts.empty() || player == sparedA || player == sparedB) continue;
        if (player->input.flags & PlayerAction::Dead) continue;
        if (SphereVsCylinder(sphere, player->cylinder)) player->Stun(kEmpStunSeconds);
    }

    // Drawn size: shrinks to nothing over the last 2 s.
    const float left = kEmpLifeSeconds - timer;
    // With 1 s left this draws half the full scale.
    if (grown && left < kEmpGrowSeconds) desc.scale = glm::vec3(left * 0.5f * kEmpFullScale);

    if (timer >= kEmpLifeSeconds) {
        Deactivate();
        BasicObject::Update();
        return;
    }
    // Advanced after the end test, so the frame that reaches the full life is still drawn and the
    // next one ends it.
    timer += dt;
    if (timer < kEmpGrowSeconds && !grown) desc.scale = glm::vec3(timer * 0.5f * kEmpFullScale);
    if (timer >= kEmpGrowSeconds) grown = 1;
    BasicObject::Update();
}

void EMP::Deactivate() {
    // The effect is ended once and forgotten, so a second call cannot end it again.
    EndEffect(effect);
    if (finished) return;
    // Parking comes before BasicObject::Update, which then rebuilds the matrix at the parking
    // spot.
    Park();
    timer = 0.0f;
    QueueForPool(ObjectCategory::Emps);
    BasicObject::Update();
    // The cast gives null for a carrier that is a player or absent. The ghost's link is cleared
    // only if it still points here, so a newer EMP keeps its own.
    if (Ghost* ghost = dynamic_cast<Ghost*>(carrier); ghost && ghost->emp == this) ghost->emp = nullptr;
    finished = 1;
}

BasicObject* CreateEMP(const void* record) {
    return CreateAndInit<EMP, EmpDesc>(record);
}
