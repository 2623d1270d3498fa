// The input step: the slot's keyboard layout or pad turned into the current input's action word
// and stick values, with the fire latches and the press and release thresholds.

#include "game/objects/PlayerCharacter.h"

#include <cfloat>
#include <cstdlib>

#include "engine/mathphysics/FrameTime.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/objects/Shield.h"
#include "host/KeyCodes.h"

namespace {

// The keys of one keyboard layout.
struct KeyLayout {
    // The layouts below are filled by position, so this order matters: right comes before left in
    // the first group, but turnLeft before turnRight in the second.
    uint8_t up, down, right, left;
    uint8_t turnLeft, turnRight;
    uint8_t primary, secondary, block, powerUp;
};

constexpr KeyLayout kLayoutA{'W', 'S', 'D', 'A', 'H', 'K', 'U', host::kKeySpace, 'J', 'I'};
constexpr KeyLayout kLayoutB{host::kKeyUp, host::kKeyDown, host::kKeyRight, host::kKeyLeft,
                             host::kKeyNumpad0 + 4, host::kKeyNumpad0 + 6, host::kKeyNumpad0 + 8,
                             host::kKeyNumpad0, host::kKeyNumpad0 + 5, host::kKeyNumpad0 + 9};

bool KeyDown(uint8_t key) { return g_Keys[key] != 0; }

// What one controller holds this frame: keyboard layouts and pads answer the same questions.
struct Controls {
    const KeyLayout* keys = nullptr;  // none for a pad
    const PadState* pad = nullptr;     // none for a keyboard or a controller that is neither
    const PadState* previousPad = nullptr;

    bool IsKeyboard() const { return keys != nullptr; }
    int32_t RightTrigger() const { return pad != nullptr ? pad->gamepad.rightTrigger : 0; }
    int32_t LeftTrigger() const { return pad != nullptr ? pad->gamepad.leftTrigger : 0; }
    bool PadButton(uint16_t bit) const { return pad != nullptr && (pad->gamepad.buttons & bit) != 0; }

    bool PrimaryHeld() const { return keys ? KeyDown(keys->primary) : RightTrigger() > kTriggerThreshold; }
    // Held and released are both strict comparisons for the triggers. A trigger exactly at the
    // threshold is neither, so an action neither starts nor ends there.
    bool PrimaryReleased() const { return keys ? !KeyDown(keys->primary) : RightTrigger() < kTriggerThreshold; }
    bool SecondaryHeld() const { return keys ? KeyDown(keys->secondary) : PadButton(host::kPadRightShoulder); }
    bool SecondaryReleased() const { return !SecondaryHeld(); }
    bool BlockHeld() const { return keys ? KeyDown(keys->block) : LeftTrigger() > kTriggerThreshold; }
    bool BlockReleased() const { return keys ? !KeyDown(keys->block) : LeftTrigger() < kTriggerThreshold; }
    // Keyboards: the key held; pads: the left shoulder newly pressed.
    bool PowerUpActive() const {
        if (keys) return KeyDown(keys->powerUp);
        // Comparing with the previous pad state makes a held shoulder count for just one frame.
        const bool wasDown = previousPad != nullptr && (previousPad->gamepad.buttons & host::kPadLeftShoulder) != 0;
        return PadButton(host::kPadLeftShoulder) && !wasDown;
    }
};

// An unknown number, including the -1 from Controller(), gives an empty Controls.
Controls ControlsOf(int32_t controller) {
    Controls c;
    if (controller == kControllerKeyboardA) {
        c.keys = &kLayoutA;
    } else if (controller == kControllerKeyboardB) {
        c.keys = &kLayoutB;
    } else if (controller >= 0 && controller < host::kPadCount) {
        c.pad = &g_PadCurrent[controller];
        c.previousPad = &g_PadPrevious[controller];
    }
    return c;
}

void SetFlag(uint32_t& flags, uint32_t bit, bool on) {
    if (on) {
        flags |= bit;
    } else {
        flags &= ~bit;
    }
}

// Both axes inside the dead zone give (0, 0); otherwise both are copied unchanged.
void CopyStick(int16_t x, int16_t y, int16_t& outX, int16_t& outY) {
    // The whole pair is kept if either axis is outside, so a strong push up keeps its small
    // sideways part and its exact direction.
    if (std::abs(static_cast<int32_t>(x)) < kStickDeadZone && std::abs(static_cast<int32_t>(y)) < kStickDeadZone) {
        outX = 0;
        outY = 0;
        return;
    }
    outX = x;
    outY = y;
}

// The meter is empty enough to fire: (100 - meter) / 100 within a float epsilon of 1.
bool MeterAllowsFire(float meter) { return (100.0f - meter) / 100.0f >= 1.0f - FLT_EPSILON; }

}  // namespace

// A slot outside the table gives -1, which ControlsOf turns into a controller with no input.
int32_t PlayerCharacter::Controller() const {
    if (slot < 0 || slot >= kPlayerSlots) return -1;
    return g_PlayerController[slot];
}

// Wipes the whole action word, including Dead, Stunned and Celebrate; a caller that needs those
// must save them first, as ReadInput does.
void PlayerCharacter::ClearInput() {
    input.flags = 0;
    input.dt = g_DeltaTime;
    input.leftX = input.leftY = input.rightX = input.rightY = 0;
}

// Updates the action word in place, so bits carry over between frames unless a step here clears
// them. Fire is tried before block, and block before movement, because each later step depends on
// the flags set earlier.
void PlayerCharacter::ReadInput() {
    using namespace PlayerAction;
    if (celebrate) input.flags |= Celebrate;
    // Stunned mirrors its field in both directions, while Celebrate is only ever switched on here.
    SetFlag(input.flags, Stunned, stunned != 0);

    if (disabled || (input.flags & (Dead | Stunned))) {
        body.velocity.x = 0.0f;
        body.velocity.z = 0.0f;
        // A disabled, dead or stunned character loses its motion and its input, but the bits that
        // drive its animation have to outlive ClearInput.
        const uint32_t kept = input.flags & (Dead | Stunned);
        ClearInput();
        input.flags = kept;
        if (celebrate) input.flags |= Celebrate;
        return;
    }

    const Controls controls = ControlsOf(Controller());
    const bool shieldRaised = shield != nullptr && shield->raised;
    uint32_t& flags = input.flags;

    if (state == PlayerState::Normal && controls.PrimaryHeld() && !shieldRaised) TryPrimaryFire();
    // The latch keeps the flag set after a quick tap, so the wind-up can finish; UpdateActions
    // clears it when the shot is made.
    if (primaryLatch) flags |= PrimaryFire;
    if (state == PlayerState::Normal && controls.SecondaryHeld() && !shieldRaised) TrySecondaryFire();
    if (secondaryLatch) flags |= SecondaryFire;
    // Follows the primary attempt so that pressing both on the same frame fires, since TryBlock
    // refuses while PrimaryFire is set.
    if (controls.BlockHeld()) TryBlock();

    const KeyLayout* keys = controls.keys;
    // Evaluated after TryBlock, so a block that begins this frame already stops movement. The
    // SetFlag calls then clear the move bits as well as set them.
    const bool canMove = !(flags & Block) && state != PlayerState::FiringLaser;
    SetFlag(flags, MoveUp, keys && KeyDown(keys->up) && canMove);
    SetFlag(flags, MoveDown, keys && KeyDown(keys->down) && canMove);
    SetFlag(flags, MoveRight, keys && KeyDown(keys->right) && canMove);
    SetFlag(flags, MoveLeft, keys && KeyDown(keys->left) && canMove);
    SetFlag(flags, TurnLeft, keys && KeyDown(keys->turnLeft));
    SetFlag(flags, TurnRight, keys && KeyDown(keys->turnRight));

    // A pad has no key layout, so its move and turn bits were cleared above and its motion comes
    // from the sticks instead.
    if (!controls.IsKeyboard()) {
        ReadLeftStick();
        ReadRightStick();
    }

    // A fire flag is dropped only when the weapon is idle, its latch is clear and the button is
    // up. Dropping it earlier would cut the shot's animation short.
    const bool releasable = state == PlayerState::Normal || state == PlayerState::Deflecting;
    if ((flags & PrimaryFire) && releasable && !primaryLatch && controls.PrimaryReleased()) flags &= ~PrimaryFire;
    if ((flags & SecondaryFire) && releasable && !secondaryLatch && controls.SecondaryReleased()) {
        flags &= ~SecondaryFire;
    }

    // For a pad this condition holds on every frame but the one of the press, so these requests
    // don't repeat while the shoulder is held.
    if (!controls.PowerUpActive()) flags &= ~(PlayerAction::UseEmp | PlayerAction::UseShield360 | PlayerAction::UseLaserUpgrade);

    // While a weapon state is running, its flag is forced back on whatever the button does, which
    // keeps UpdateAnimation in its firing branch.
    if (state == PlayerState::Aiming || state == PlayerState::FiringLaser) flags |= PrimaryFire;
    if (state == PlayerState::Charging) flags |= SecondaryFire;

    if ((flags & Block) && controls.BlockReleased()) flags &= ~Block;
}

// Writes zeros while blocking or firing a laser, giving pads the same movement ban that canMove
// gives the keys.
void PlayerCharacter::ReadLeftStick() {
    const Controls controls = ControlsOf(Controller());
    if ((input.flags & PlayerAction::Block) || state == PlayerState::FiringLaser || controls.pad == nullptr) {
        input.leftX = input.leftY = 0;
        return;
    }
    CopyStick(controls.pad->gamepad.thumbLeftX, controls.pad->gamepad.thumbLeftY, input.leftX, input.leftY);
}

// Unlike the left stick, this one stays live during a block, so the character can still turn;
// TurnToward itself refuses while a laser fires.
void PlayerCharacter::ReadRightStick() {
    const Controls controls = ControlsOf(Controller());
    if (controls.pad == nullptr) {
        input.rightX = input.rightY = 0;
        return;
    }
    CopyStick(controls.pad->gamepad.thumbRightX, controls.pad->gamepad.thumbRightY, input.rightX, input.rightY);
}

// Sets the flag and the latch together, once per shot: either being set already, a block, a reload
// or a meter that isn't empty refuses the attempt.
void PlayerCharacter::TryPrimaryFire() {
    using namespace PlayerAction;
    if ((input.flags & (PrimaryFire | Block | Reload)) || primaryLatch || !MeterAllowsFire(meter)) return;
    input.flags |= PrimaryFire;
    primaryLatch = 1;
}

// Has the same conditions for its own flag and latch; a pending primary shot doesn't prevent it.
void PlayerCharacter::TrySecondaryFire() {
    using namespace PlayerAction;
    if ((input.flags & (SecondaryFire | Block | Reload)) || secondaryLatch || !MeterAllowsFire(meter)) return;
    input.flags |= SecondaryFire;
    secondaryLatch = 1;
}

// Refused during a primary shot, with a broken shield, while aiming or firing a laser, and while
// the 360 shield is active. UpdateActions later turns the flag into the raised shield.
void PlayerCharacter::TryBlock() {
    using namespace PlayerAction;
    if (input.flags & (Block | PrimaryFire)) return;
    if (shield != nullptr && shield->broken) return;
    if (state == PlayerState::FiringLaser || state == PlayerState::Aiming || shield360Active) return;
    input.flags |= Block;
}
