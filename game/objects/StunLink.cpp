/*
 * Keeps a stunning beam between two characters. Each Update first asks IsLinkBroken whether the
 * link must end, then refreshes the segment from the ends' current positions, draws it and stuns
 * the players on it. Deactivate sets `destroyed`, which turns later updates and repeated calls
 * into no-ops.
 */
#include "game/objects/StunLink.h"

#include <cstdio>

#include "engine/graphics/Renderer.h"
#include "engine/mathphysics/Collision.h"
#include "game/level/Level.h"
#include "game/objects/Creators.h"
#include "game/objects/Ghost.h"
#include "game/objects/PlayerCharacter.h"

namespace {

constexpr glm::vec4 kStunLinkColour{0.45f, 0.99f, 0.99f, 1.0f};

bool IsPlayerSlot(const PlayerCharacter& c) {
    return c.slot >= 0 && c.slot <= 3;
}

}  // namespace

void StunLink::Init(const StunLinkDesc& record) {
    InitFromDesc(record.desc);
    owner = record.owner;
    endA = record.endA;
    endB = record.endB;
    spared = record.spared;
    destroyed = 0;
    // A zero-length segment at endB until the first Update sets the real ends.
    if (endB) segment.Set(endB->desc.position, endB->desc.position);
}

void StunLink::Update() {
    if (destroyed) return;
    // A link that breaks now still draws and stuns this once.
    if (IsLinkBroken()) Deactivate();
    if (!endA || !endB) return;

    const glm::vec3& a = endA->desc.position;
    const glm::vec3& b = endB->desc.position;
    segment.Set(glm::vec3(a.x, kStunLinkHeight, a.z), glm::vec3(b.x, kStunLinkHeight, b.z));
    // Ends at the same x and z give no beam to draw, but the stun test still runs.
    if (segment.start != segment.end) {
        g_Level->renderer->laserBeams.AddBeam(segment.start, segment.end, kStunLinkColour, kStunLinkWidth);
    }
    StunTouchedPlayers();
    BasicObject::Update();
}

void StunLink::StunTouchedPlayers() {
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::Players)) {
        PlayerCharacter* player = static_cast<PlayerCharacter*>(object);
        if (player == spared) continue;
        BoundingSphere circle;
        // The test is flat, in x and z, so the beam's height of 10 does not matter to who is
        // stunned.
        circle.centre = player->cylinder.base;
        circle.radius = player->cylinder.radius;
        if (CircleVsSegmentXZ(circle, segment)) player->Stun(kStunLinkStunSeconds);
    }
}

bool StunLink::IsLinkBroken() const {
    // The null tests must stay first: the checks after them dereference the owner and both ends.
    if (!owner || !endA || !endB || !owner->stunLinkActive) return true;
    if ((endA->input.flags | endB->input.flags) & PlayerAction::Dead) return true;
    if (IsPlayerSlot(*endA) && IsPlayerSlot(*endB)) return false;
    // The first end outside the player slots must be a replaying ghost.
    const PlayerCharacter* other = IsPlayerSlot(*endA) ? endB : endA;
    const Ghost* ghost = dynamic_cast<const Ghost*>(other);
    // With endA in slot 1 and endB in slot 5, endB is checked; an end that is no Ghost at all also
    // breaks the link.
    return !(ghost && ghost->replaying);
}

void StunLink::Deactivate() {
    if (destroyed) return;
    Park();
    QueueForPool(ObjectCategory::StunLinks);
    BasicObject::Update();
    destroyed = 1;
    std::printf(" Stun link destroyed\n");
}

BasicObject* CreateStunLink(const void* record) {
    return CreateAndInit<StunLink, StunLinkDesc>(record);
}
