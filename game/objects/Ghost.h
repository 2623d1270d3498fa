#pragma once
// A replayed earlier loop of a player: a PlayerCharacter that takes its input from the recording its
// owner made during that loop, through the same action code, while the owner plays on. Motion
// snapshots taken once a second put it back on the recorded path.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "game/objects/PlayerCharacter.h"

class EMP;

// The motion state of a recording player, taken once a second.
struct GhostSnapshot {
    float time = 0.0f;           // the player's recordClock when taken
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};    // the body's velocity
    glm::vec3 rotation{0.0f};    // degrees
};
static_assert(sizeof(GhostSnapshot) == 40, "a snapshot is 40 bytes");

// Capacity reserved when a ghost is made: a loop of this many frames and seconds records without
// reallocating.
constexpr size_t kGhostFrameReserve = 1000;
constexpr size_t kGhostSnapshotReserve = 200;

class Ghost : public PlayerCharacter {
public:
    Ghost();
    ~Ghost() override;

    // The replay: consumes recorded frames until their summed time passes the replay clock.
    void Update() override;
    // Creator set-up: description, reserved recordings, parked.
    void Reset(const ObjectDesc& description);
    // Makes a fresh or pooled ghost the recording target of `ghostOwner` for loop `loop`. The weapon
    // state, cylinder and hit box are copied from the owner.
    void Setup(PlayerCharacter* ghostOwner, int32_t loop, int32_t level, uint8_t isIdle, const glm::vec3& position);
    // Rewinds and starts the replay, or stops it and parks the ghost.
    void SetReplay(bool start);
    // Separates this ghost from the touching ghosts of other players recorded in the same loop.
    void CollideWithGhosts();

    EMP* emp = nullptr;                   // the pulse this ghost carries
    std::vector<GhostInputFrame> frames;  // the recording
    std::vector<GhostSnapshot> snapshots;
    size_t frameCursor = 0;               // next frame to replay
    size_t snapshotCursor = 0;            // next snapshot to apply
    uint8_t replaying = 0;
    float replayClock = 0.0f;             // seconds since the replay started
    float consumedTime = 0.0f;            // summed dt of the frames replayed so far
    uint8_t idle = 0;                     // a debug ghost that stands still and never replays
    float restartTimer = 0.0f;            // countdown to the tutorial's automatic restart
    uint8_t restartPending = 0;
    PlayerCharacter* owner = nullptr;     // the player whose loop it replays
};

// True for a character that is a ghost (ids from 4 up).
inline bool IsGhostCharacter(const PlayerCharacter& character) {
    return static_cast<uint32_t>(character.playerIndex) > 3;
}
