#pragma once
// A beam between two characters (a player and one of its ghosts, or two ghosts) that stuns every player
// crossing it while its owner's stun-link power-up lasts. Lives in ObjectCategory::StunLinks.

#include <cstdint>

#include "engine/mathphysics/BoundingVolumes.h"
#include "game/objects/BasicObject.h"
#include "game/objects/ObjectDesc.h"

class PlayerCharacter;

constexpr float kStunLinkHeight = 10.0f;
constexpr float kStunLinkWidth = 3.0f;
constexpr float kStunLinkStunSeconds = 1.0f;

// Creation record of a link.
struct StunLinkDesc {
    ObjectDesc desc;
    PlayerCharacter* owner = nullptr;   // whose power-up keeps the link alive
    PlayerCharacter* endA = nullptr;
    PlayerCharacter* endB = nullptr;
    PlayerCharacter* spared = nullptr;  // never stunned by the link
};

class StunLink : public BasicObject {
public:
    StunLink() = default;
    ~StunLink() override = default;
    // Ends a broken link (which still draws and stuns this once), draws the beam and stuns players on it.
    void Update() override;
    // Parks and queues the link, once.
    void Deactivate() override;
    // Set-up from the creation record.
    virtual void Init(const StunLinkDesc& record);

    // True when the owner's power-up ran out, an end is dead, or a ghost end stopped replaying.
    bool IsLinkBroken() const;
    // Stuns every player other than `spared` whose cylinder base lies within its radius of the segment.
    void StunTouchedPlayers();

    uint8_t destroyed = 0;              // set by Deactivate
    PlayerCharacter* owner = nullptr;
    PlayerCharacter* endA = nullptr;
    PlayerCharacter* endB = nullptr;
    PlayerCharacter* spared = nullptr;
    Segment segment;                    // endA to endB at height 10
};

