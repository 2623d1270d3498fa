// Skeleton: declarations linkable while the behaviour is filled in.

#include "game/objects/PlayerCharacter.h"

#include "engine/memory/MemoryManager.h"
#include "game/level/Creators.h"
#include "game/objects/Ghost.h"

int32_t g_PlayerController[kPlayerSlots] = {kControllerKeyboardA, kControllerKeyboardB, 0, 1};
int8_t g_PlayerCount = 0;
int32_t g_GhostIdCounter = kFirstGhostId;

PlayerCharacter::PlayerCharacter() { ghosts.reserve(4); }

PlayerCharacter::~PlayerCharacter() {
    if (g_PlayerCount > 0) --g_PlayerCount;
}

void PlayerCharacter::Init(const PlayerDesc& d) {
    playerIndex = d.playerIndex;
    desc.Assign(d.desc);
    slot = g_PlayerCount;
    ++g_PlayerCount;
}

void PlayerCharacter::Update() {}
void PlayerCharacter::Deactivate() { outOfPlay = 1; }
void PlayerCharacter::StepAndUpdate(float dt) {
    body.Step(dt);
    BasicObject::Update();
}
int32_t PlayerCharacter::Controller() const { return -1; }
bool PlayerCharacter::IsKeyboard() const { return false; }
void PlayerCharacter::ClearInput() {}
void PlayerCharacter::PlaceAtSpawnPoint() {}
void PlayerCharacter::ReleaseHeldPowerUp() {}
void PlayerCharacter::EndLaser() {}
void PlayerCharacter::DropShield360() {}

void PlayerCharacter::ReadInput() {}
void PlayerCharacter::ReadLeftStick() {}
void PlayerCharacter::ReadRightStick() {}
void PlayerCharacter::TryPrimaryFire() {}
void PlayerCharacter::TrySecondaryFire() {}
void PlayerCharacter::TryBlock() {}

void PlayerCharacter::UpdateActions(float) {}
void PlayerCharacter::Fire() {}
void PlayerCharacter::UpdateMeterAndBounds(float) {}
void PlayerCharacter::CollideWithWalls() {}
void PlayerCharacter::CollideWithPlayers() {}
bool PlayerCharacter::ResolvePlayerCollision(PlayerCharacter&, PlayerCharacter&) { return false; }
void PlayerCharacter::TurnByKeys(float, float) {}
void PlayerCharacter::TurnToward(float, float, float) {}
float PlayerCharacter::HeadingDegrees() const { return 0.0f; }
void PlayerCharacter::UpdateAnimation(float) {}
float StickHeadingDegrees(float, float) { return 0.0f; }
float MeterRateOfRow(int8_t) { return 0.0f; }

void PlayerCharacter::PlaceShield(float) {}
void PlayerCharacter::BreakShield() {}
void PlayerCharacter::PickUpPowerUps() {}
void PlayerCharacter::ApplyPowerUpFlag() {}
bool PlayerCharacter::UseEMP(PlayerCharacter*) { return false; }
void PlayerCharacter::EmitEMP(PlayerCharacter*, PlayerCharacter*) {}
void PlayerCharacter::Use360Shield() {}
void PlayerCharacter::UseLaserUpgrade() {}
void PlayerCharacter::UseStunLink() {}
bool PlayerCharacter::LinkGhosts(PlayerCharacter*) { return false; }
void PlayerCharacter::UpdateEffectTimers(float) {}
void PlayerCharacter::Stun(float seconds) {
    stunTime = seconds;
    stunned = 1;
}
void PlayerCharacter::CancelBeams() {}
void PlayerCharacter::Kill() { input.flags |= PlayerAction::Dead; }
void PlayerCharacter::TakeLastHit(int32_t&, int32_t&) {}
void PlayerCharacter::UpdateRumble() {}
void PlayerCharacter::StartRumble(float, uint16_t) {}
void PlayerCharacter::Respawn() {}
void PlayerCharacter::SetDisabled(uint8_t flag) { disabled = flag; }
void PlayerCharacter::ResetMeter() {}

void PlayerCharacter::RecordGhostInput() {}
void PlayerCharacter::AddLoopGhost(int32_t) {}
void PlayerCharacter::RestartGhosts(bool) {}
void PlayerCharacter::DebugSpawnGhost() {}

BasicObject* CreatePlayerCharacter(const void* record) {
    PlayerCharacter* player = NewObject<PlayerCharacter>();
    player->Init(*static_cast<const PlayerDesc*>(record));
    return player;
}
