// Player construction, set-up and the order of the per-frame update.

#include "game/objects/PlayerCharacter.h"

#include "engine/graphics/assets/RenderInstance.h"
#include "engine/mathphysics/FrameTime.h"
#include "engine/memory/MemoryManager.h"
#include "game/app/Application.h"
#include "game/app/Settings.h"
#include "game/level/Level.h"
#include "game/objects/Ghost.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/Shield.h"
#include "game/objects/Spawner.h"

// Slots 0 and 1 start on the two keyboard layouts, slots 2 and 3 on pads 0 and 1.
int32_t g_PlayerController[kPlayerSlots] = {kControllerKeyboardA, kControllerKeyboardB, 0, 1};
int8_t g_PlayerCount = 0;
int32_t g_GhostIdCounter = kFirstGhostId;

namespace {

constexpr uint8_t kDebugGhostKey = 'Z';
constexpr uint8_t kDebugShieldKey = 'X';

// True only in the frame a key goes down, so holding a debug key acts once.
bool NewlyPressed(uint8_t key) { return g_Keys[key] != 0 && g_PrevKeys[key] == 0; }

}  // namespace

float MeterRateOfRow(int8_t row) {
    // The rate empties or fills the 0 to 100 meter in FiringRate seconds: a value of 2 gives 50
    // points per second. The row must be a valid table index with a FiringRate other than zero.
    return 100.0f / g_WeaponTable[row].FiringRate;
}

PlayerCharacter::PlayerCharacter() {
    // Room for the three ghosts and the one being added before the oldest is dropped.
    ghosts.reserve(4);
}

PlayerCharacter::~PlayerCharacter() {
    // The guard stops the count going negative, since Init hands the count out as the next slot.
    if (g_PlayerCount > 0) --g_PlayerCount;
}

void PlayerCharacter::Init(const PlayerDesc& d) {
    playerIndex = d.playerIndex;
    disabled = 1;
    celebrate = 0;
    outOfPlay = 0;
    rumbleOff = 0;
    desc.Assign(d.desc);
    // The slot is the count before this player is added, so the first player gets 0. It has to be
    // set before PlaceAtSpawnPoint, which picks the spawn point by it.
    slot = g_PlayerCount;
    ++g_PlayerCount;

    const glm::vec3& scale = desc.scale;
    cylinder.base = desc.position;
    cylinder.axis = glm::vec3(0.0f, 1.0f, 0.0f);
    cylinder.radius = scale.x + 5.0f;
    cylinder.height = scale.z + 9.0f;
    hitBox = BoundingBox::FromCenterSize(desc.position, glm::vec3(scale.x + 20.0f, scale.y + 8.0f, scale.z + 20.0f));

    health = g_PlayerProperties->DefaultLife;
    primaryWeapon = 0;
    primaryAmmo = static_cast<int32_t>(g_WeaponTable[0].MagazineSize);
    secondaryWeapon = 1;
    ResetMeter();
    body.friction = g_PlayerProperties->Mass;

    TakeShield();

    shield360 = nullptr;
    recording = 0;
    ClearInput();
    snapshotTimer = 0.0f;
    recordClock = 0.0f;
    loopNumber = 1;
    state = PlayerState::Normal;
    stunTime = 0.0f;
    stunned = 0;
    heldPowerUp = nullptr;

    PlaceAtSpawnPoint();
    // Taken after the placement, so that Respawn returns the player to the spawn point and not to
    // the position in the record.
    loopStartPosition = desc.position;
    loopStartVelocity = body.velocity;
    loopStartRotation = desc.rotation;
    rumbling = 0;
    marker = SpawnMarker(desc.position, desc.rotation, playerIndex);

    laser = nullptr;
    laserGuide = nullptr;
    lastAttacker = nullptr;
    primaryLatch = secondaryLatch = 0;
    score = 0;
    firedPrimary = blocked = firedSecondary = moved = turned = 0;
    laserLevel = 1;
}

void PlayerCharacter::PlaceAtSpawnPoint() {
    // With fewer spawn points than players the later slots keep the position they were made at.
    if (g_Level == nullptr || slot < 0 || static_cast<size_t>(slot) >= g_Level->spawnPoints.size()) return;
    for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::Spawners)) {
        if (object == this) continue;
        Spawner* spawner = static_cast<Spawner*>(object);
        // The spawner is matched by colour index but the spawn point by creation order, and the
        // two can differ. The player moves only when a spawner with its index exists, and that
        // spawner moves along with it.
        if (spawner->index != playerIndex) continue;
        spawner->desc.position = g_Level->spawnPoints[static_cast<size_t>(slot)];
        desc.position = spawner->desc.position;
    }
}

void PlayerCharacter::TakeShield() {
    // The shield may come from the pool with its last user's state, so raised and broken are
    // cleared here.
    shield = static_cast<Shield*>(SpawnShield());
    if (shield == nullptr) return;
    shield->desc.position = desc.position;
    shield->raised = 0;
    shield->broken = 0;
}

void PlayerCharacter::StepAndUpdate(float dt) {
    body.Step(dt);
    BasicObject::Update();
}

void PlayerCharacter::Update() {
    const float dt = g_DeltaTime;
    if (RenderInstance* instance = desc.renderInstance) {
        // Sets only the colour and keeps the instance's alpha.
        instance->specularColour = glm::vec4(0.4f, 0.4f, 1.0f, instance->specularColour.a);
        instance->specularIntensity = 27.3f;
        instance->specularPower = 0.2f;
    }

    ReadInput();
    PickUpPowerUps();
    if (stunned) {
        stunTime -= dt;
        // Stun ends once the clock drops below zero: 0.01 s left and a 0.016 s frame give -0.006,
        // which is reset to 0 and frees the character before this frame's actions.
        if (stunTime < 0.0f) {
            stunTime = 0.0f;
            stunned = 0;
        }
    }
    UpdateActions(dt);
    // The actions may have moved the character, so the cylinder is brought to the new position
    // before it is tested against other players.
    cylinder.base = desc.position;
    CollideWithPlayers();
    UpdateMeterAndBounds(dt);
    // Recording follows the actions and collisions, so the ghost receives the input this frame was
    // played with, one-frame flags included.
    RecordGhostInput();
    // A used stun link's flag goes once the frame holds it: a live flag would link again every frame.
    if (stunLinkUsed) {
        input.flags &= ~PlayerAction::UseStunLink;
        stunLinkUsed = 0;
    }
    UpdateRumble();

    if (marker != nullptr) {
        // The ring is tilted 90 degrees about x and takes the character's heading as its z angle;
        // the 0.5 offset holds it just above the character's base position.
        marker->desc.rotation = glm::vec3(-90.0f, 0.0f, desc.rotation.y);
        marker->desc.position = desc.position + glm::vec3(0.0f, 0.5f, 0.0f);
    }

    if (NewlyPressed(kDebugGhostKey)) DebugSpawnGhost();
    if (NewlyPressed(kDebugShieldKey) && shield != nullptr) {
        shield->raised = 0;
        shield->broken = 0;
    }

    // The body step comes last, so box and world matrix are rebuilt from the position this frame
    // ends with.
    StepAndUpdate(dt);
}

BasicObject* CreatePlayerCharacter(const void* record) {
    PlayerCharacter* player = NewObject<PlayerCharacter>();
    player->Init(*static_cast<const PlayerDesc*>(record));
    return player;
}
