#pragma once
// A player of the match (and, through Ghost, a replayed earlier loop of one): turns the controls into
// an action word and two stick vectors each frame, acts on them (move, turn, fire, block, use
// power-ups), keeps the weapon meter, collides with walls and other players, records its loop for the
// ghosts, drives its pad's vibration and moves its marker ring.
//
// The class is split by concern: PlayerCharacter.cpp (set-up, the frame order), _Controls (input),
// _Actions (weapon states, firing, movement, turning, collisions, animation), _Effects (shield,
// power-ups, stun, rumble, death, respawn) and _Ghosts (recording and the ghost list).

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/mathphysics/BoundingVolumes.h"
#include "game/objects/DynamicObject.h"
#include "game/objects/ObjectDesc.h"

class BasicObject;
class Ghost;
class Laser;
class LaserGuide;
class PowerUps;
class Shield;
class Shield360;

// Bits of the action word of a character's current input.
namespace PlayerAction {
constexpr uint32_t PrimaryFire = 0x1;
constexpr uint32_t Block = 0x2;
constexpr uint32_t Reload = 0x4;  // never set by the controls; blocks the fire requests when present
constexpr uint32_t MoveUp = 0x8;
constexpr uint32_t MoveDown = 0x10;
constexpr uint32_t MoveLeft = 0x20;
constexpr uint32_t MoveRight = 0x40;
constexpr uint32_t Dead = 0x80;
constexpr uint32_t TurnLeft = 0x100;   // heading increases
constexpr uint32_t TurnRight = 0x200;  // heading decreases
constexpr uint32_t SecondaryFire = 0x400;
constexpr uint32_t Celebrate = 0x800;
constexpr uint32_t UseEmp = 0x1000;
constexpr uint32_t UseShield360 = 0x2000;
constexpr uint32_t UseLaserUpgrade = 0x4000;
constexpr uint32_t Stunned = 0x8000;
constexpr uint32_t UseStunLink = 0x10000;
constexpr uint32_t AnyMove = MoveUp | MoveDown | MoveLeft | MoveRight;
}  // namespace PlayerAction

// The weapon state of a character.
enum class PlayerState : int32_t {
    Normal = 0,
    Aiming = 1,       // a laser guide is out; half maximum speed
    FiringLaser = 2,  // the laser is out; no movement, no turning
    Deflecting = 3,   // a laser was just turned back by the raised shield; block turn rate
    Charging = 4,     // the charged shot is out; half maximum speed
};

// One frame of input: what the controls (or a recording) asked for.
struct GhostInputFrame {
    uint32_t flags = 0;  // PlayerAction bits
    float dt = 0.0f;     // frame time to replay the frame with
    int16_t leftX = 0;
    int16_t leftY = 0;
    int16_t rightX = 0;
    int16_t rightY = 0;
};
static_assert(sizeof(GhostInputFrame) == 16, "an input frame is 16 bytes");

// The creation record of a player.
struct PlayerDesc {
    int32_t playerIndex = 0;  // colour index 0-3: model, tint, marker and colours
    ObjectDesc desc;
};

// Controllers a slot can have: 0-3 a pad, these two a keyboard layout.
constexpr int32_t kControllerKeyboardA = 4;
constexpr int32_t kControllerKeyboardB = 5;
constexpr int kPlayerSlots = 4;

// Pad stick values inside this magnitude on both axes count as centred.
constexpr int32_t kStickDeadZone = 13108;
// Trigger values above this press, below it release (the value itself does neither).
constexpr int32_t kTriggerThreshold = 30;

// The animation clips of the player models, by index into the template's animation list.
namespace PlayerClip {
constexpr int32_t Stand = 0;
constexpr int32_t Move = 2;
constexpr int32_t Aim = 3;
constexpr int32_t Shot = 4;
constexpr int32_t WindUp = 5;
constexpr int32_t ShieldUp = 6;
constexpr int32_t ShieldDown = 7;
constexpr int32_t Death = 8;
constexpr int32_t Stun = 9;
constexpr int32_t Celebrate = 10;
}  // namespace PlayerClip

class PlayerCharacter : public DynamicObject {
public:
    PlayerCharacter();
    ~PlayerCharacter() override;

    // One match frame while the character is in the Players list: input, pick-ups, stun clock,
    // actions, collisions, meter and bounds, recording, rumble, marker, debug keys, body step.
    void Update() override;
    // Parks the character out of play (no removal request: it stays listed until Respawn). A ghost
    // shows its exit effect only when it was still in play, so repeated calls change nothing.
    void Deactivate() override;
    // Set-up from a creation record; run by the creator and when a pooled player is reused.
    virtual void Init(const PlayerDesc& d);

    // --- controls (PlayerCharacter_Controls.cpp) ---
    // Turns the slot's controller into the current input.
    void ReadInput();
    // Copies the left stick into the input, or (0, 0) inside the dead zone, while blocking, firing
    // the laser or on a keyboard.
    void ReadLeftStick();
    // Copies the right stick into the input, or (0, 0) inside the dead zone or on a keyboard.
    void ReadRightStick();
    // Fire requests: set the fire flag and its latch when the meter is empty and nothing blocks.
    void TryPrimaryFire();
    void TrySecondaryFire();
    // Raises the shield unless it is broken, a laser is being aimed or fired or a 360 shield runs.
    void TryBlock();

    // --- actions, firing and movement (PlayerCharacter_Actions.cpp) ---
    // Acts on the current input for dt seconds (a ghost passes its recorded frame time).
    void UpdateActions(float dt);
    // Fires the weapon the flags ask for, when the meter is empty.
    void Fire();
    // Box, meter, walls, arena edge, shield placement and effect timers.
    void UpdateMeterAndBounds(float dt);
    void CollideWithWalls();
    void CollideWithPlayers();
    // Separates two touching characters and exchanges their velocities along the contact normal.
    // True when they touched.
    static bool ResolvePlayerCollision(PlayerCharacter& a, PlayerCharacter& b);
    // Keys turn at 0.75 of 40 / rotationValue degrees per second; the heading wraps into [0, 360].
    void TurnByKeys(float rotationValue, float dt);
    // Turns the heading toward the target heading the shorter way (no wrap).
    void TurnToward(float targetDegrees, float rotationValue, float dt);
    // The heading truncated to whole degrees in [0, 360).
    float HeadingDegrees() const;
    // Picks and advances the animation clip from the flags and the state.
    void UpdateAnimation(float dt);

    // --- shield, power-ups, stun, rumble, death and respawn (PlayerCharacter_Effects.cpp) ---
    void PlaceShield(float dt);
    // Ends a running 360 shield, else breaks the shield; shows the broken-shield effect.
    void BreakShield();
    void PickUpPowerUps();
    // Sets the use flag of the held power-up's kind.
    void ApplyPowerUpFlag();
    // The EMP comes from c's ghosts (or, for a replaying ghost c, from its owner's older ghosts).
    bool UseEMP(PlayerCharacter* c);
    // Run on an emitting ghost: spawns its pulse or re-arms the one it carries.
    void EmitEMP(PlayerCharacter* user, PlayerCharacter* ownerPlayer);
    void Use360Shield();
    void UseLaserUpgrade();
    void UseStunLink();
    // Links c to its live older ghosts (or a replaying ghost c to its owner's older ones).
    bool LinkGhosts(PlayerCharacter* c);
    void UpdateEffectTimers(float dt);
    void Stun(float seconds);
    // Ends the live laser and laser guide.
    void CancelBeams();
    void Kill();
    // For the kill indicator: writes the victim's and the attacker's colour indexes (each only when
    // it is 0-3) and clears lastAttacker; nothing without a last attacker.
    void TakeLastHit(int32_t& victimIndex, int32_t& killerIndex);
    // Sends the running vibration to the slot's pad (nothing while none runs; zero while dead).
    void UpdateRumble();
    // Starts a vibration unless one runs.
    void StartRumble(float seconds, uint16_t strength);
    // Back to the loop-start state with the fire latches cleared (score, loop number, laser level and
    // ghosts stay).
    void Respawn();
    void SetDisabled(uint8_t flag);
    // Rates from the weapon table; meter full.
    void ResetMeter();

    // --- ghosts (PlayerCharacter_Ghosts.cpp) ---
    // Appends the current input (and once a second a motion snapshot) to the newest ghost.
    void RecordGhostInput();
    // A new ghost for this loop; the oldest beyond three is pooled with its shield.
    void AddLoopGhost(int32_t loopNumber);
    // Starts or stops every ghost but the newest.
    void RestartGhosts(bool start);
    // An idle ghost at the loop-start position (debug key Z).
    void DebugSpawnGhost();

    uint8_t celebrate = 0;      // set by the victory sequence; sets Celebrate
    BoundingBox hitBox;         // tested by lasers and the aiming ray; re-centred every frame
    int32_t score = 0;          // kills scored in the match
    uint8_t firedPrimary = 0;   // per-frame marks the tutorial board reads and clears
    uint8_t blocked = 0;
    uint8_t firedSecondary = 0;
    uint8_t moved = 0;
    uint8_t turned = 0;
    PlayerCharacter* lastAttacker = nullptr;  // credited with the last damaging hit
    uint8_t primaryLatch = 0;    // keeps PrimaryFire on from the press until the shot leaves
    uint8_t secondaryLatch = 0;  // keeps SecondaryFire on likewise
    uint8_t outOfPlay = 0;       // parked until Respawn
    uint8_t rumbleOff = 0;       // set while dead: the rumble step sends zero
    int8_t slot = 0;             // creation order; indexes g_PlayerController and the spawn points; a ghost's id
    Shield* shield = nullptr;
    std::vector<Ghost*> ghosts;  // oldest first, at most three; the level's lists own them
    GhostInputFrame input;       // the current input
    uint8_t recording = 0;       // the loop is being recorded
    float snapshotTimer = 0.0f;  // seconds to the next snapshot
    uint8_t loopNumber = 1;      // the loop the character belongs to; its team for lasers and shots
    float recordClock = 0.0f;    // seconds recorded in the current loop
    int32_t health = 0;
    glm::vec3 loopStartPosition{0.0f};  // what Respawn restores
    glm::vec3 loopStartVelocity{0.0f};
    glm::vec3 loopStartRotation{0.0f};
    int8_t primaryWeapon = 0;      // weapon-table row of the primary weapon
    float primaryRate = 0.0f;      // meter points per second while the laser fires
    int32_t primaryAmmo = 0;       // magazine of the primary weapon (0 never fires)
    int8_t secondaryWeapon = 1;    // weapon-table row of the secondary weapon
    float secondaryRate = 0.0f;    // meter points per second while charging
    float meter = 0.0f;            // cool-down meter 0-100; fire requests need it empty
    Cylinder cylinder;             // base = position, radius scale.x + 5, height scale.z + 9
    uint8_t disabled = 0;          // controls ignored
    uint8_t rumbling = 0;          // a timed vibration runs
    float rumbleTime = 0.0f;       // seconds of vibration left
    uint16_t rumbleStrength = 0;   // left-motor speed of the running vibration
    float stunTime = 0.0f;         // seconds of stun left
    uint8_t stunned = 0;
    PlayerState state = PlayerState::Normal;
    BasicObject* marker = nullptr;         // the coloured ring under the character
    Laser* laser = nullptr;                // the live laser
    LaserGuide* laserGuide = nullptr;      // the live laser guide
    float laserTime = 0.0f;                // seconds the live laser has existed
    float guideTime = 0.0f;                // seconds the live guide has existed
    PowerUps* heldPowerUp = nullptr;       // picked up, not yet used
    uint8_t shield360Active = 0;
    float shield360Time = 0.0f;
    uint8_t stunLinkActive = 0;
    float stunLinkTime = 0.0f;
    int32_t laserLevel = 1;                // 1-4: wall bounces of the character's lasers
    Shield360* shield360 = nullptr;        // the attached 360 shield
    int32_t playerIndex = 0;               // colour index 0-3; ghosts have ids from 4 up

protected:
    // The body step followed by box and world matrix.
    void StepAndUpdate(float dt);
    // A shield of its own from the pool, lowered and whole, at the character's position.
    void TakeShield();

private:
    uint8_t stunLinkUsed = 0;  // the stun link was used this frame; Update clears its flag after recording

    // The slot's controller, or -1 for a slot outside g_PlayerController (a ghost's id).
    int32_t Controller() const;
    // Input flags 0, this frame's time, sticks centred.
    void ClearInput();
    // Moves the player to its slot's spawn point when the level has one.
    void PlaceAtSpawnPoint();
    // Deactivates and forgets the held power-up, when there is one.
    void ReleaseHeldPowerUp();
    // Ends the live laser: deactivated, drawn at the parking spot, link and clocks cleared.
    void EndLaser();
    // Deactivates and forgets the attached 360 shield, when there is one.
    void DropShield360();
    // Appends a set-up ghost; beyond three the oldest is queued for the pool with its shield.
    void AppendGhost(Ghost* ghost);
};

// atan2 heading of a (negated) stick in whole degrees: up 180, right 90, down 0, left 270.
float StickHeadingDegrees(float x, float y);

// Set-up values both players and ghosts use from the weapon table: 100 / FiringRate of a row.
float MeterRateOfRow(int8_t row);

// The controller of each player slot: 0-3 a pad, kControllerKeyboardA/B a keyboard layout.
extern int32_t g_PlayerController[kPlayerSlots];
// PlayerCharacter objects initialised and not yet destroyed; Init takes it as the slot.
extern int8_t g_PlayerCount;
// The id the next ghost takes (ids start at 4, past the players'); reset at each match start.
extern int32_t g_GhostIdCounter;
constexpr int32_t kFirstGhostId = 4;
