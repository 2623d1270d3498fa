// The set-up screen's behaviour: the players' inputs, joining and leaving, and the three phases.

#include "game/screens/LevelSelectionState.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Pads.h"
#include "game/app/Application.h"
#include "game/app/ScreenWipe.h"
#include "game/app/StateRegistry.h"
#include "game/menu/MenuInput.h"
#include "host/KeyCodes.h"

namespace {

constexpr uint8_t kKeyNumpad5 = host::kKeyNumpad0 + 5;
constexpr uint8_t kKeyNumpad8 = host::kKeyNumpad0 + 8;

constexpr int32_t kPhaseJoin = 0;
constexpr int32_t kPhaseLevel = 1;
constexpr int32_t kPhaseRules = 2;

// Keyboard ids and kControllerFree lie outside the pad range, so this check is what keeps them
// from indexing the pad arrays.
bool IsPad(int32_t controller) {
    return controller >= 0 && controller < host::kPadCount;
}

// Does no range check; the caller must have established that `pad` is a valid pad index.
const host::GamepadState& Pad(int32_t pad) {
    return g_PadCurrent[pad].gamepad;
}

// `button` may combine several bits; one of them being down is enough.
bool IsPadButtonHeld(int32_t pad, uint16_t button) {
    return (Pad(pad).buttons & button) != 0;
}

// The controller's key for one of the two layouts, or the button on its pad.
bool IsHeld(int32_t controller, uint8_t keyA, uint8_t keyB, uint16_t padButton) {
    if (controller == kControllerKeyboardA) return g_Keys[keyA] != 0;
    if (controller == kControllerKeyboardB) return g_Keys[keyB] != 0;
    return IsPad(controller) && IsPadButtonHeld(controller, padButton);
}

void PlaySound(const char* name) {
    AudioPlaySound(name, g_SfxVolume);
}

}  // namespace

const char* SetupLevelName(int32_t level) {
    static const char* const kNames[kSetupLevelCount] = {"Tutorial", "Stonehenge", "Factory", "Oriental"};
    // An index outside 0 to 3 gives an empty text instead of reading past the table.
    return level >= 0 && level < kSetupLevelCount ? kNames[level] : "";
}

const char* SetupLevelPath(int32_t level) {
    // Same order as the names in SetupLevelName; the two tables have to change together.
    static const char* const kPaths[kSetupLevelCount] = {
        "data/level/Tutorial.xml",
        "data/level/PrototypeLevel.xml",
        "data/level/Level_2_new_layout.xml",
        "data/level/Chinese.xml",
    };
    return level >= 0 && level < kSetupLevelCount ? kPaths[level] : kPaths[0];
}

uint32_t StepScoreLimit(uint32_t value, bool up) {
    // At 30, up computes 31 and is held at 30.
    if (up) return value + 1 > kScoreLimitMax ? kScoreLimitMax : value + 1;
    // The lower limit is tested before subtracting, so the unsigned value cannot wrap below zero.
    return value <= kScoreLimitMin ? kScoreLimitMin : value - 1;
}

uint32_t StepRoundTime(uint32_t value, bool up) {
    // From 90, up computes 100 and is capped at 99, so the top value is not a multiple of ten.
    if (up) return value + 10 > kRoundTimeMax ? kRoundTimeMax : value + 10;
    if (value <= kRoundTimeMin) return kRoundTimeMin;
    // Subtracting 1 first makes a multiple of ten move a full step: 90 gives 89 / 10 * 10 = 80,
    // while 99 gives 98 / 10 * 10 = 90.
    const uint32_t lower = (value - 1) / 10 * 10;
    return lower < kRoundTimeMin ? kRoundTimeMin : lower;
}

void AddJoinedController(int32_t id) {
    g_JoinedControllers.push_back(id);
}

// --- inputs -----------------------------------------------------------------------------------

bool LevelSelectionState::IsRightHeld(int32_t controller) const {
    // The IsPad test has to stand before Pad(), because a keyboard id would index outside the pad
    // array. The stick must go beyond the threshold; exactly on it does not count.
    return IsHeld(controller, 'D', host::kKeyRight, host::kPadDpadRight) ||
           (IsPad(controller) && Pad(controller).thumbLeftX > kMenuStickThreshold);
}

bool LevelSelectionState::IsLeftHeld(int32_t controller) const {
    return IsHeld(controller, 'A', host::kKeyLeft, host::kPadDpadLeft) ||
           (IsPad(controller) && Pad(controller).thumbLeftX < -kMenuStickThreshold);
}

bool LevelSelectionState::IsUpHeld(int32_t controller) const {
    return IsHeld(controller, 'W', host::kKeyUp, host::kPadDpadUp) ||
           (IsPad(controller) && Pad(controller).thumbLeftY > kMenuStickThreshold);
}

bool LevelSelectionState::IsDownHeld(int32_t controller) const {
    return IsHeld(controller, 'S', host::kKeyDown, host::kPadDpadDown) ||
           (IsPad(controller) && Pad(controller).thumbLeftY < -kMenuStickThreshold);
}

// Not a plain query: reading a pad can use up a trigger pull through `confirmLatch`, so a second
// call in the same frame may answer false. One latch is enough because the phase handlers ask only
// for the lead.
bool LevelSelectionState::IsConfirmPressed(int32_t controller) {
    if (controller == kControllerKeyboardA) return IsKeyNewlyPressed('U');
    if (controller == kControllerKeyboardB) return IsKeyNewlyPressed(kKeyNumpad8);
    if (!IsPad(controller)) return false;
    if (IsPadButtonNewlyPressed(controller, host::kPadStart | host::kPadA)) return true;
    return TakeTriggerPull(Pad(controller).rightTrigger, confirmLatch);
}

// Like IsConfirmPressed, this can use up a trigger pull. The latches are per pad because
// LeavePlayers asks every pad in each frame, and one pad's pull must not hide another's.
bool LevelSelectionState::IsBackPressed(int32_t controller) {
    if (controller == kControllerKeyboardA) return IsKeyNewlyPressed('J');
    if (controller == kControllerKeyboardB) return IsKeyNewlyPressed(kKeyNumpad5);
    if (!IsPad(controller)) return false;
    if (IsPadButtonNewlyPressed(controller, host::kPadB)) return true;
    return TakeTriggerPull(Pad(controller).leftTrigger, backLatches[controller]);
}

// --- slots ------------------------------------------------------------------------------------

int32_t LevelSelectionState::FirstFreeSlot() const {
    for (int32_t s = 0; s < kSetupSlotCount; ++s) {
        if (g_SlotController[s] == kControllerFree) return s + 1;
    }
    return 0;
}

// Returns the lowest match if a controller holds several slots, which repeated debug joins of
// controller 0 can cause.
int32_t LevelSelectionState::FindControllerSlot(int32_t controller) const {
    for (int32_t s = 0; s < kSetupSlotCount; ++s) {
        if (g_SlotController[s] == controller) return s + 1;
    }
    return 0;
}

// Accepts 0, so callers can pass the result of FindControllerSlot directly. It does not choose a
// new lead; HandleJoinPhase does that after removing the old one.
void LevelSelectionState::RemovePlayer(int32_t slot) {
    if (slot < 1 || slot > kSetupSlotCount) return;
    const int32_t controller = g_SlotController[slot - 1];
    // Stops an empty slot from lowering g_NumPlayers.
    if (controller == kControllerFree) return;
    // Clearing the device's joined flag is what lets it join again later.
    if (IsPad(controller)) padJoined[controller] = 0;
    if (controller == kControllerKeyboardA) layoutAJoined = 0;
    if (controller == kControllerKeyboardB) layoutBJoined = 0;
    --g_NumPlayers;
    g_SlotController[slot - 1] = kControllerFree;
    // Clear the whole panel first; in the other order the prompt would be hidden along with the
    // rest.
    layout->HidePanelElements(slot, kAllPanelElements);
    layout->ShowPanelElements(slot, kPanelPrompt);
}

// Takes the lowest free slot and does nothing when there is none. The slot is found once at the
// top and marked as taken only in the last line, so the steps between must not search for a free
// slot again.
void LevelSelectionState::JoinPlayer(int32_t controller, bool debugJoin) {
    const int32_t slot = FirstFreeSlot();
    if (slot == 0) return;
    ++g_NumPlayers;
    // A debug join leaves pad 0 unmarked, so the real pad 0 can still join by itself.
    if (IsPad(controller) && !debugJoin) padJoined[controller] = 1;
    if (controller == kControllerKeyboardA) {
        layoutAJoined = 1;
        layoutASlot = slot;
    }
    if (controller == kControllerKeyboardB) {
        layoutBJoined = 1;
        layoutBSlot = slot;
    }
    PlaySound("newPlayerJoined");
    // The count was raised above, so 1 means this is the first player, who becomes the lead. Later
    // players get the back hint instead.
    if (g_NumPlayers == 1) {
        lead = controller;
    } else {
        layout->ShowPanelElements(slot, kPanelBackHint);
    }
    layout->ShowPanelElements(slot, kAllPanelElements);
    if (IsPad(controller)) {
        layout->ShowPanelElements(slot, kPanelRing);
        if (!debugJoin) layout->RotatePlayerRing(slot, controller);
    } else {
        layout->ShowPanelElements(slot, kPanelKeyboard);
        layout->ShowPanelElements(slot, controller == kControllerKeyboardA ? kPanelDigit1 : kPanelDigit2);
    }
    // Must follow the kAllPanelElements call above, so that the prompt ends up hidden once the
    // slot is taken.
    layout->HidePanelElements(slot, kPanelPrompt);
    g_SlotController[slot - 1] = controller;
}

// --- the frame --------------------------------------------------------------------------------

void LevelSelectionState::UpdateInput() {
    // Frozen once the cover runs: a confirmation during it appends nothing more, and nobody joins
    // or leaves a screen that is being left.
    if (wipe != nullptr && wipe->covering) return;
    // Joining runs first, then leaving, then the phase step, so the phase handlers see this
    // frame's player count and slots.
    JoinPlayers();
    const bool backInput = LeavePlayers();
    HandleConfirm(backInput);
}

void LevelSelectionState::JoinPlayers() {
    // The player count is tested again before each join, since the one before may have taken the
    // last slot. With one slot left, the order decides: Home, layout A, layout B, then the pads
    // from 0 upward.
    if (g_NumPlayers < kSetupSlotCount && IsKeyNewlyPressed(host::kKeyHome)) JoinPlayer(0, true);
    if (g_NumPlayers < kSetupSlotCount && !layoutAJoined && IsKeyNewlyPressed('U')) JoinPlayer(kControllerKeyboardA);
    if (g_NumPlayers < kSetupSlotCount && !layoutBJoined && IsKeyNewlyPressed(kKeyNumpad8)) {
        JoinPlayer(kControllerKeyboardB);
    }
    for (int32_t pad = 0; pad < host::kPadCount; ++pad) {
        if (g_NumPlayers >= kSetupSlotCount || padJoined[pad]) continue;
        // The trigger is compared directly, without `confirmLatch`, so joining does not use up the
        // pull. `padJoined` keeps a trigger that stays down from joining the pad again.
        const bool pressed = IsPadButtonNewlyPressed(pad, host::kPadStart | host::kPadA) ||
                             Pad(pad).rightTrigger > kMenuTriggerThreshold;
        if (pressed) JoinPlayer(pad);
    }
}

// Asks every controller id, joined or not, so that with nobody joined any device can still go
// back. The lead is not removed here; what its back means depends on the phase.
bool LevelSelectionState::LeavePlayers() {
    bool anyBack = false;
    for (int32_t controller = 0; controller < kControllerIdCount; ++controller) {
        if (!IsBackPressed(controller)) continue;
        anyBack = true;
        if (controller == lead) {
            // The phase step reads the lead's back again: let it see the same pull.
            if (IsPad(controller)) backLatches[controller] = 0;
        } else {
            // For a device that has not joined, the slot is 0 and RemovePlayer ignores it.
            RemovePlayer(FindControllerSlot(controller));
        }
    }
    return anyBack;
}

// The else-if chain runs one handler per call, so a phase entered here gets its own input step on
// the next frame at the earliest.
void LevelSelectionState::HandleConfirm(bool backInput) {
    if (phase == kPhaseJoin) {
        HandleJoinPhase(backInput);
    } else if (phase == kPhaseLevel) {
        HandleLevelPhase();
    } else if (phase == kPhaseRules) {
        HandleRulesPhase();
    }
}

void LevelSelectionState::EnterLevelPhase() {
    const int32_t slot = FindControllerSlot(lead);
    // Uses the old `focus`, so it has to come before `focus` is overwritten below.
    layout->HideSlotElement(focus, lead, slot);
    phase = kPhaseLevel;
    focus = kSetupRowLevel;
    layout->SetHintShown(SetupHint::LevelConfirm, true);
    layout->ShowSlotElement(kSetupRowLevel, lead, slot);
    layout->HidePanelElements(slot, kPanelLevelSelectHint);
}

void LevelSelectionState::HandleJoinPhase(bool backInput) {
    if (g_NumPlayers == 0) {
        // Any device's back; the leaving step has read every device once this frame, so a trigger
        // pull counts here through it rather than being taken (and lost) a second time.
        if (backInput && wipe != nullptr) wipe->Start(RequestState3);
        return;
    }
    // Confirm is tested before back, so it wins if both arrive in one frame.
    if (IsConfirmPressed(lead)) {
        EnterLevelPhase();
        return;
    }
    if (!IsBackPressed(lead)) return;
    RemovePlayer(FindControllerSlot(lead));
    // The last player has left: the phase stays at join and `lead` keeps its old value until
    // someone joins.
    if (g_NumPlayers == 0) return;
    // The lowest occupied slot takes over. If slots 1 to 3 hold controllers 0, 4 and 2 and the
    // lead 0 leaves, controller 4 in slot 2 leads next.
    for (int32_t s = 0; s < kSetupSlotCount; ++s) {
        if (g_SlotController[s] == kControllerFree) continue;
        lead = g_SlotController[s];
        break;
    }
    EnterLevelPhase();
    // The new lead joined as a later player and was given this hint by JoinPlayer; the lead does
    // not carry it.
    layout->HidePanelElements(FindControllerSlot(lead), kPanelBackHint);
}

int32_t LevelSelectionState::PushArrows(int32_t row) {
    if (IsRightHeld(lead)) {
        // The highlight doubles as the memory of the last frame, so it is read before it is set.
        // In the other order no push would ever count as new.
        const bool firstFrame = !layout->IsArrowHighlightShown(row, kArrowRight);
        layout->SetArrowHighlightShown(row, kArrowRight, true);
        layout->SetArrowHighlightShown(row, kArrowLeft, false);
        return firstFrame ? +1 : 0;
    }
    // Cleared as soon as right is no longer held, so that the next right push counts as new.
    layout->SetArrowHighlightShown(row, kArrowRight, false);
    if (IsLeftHeld(lead)) {
        const bool firstFrame = !layout->IsArrowHighlightShown(row, kArrowLeft);
        layout->SetArrowHighlightShown(row, kArrowLeft, true);
        return firstFrame ? -1 : 0;
    }
    layout->SetArrowHighlightShown(row, kArrowLeft, false);
    return 0;
}

void LevelSelectionState::HandleLevelPhase() {
    const int32_t slot = FindControllerSlot(lead);
    if (IsBackPressed(lead)) {
        // Here `focus` still names the row that shows the lead's indicator; changing it first
        // would leave the indicator behind.
        layout->HideSlotElement(focus, lead, slot);
        layout->SetHintShown(SetupHint::LevelConfirm, false);
        phase = kPhaseJoin;
        focus = kSetupNoRow;
        layout->ShowPanelElements(slot, kPanelLevelSelectHint);
        return;
    }
    const int32_t push = PushArrows(kSetupRowLevel);
    // No wrap at the ends: from level 3 a right push gives 4, which the range test refuses.
    const int32_t next = g_SelectedLevel + push;
    if (push != 0 && next >= 0 && next < kSetupLevelCount) {
        PlaySound("buttonSound");
        // The old picture is hidden while g_SelectedLevel still names it, and the new one shown
        // after the change.
        layout->SetLevelPictureShown(g_SelectedLevel, false);
        g_SelectedLevel = next;
        layout->SetLevelPictureShown(g_SelectedLevel, true);
    }
    // Read after the arrows, so a push and a confirmation in the same frame confirm the newly
    // chosen level.
    if (!IsConfirmPressed(lead)) return;
    PlaySound("buttonPressedSound");
    // Written only on confirmation; browsing the levels leaves the earlier path in place.
    g_LevelPath = SetupLevelPath(g_SelectedLevel);
    layout->HideSlotElement(focus, lead, slot);
    phase = kPhaseRules;
    focus = kSetupRowScoreLimit;
    layout->SetHintShown(SetupHint::LevelConfirm, false);
    layout->SetHintShown(SetupHint::RulesConfirm, true);
    layout->ShowSlotElement(kSetupRowScoreLimit, lead, slot);
}

// Handles one kind of input per frame, in the order back, up or down, confirm, arrows. The first
// that applies returns, so holding up or down blocks the rest.
void LevelSelectionState::HandleRulesPhase() {
    const int32_t slot = FindControllerSlot(lead);
    if (IsBackPressed(lead)) {
        layout->HideSlotElement(focus, lead, slot);
        phase = kPhaseLevel;
        focus = kSetupRowLevel;
        layout->SetHintShown(SetupHint::RulesConfirm, false);
        layout->SetHintShown(SetupHint::LevelConfirm, true);
        layout->ShowSlotElement(kSetupRowLevel, lead, slot);
        return;
    }
    const bool up = IsUpHeld(lead);
    if (up || IsDownHeld(lead)) {
        layout->HideSlotElement(focus, lead, slot);
        // Up and down each name a fixed row instead of toggling, so holding the direction over
        // many frames does no harm. Up wins if both are held.
        focus = up ? kSetupRowScoreLimit : kSetupRowRoundTime;
        layout->ShowSlotElement(focus, lead, slot);
        return;
    }
    // A single player may start only the tutorial; otherwise the confirmation does nothing.
    if (IsConfirmPressed(lead) && (g_NumPlayers > 1 || g_SelectedLevel == 0)) {
        PlaySound("buttonPressedSound");
        // The wipe comes from Init, not from ResetPlayers, so the behaviour can run without one;
        // the check lets the rest of the step go on.
        if (wipe != nullptr) wipe->Start(RequestState9);
        // Free slots are appended too, as kControllerFree, so a list position matches its slot.
        // With controllers 0 and 4 in slots 1 and 3, an emptied list becomes 0, 6, 4, 6.
        for (int32_t s = 0; s < kSetupSlotCount; ++s) AddJoinedController(g_SlotController[s]);
        return;
    }
    // `focus` is the score limit or the round time here, so the push lights that row's arrows and
    // changes only that rule below.
    const int32_t push = PushArrows(focus);
    if (push > 0) PlaySound("buttonSound");
    if (push == 0) return;
    if (focus == kSetupRowScoreLimit) g_ScoreLimit = StepScoreLimit(g_ScoreLimit, push > 0);
    if (focus == kSetupRowRoundTime) g_RoundTimeSetting = StepRoundTime(g_RoundTimeSetting, push > 0);
}
