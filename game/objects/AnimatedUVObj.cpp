#include "game/objects/AnimatedUVObj.h"

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/graphics/assets/UvMatrix.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/level/Level.h"
#include "game/objects/Creators.h"
#include "game/objects/Ghost.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/PlayerCharacter.h"
#include "game/objects/Shield.h"

namespace {

// Seconds each step waits once its condition holds (step 8 waits for nothing).
constexpr float kStepSeconds[kBoardLastStep] = {15.0f, 1.5f, 3.0f, 1.5f, 3.0f, 4.0f, 4.0f, 5.0f};
// The pickup kind each of steps 5, 6 and 7 hands out: laser upgrade, 360-degree shield, EMP.
constexpr int32_t kFirstPickupStep = 5;
constexpr int32_t kPickupKinds[3] = {2, 0, 1};
constexpr int32_t kEmpStep = 7;
// Where a pickup appears relative to the player's loop start position.
constexpr glm::vec3 kPickupOffset{0.0f, 15.0f, 15.0f};

const ObjectList* Players() {
    return g_Level != nullptr ? &g_Level->objectLists.Active(ObjectCategory::Players) : nullptr;
}

// Whether every player has the mark (true with no players).
template <typename Mark>
bool EveryPlayer(Mark mark) {
    const ObjectList* players = Players();
    if (players == nullptr) return true;
    for (BasicObject* object : *players) {
        if (!mark(*static_cast<PlayerCharacter*>(object))) return false;
    }
    return true;
}

}  // namespace

void AnimatedUVObj::InitFromDesc(const ObjectDesc& description) {
    BasicObject::InitFromDesc(description);
    spawnPending = 1;
}

void AnimatedUVObj::ClearPlayerActionBytes() {
    const ObjectList* players = Players();
    if (players == nullptr) return;
    for (BasicObject* object : *players) {
        PlayerCharacter& player = *static_cast<PlayerCharacter*>(object);
        player.firedPrimary = 0;
        player.blocked = 0;
        player.firedSecondary = 0;
        player.moved = 0;
        player.turned = 0;
    }
}

bool AnimatedUVObj::StepConditionHolds() {
    switch (step) {
        case 1: return EveryPlayer([](const PlayerCharacter& p) { return p.moved != 0 && p.turned != 0; });
        case 2: return EveryPlayer([](const PlayerCharacter& p) { return p.firedPrimary != 0; });
        case 3:
            // The block step keeps every shield down and whole; the mark still counts.
            EveryPlayer([](PlayerCharacter& p) {
                if (p.shield != nullptr) {
                    p.shield->raised = 0;
                    p.shield->broken = 0;
                }
                return true;
            });
            return EveryPlayer([](const PlayerCharacter& p) { return p.blocked != 0; });
        case 4: return EveryPlayer([](const PlayerCharacter& p) { return p.firedSecondary != 0; });
        case 5:
        case 6:
        case 7:
            // Held pickups stay listed, so the wait begins once every pickup has been used.
            return g_Level == nullptr || g_Level->objectLists.Active(ObjectCategory::PowerUps).empty();
        default: return true;
    }
}

void AnimatedUVObj::HandOutPickups() {
    spawnPending = 0;
    const ObjectList* players = Players();
    if (players == nullptr) return;
    const int32_t kind = kPickupKinds[step - kFirstPickupStep];
    // By index: a spawn appends to other lists only, but keep to the lists' rule.
    for (size_t i = 0; i < players->size(); ++i) {
        PlayerCharacter& player = *static_cast<PlayerCharacter*>((*players)[i]);
        SpawnPowerUp(player.loopStartPosition + kPickupOffset, kind);
        if (step != kEmpStep) continue;
        // The EMP is emitted by a ghost: start the oldest one's replay.
        player.recording = 0;
        if (!player.ghosts.empty() && player.ghosts.front() != nullptr) player.ghosts.front()->SetReplay(true);
    }
}

void AnimatedUVObj::Update() {
    if (desc.renderInstance != nullptr) SpriteSheetCellUv(step, desc.renderInstance->uvMatrix);
    while (step < kBoardLastStep) {
        if (spawnPending != 0 && step >= kFirstPickupStep) HandOutPickups();
        if (!StepConditionHolds()) return;
        timer += g_DeltaTime;
        if (timer <= kStepSeconds[step]) break;
        if (step >= kFirstPickupStep) spawnPending = 1;
        ClearPlayerActionBytes();
        ++step;
        timer = 0.0f;
    }
    BasicObject::Update();
}

// A new board starts at step 0 with its timer at 0 (the members' initial values).
BasicObject* CreateAnimatedUVObj(const void* record) { return CreateFromDesc<AnimatedUVObj>(record); }
