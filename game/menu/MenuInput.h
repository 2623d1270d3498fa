#pragma once
// The input rules shared by every menu of the game: how a stick push, a d-pad press, a trigger
// pull or a key press becomes one step up or down a vertical menu, one confirmation, or a held
// left or right; and the highlight animation behind a menu's selected item.
//
// Devices: pads 0-3; controller indexes 4 (keyboard layout A, the W A S D side), 5 (layout B,
// the arrow keys) and 6 (any device); -1 is none. A pad index outside 0-3 never reads a pad.

#include <cstdint>

struct UISprite;

constexpr int32_t kMenuAnyDevice = 6;
constexpr int32_t kMenuKeyboardA = 4;
constexpr int32_t kMenuKeyboardB = 5;
constexpr int32_t kMenuNoPad = -1;

// A stick axis counts as pushed beyond +-13107 (13107 itself does not count).
constexpr int32_t kMenuStickThreshold = 13107;
// A trigger counts as pulled above 30.
constexpr int32_t kMenuTriggerThreshold = 30;
// A highlight's full height is scale x 0.625 unless the caller gives its own heights.
constexpr float kMenuHighlightHeightFactor = 0.625f;
// A highlight grows or shrinks by 8 target heights per second (0.125 s to open or close).
constexpr float kMenuHighlightSpeed = 8.0f;

// Armed (1) while no up or down input is present; a step needs it armed and disarms it, so a
// held stick steps once.
extern uint8_t g_MenuStepLatch;
// Per pad: set once a right-trigger pull has confirmed; cleared when the trigger falls to 30 or below.
extern uint8_t g_TriggerLatch[4];

// Steps `selection` of a vertical list of `count` items at most once (up tested before down, no
// wrap-around) and animates each item's highlight height (the y scale of its transform) toward
// its target: targetHeights[i] when given, else scale x 0.625. Pad -1 reads the keyboard alone
// (when allowed); a null highlight is skipped.
void UpdateMenuSelection(int32_t pad, UISprite* const* highlights, int32_t& selection, uint32_t count, float scale,
                         bool keyboardAllowed, const float* targetHeights = nullptr);
// A confirmation: Enter, U or Numpad 8 newly pressed (when the keyboard is allowed); Start, A or X
// newly pressed on `pad`; or one right-trigger pull of `pad`. Pad -1: the keyboard only.
bool IsMenuConfirmPressed(int32_t pad, bool keyboardAllowed);
// A trigger pull taken once: true when above kMenuTriggerThreshold with the latch clear (which
// sets it); a trigger at the threshold or below clears the latch.
bool TakeTriggerPull(uint8_t trigger, uint8_t& latch);
// Whether the device with controller index `index` holds right (D, Right arrow, d-pad right, or a
// left stick beyond 13107) or left. Holding, not pressing: callers latch what must act once.
bool IsMenuRightHeld(int32_t index, bool keyboardAllowed, bool padsAllowed);
bool IsMenuLeftHeld(int32_t index, bool keyboardAllowed, bool padsAllowed);

// Any of `buttons` set on pad `pad` this frame and clear the frame before; false outside 0-3.
bool IsPadButtonNewlyPressed(int32_t pad, uint16_t buttons);

// Whether a menu's confirmation plays "buttonPressedSound" (None: the caller plays it where its
// items want it).
enum class MenuPressSound { Play, None };

// The input step of the front-end menus, driven by pad 0 and the keyboard: steps the selection
// ("buttonSound" when it changed), then on a confirmation plays "buttonPressedSound" and returns
// true; the caller runs the selected item's action.
bool UpdateFrontEndMenu(UISprite* const* highlights, int32_t& selection, uint32_t count, float scale);
// The same for one device: pad 0-3, or -1 for the keyboard alone; keyboardAllowed as in
// UpdateMenuSelection; targetHeights as there.
bool UpdateDeviceMenu(int32_t pad, bool keyboardAllowed, UISprite* const* highlights, int32_t& selection,
                      uint32_t count, float scale, const float* targetHeights = nullptr,
                      MenuPressSound pressSound = MenuPressSound::Play);
