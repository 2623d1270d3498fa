// The ghost's set-up and replay.

#include "game/objects/Ghost.h"

#include <algorithm>

#include "engine/mathphysics/FrameTime.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/level/Level.h"
#include "game/objects/Creators.h"
#include "game/objects/EMP.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/PowerUps.h"
#include "game/objects/Shield.h"
#include "game/objects/Shield360.h"

namespace {

constexpr float kTutorialRestartSeconds = 3.0f;
constexpr int32_t kPowerUpHeld = 2;

bool OnTutorial() { return g_SelectedLevel == 0; }

}  // namespace

Ghost::Ghost() = default;

Ghost::~Ghost() = default;

void Ghost::Reset(const ObjectDesc& description) {
    desc.Assign(description);
    frames.reserve(kGhostFrameReserve);
    snapshots.reserve(kGhostSnapshotReserve);
    frameCursor = 0;
    replaying = 0;
    Park();
    loopStartPosition = desc.position;
    loopStartVelocity = body.velocity;
    loopStartRotation = desc.rotation;
    laserLevel = 1;
    restartTimer = 0.0f;
    restartPending = 0;
}

// ghostOwner is read at once, so it must not be null; its weapon state, cylinder and friction are
// taken as they stand now. The previous recording is cleared, but clear() keeps the vectors'
// capacity, so a pooled ghost can record again without reallocating up to the same size.
void Ghost::Setup(PlayerCharacter* ghostOwner, int32_t loop, int32_t level, uint8_t isIdle, const glm::vec3& position) {
    owner = ghostOwner;
    primaryWeapon = ghostOwner->primaryWeapon;
    primaryAmmo = ghostOwner->primaryAmmo;
    secondaryWeapon = ghostOwner->secondaryWeapon;
    emp = nullptr;
    primaryRate = MeterRateOfRow(primaryWeapon);
    secondaryRate = MeterRateOfRow(secondaryWeapon);
    health = 0;
    meter = 100.0f;
    cylinder = ghostOwner->cylinder;
    hitBox = ghostOwner->hitBox;
    // The replay moves like its player between snapshots only with the same ground friction.
    body.friction = ghostOwner->body.friction;

    loopNumber = static_cast<uint8_t>(loop);
    // Ghost ids count from 4 per match; the byte-wide slot saturates rather than wrapping into 0-3.
    slot = static_cast<int8_t>(std::min(g_GhostIdCounter, 127));
    // The unsaturated id goes here: with the counter at 130, slot is 127 while playerIndex is 130,
    // so ghosts past 127 still differ by playerIndex.
    playerIndex = g_GhostIdCounter;
    celebrate = 0;
    ++g_GhostIdCounter;

    frames.clear();
    snapshots.clear();
    replayClock = 0.0f;
    consumedTime = 0.0f;
    frameCursor = 0;
    snapshotCursor = 0;
    replaying = 0;

    heldPowerUp = nullptr;
    state = PlayerState::Normal;
    laserTime = 0.0f;
    guideTime = 0.0f;
    stunned = 0;
    stunTime = 0.0f;

    desc.position = isIdle ? position : kParkingSpot;
    StepAndUpdate(g_DeltaTime);

    TakeShield();
    shield360 = nullptr;
    laser = nullptr;
    laserGuide = nullptr;
    input.flags = 0;
    disabled = 0;
    laserLevel = level;
    idle = isIdle;
}

void Ghost::SetReplay(bool start) {
    if (idle) return;
    if (start) {
        frameCursor = 0;
        snapshotCursor = 0;
        if (!snapshots.empty()) desc.position = snapshots.front().position;
        StepAndUpdate(g_DeltaTime);
        replayClock = 0.0f;
        consumedTime = 0.0f;
        state = PlayerState::Normal;
        stunTime = 0.0f;
        stunned = 0;
        // Back in play: a ghost that left play in its last replay must be able to leave again.
        outOfPlay = 0;
        if (shield != nullptr) {
            shield->raised = 0;
            shield->broken = 0;
        }
        shield360 = nullptr;
        laser = nullptr;
        laserGuide = nullptr;
        ResetMeter();
        laserTime = 0.0f;
        guideTime = 0.0f;
        if (heldPowerUp != nullptr && heldPowerUp->state != kPowerUpHeld) heldPowerUp = nullptr;
    } else {
        PlayerCharacter::Deactivate();
        if (emp != nullptr) {
            // The link is cleared before the pulse is ended, so code reached from its Deactivate
            // already finds this ghost without a pulse.
            EMP* pulse = emp;
            emp = nullptr;
            pulse->Deactivate();
        }
        if (shield360 != nullptr) {
            shield360->Deactivate();
            shield360 = nullptr;
        }
        if (shield != nullptr) shield->desc.position = desc.position;
        if (OnTutorial()) {
            // Arms the restart that Update counts down: about three seconds after the stop it
            // calls SetReplay(true), which rewinds the same recording. Outside the tutorial the
            // ghost does not restart itself.
            restartPending = 1;
            restartTimer = kTutorialRestartSeconds;
        }
    }
    shield360Active = 0;
    shield360Time = 0.0f;
    stunLinkActive = 0;
    stunLinkTime = 0.0f;
    emp = nullptr;
    replaying = start ? 1 : 0;
}

void Ghost::Update() {
    const float dt = g_DeltaTime;
    hitBox.SetCenter(desc.position);
    cylinder.base = desc.position;

    restartTimer -= dt;
    if (OnTutorial() && restartTimer <= 0.0f && restartPending) {
        SetReplay(true);
        replaying = 1;
        restartPending = 0;
    }

    if (idle) {
        input = GhostInputFrame{0, dt, 0, 0, 0, 0};
        UpdateActions(dt);
        UpdateMeterAndBounds(dt);
        StepAndUpdate(dt);
        return;
    }
    // The empty check guards frames[frameCursor] below. After a finished replay frameCursor equals
    // frames.size(), so replaying must stay 0 until SetReplay(true) has rewound it.
    if (!replaying || frames.empty()) {
        StepAndUpdate(dt);
        return;
    }

    // Recorded frames keep their own length, so one update may replay several or none. With 0.02 s
    // frames and 0.05 s updates, the first update plays one frame (0 <= 0, then 0.02 is not below
    // 0); the clock becomes 0.05 and the second update plays two more, up to 0.06.
    bool goOn = consumedTime <= replayClock;
    while (goOn) {
        input = frames[frameCursor];
        const float frameDt = input.dt;
        UpdateActions(frameDt);
        // Snapshots older than the clock are applied in order, so after a long update the latest
        // one wins. One taken at time 0 has to wait for the second update, but SetReplay has
        // already put the ghost at the first snapshot's position.
        while (snapshotCursor < snapshots.size() && snapshots[snapshotCursor].time < replayClock) {
            const GhostSnapshot& snapshot = snapshots[snapshotCursor];
            desc.rotation = snapshot.rotation;
            desc.position = snapshot.position;
            body.velocity = snapshot.velocity;
            ++snapshotCursor;
        }
        cylinder.base = desc.position;
        CollideWithGhosts();
        UpdateMeterAndBounds(frameDt);
        consumedTime += frameDt;
        goOn = consumedTime < replayClock;
        StepAndUpdate(frameDt);
        ++frameCursor;
        // The last frame stops the replay from inside the loop, and goOn must be cleared with it
        // or the next pass would index past the end of frames.
        if (frameCursor >= frames.size()) {
            SetReplay(false);
            goOn = false;
        }
    }
    replayClock += dt;
}

void Ghost::CollideWithGhosts() {
    if (g_Level == nullptr) return;
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::Players)) {
        PlayerCharacter* player = static_cast<PlayerCharacter*>(object);
        // At most one ghost per player is tested, the first whose loopNumber matches.
        auto found = std::find_if(player->ghosts.begin(), player->ghosts.end(),
                                  [&](Ghost* g) { return g != this && g->loopNumber == loopNumber; });
        if (found == player->ghosts.end()) continue;
        Ghost* other = *found;
        // The Dead test comes first so that ResolvePlayerCollision is not run against a ghost
        // whose current frame carries that flag. After a separation both ghosts are stepped by
        // this ghost's frame time.
        if ((other->input.flags & PlayerAction::Dead) || !ResolvePlayerCollision(*this, *other)) continue;
        other->StepAndUpdate(input.dt);
        StepAndUpdate(input.dt);
    }
}

// The record must be a non-null ObjectDesc. The ghost comes out without an owner and needs Setup
// before it can serve as a recording.
BasicObject* CreateGhost(const void* record) {
    Ghost* ghost = NewObject<Ghost>();
    ghost->Reset(*static_cast<const ObjectDesc*>(record));
    return ghost;
}
