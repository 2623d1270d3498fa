// A player's side of the ghosts: recording its loop into the newest ghost, adding a ghost at each
// loop start (three at most) and starting or stopping the older ones.

#include "game/objects/PlayerCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/level/MatchSettings.h"
#include "game/objects/Ghost.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/Shield.h"

namespace {

constexpr size_t kMaxGhosts = 3;
constexpr float kSnapshotInterval = 1.0f;
// A loop records its round time and the 5 s that end it; room for a second more and a faster frame.
constexpr float kLoopEndSeconds = 6.0f;
constexpr float kFrameRateMargin = 1.25f;
constexpr float kLowestFrameRate = 60.0f;
constexpr float kLongestLoopFrames = 1.0e6f;

// Grows the recording target once, at the loop's start, to hold the whole loop, so recording never
// reallocates during play. Loops up to the creation reserve need nothing.
void ReserveLoop(Ghost& ghost) {
    const float seconds = std::max(g_RoundTime, 0.0f) + kLoopEndSeconds;
    const float frames = seconds * std::max(g_FramesPerSecond, kLowestFrameRate) * kFrameRateMargin;
    if (!(frames < kLongestLoopFrames)) return;
    ghost.frames.reserve(std::max(kGhostFrameReserve, static_cast<size_t>(std::ceil(frames))));
    ghost.snapshots.reserve(std::max(kGhostSnapshotReserve, static_cast<size_t>(std::ceil(seconds)) + 1));
}

}  // namespace

void PlayerCharacter::RecordGhostInput() {
    if (!recording || ghosts.empty()) return;
    Ghost* target = ghosts.back();
    if (snapshotTimer <= 0.0f) {
        snapshotTimer = kSnapshotInterval;
        target->snapshots.push_back({recordClock, desc.position, body.velocity, desc.rotation});
    }
    recordClock += g_DeltaTime;
    snapshotTimer -= g_DeltaTime;
    target->frames.push_back(input);
    if (!(input.flags & PlayerAction::Dead)) ClearInput();
}

void PlayerCharacter::AddLoopGhost(int32_t loop) {
    Ghost* ghost = static_cast<Ghost*>(SpawnGhost(desc.position, desc.scale, desc.rotation, playerIndex));
    if (ghost == nullptr) return;
    ghost->Setup(this, loop, laserLevel, 0, kParkingSpot);
    ReserveLoop(*ghost);
    AppendGhost(ghost);
}

void PlayerCharacter::DebugSpawnGhost() {
    Ghost* ghost = static_cast<Ghost*>(SpawnGhost(loopStartPosition, desc.scale, desc.rotation, playerIndex));
    if (ghost == nullptr) return;
    ghost->Setup(this, 0, laserLevel, 1, loopStartPosition);
    AppendGhost(ghost);
}

void PlayerCharacter::AppendGhost(Ghost* ghost) {
    ghosts.push_back(ghost);
    if (RenderInstance* instance = ghost->desc.renderInstance) instance->silhouetteColour = glm::vec4(1.0f);
    if (ghosts.size() <= kMaxGhosts) return;

    // The oldest goes back to the pool, with its shield.
    Ghost* oldest = ghosts.front();
    oldest->QueueForPool(ObjectCategory::Ghosts);
    if (oldest->shield != nullptr) oldest->shield->Deactivate();
    oldest->Deactivate();
    ghosts.erase(ghosts.begin());
}

void PlayerCharacter::RestartGhosts(bool start) {
    // The newest ghost is the one being recorded this loop.
    for (size_t i = 0; i + 1 < ghosts.size(); ++i) ghosts[i]->SetReplay(start);
}
