#pragma once
// The match set-up screen (state 11), between the main menu and the match. Up to four players join
// on a pad or on one of the two keyboard layouts (A: W A S D, U confirm, J back; B: the arrows,
// Numpad 8, Numpad 5); the first to join leads and alone chooses the level, sets the score limit
// and the round time, and starts the match. Its results are the match globals (Application.h).
//
// Phases: 0 join, 1 level, 2 rules. The lead's confirmation moves one phase on (in the rules
// phase it starts the match through the loading screen), the lead's back one phase back; in the
// join phase the lead's back removes the lead and the next player leads. A player who is not the
// lead leaves with back in any phase. With nobody joined, any back returns to the main menu.
// Once the wipe covers toward another screen the input is frozen.
//
// The screen shows itself through 136 element records (created in Load, in their drawing order;
// their sprites built by every Init and removed by every Free) and operates them through the
// SetupLayout interface; `layout` is the screen itself unless a test replaces it.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/menu/ScreenSprites.h"
#include "game/screens/FrontEndScreen.h"
#include "game/screens/PlayerPanel.h"
#include "game/screens/SetupLayout.h"

struct MenuElement;
struct ScreenWipe;

constexpr int32_t kSetupSlotCount = 4;
constexpr int32_t kSetupLevelCount = 4;
constexpr int32_t kControllerKeyboardA = 4;
constexpr int32_t kControllerKeyboardB = 5;
constexpr int32_t kControllerFree = 6;        // the controller id of a free slot
constexpr int32_t kControllerIdCount = 6;     // pads 0-3 and the two layouts

constexpr uint32_t kScoreLimitMin = 3;
constexpr uint32_t kScoreLimitMax = 30;
constexpr uint32_t kRoundTimeMin = 30;
constexpr uint32_t kRoundTimeMax = 99;

// The display name and the file of level 0-3.
const char* SetupLevelName(int32_t level);
const char* SetupLevelPath(int32_t level);
// One rule step: the score limit by 1 within 3-30; the round time up by 10 (capped at 99) or down
// to the next lower multiple of 10 (floored at 30).
uint32_t StepScoreLimit(uint32_t value, bool up);
uint32_t StepRoundTime(uint32_t value, bool up);
// Appends one controller id to g_JoinedControllers.
void AddJoinedController(int32_t id);

class LevelSelectionState : public FrontEndScreen, public SetupLayout {
public:
    LevelSelectionState();

    // Loads "KitchenFont" and the pictures (each file once) and creates the element records.
    void Load() override;
    // Resets the players, the phase and the level (the rules keep their values), builds the
    // sprites, turns the row rings, shows the four prompts and reveals the screen.
    void Init() override;
    // Moves the wipe, queues the texts, then (unless the wipe covers) joins, leaves and the phase
    // step, then the focus animation.
    void Update() override;
    // Removes the wipe and every element's sprite; the records stay for the next Init.
    void Free() override;
    // Unloads "KitchenFont", releases the element records and clears the overlay.
    void Unload() override;

    // --- behaviour (LevelSelectionState_Input.cpp) ---
    // The behaviour part of Init: nobody joined, join phase, no focus, the tutorial selected,
    // g_JoinedControllers emptied; the rules and g_LevelPath keep their values.
    void ResetPlayers();
    // Input of controller id 0-5 (any other id reads nothing).
    bool IsRightHeld(int32_t controller) const;
    bool IsLeftHeld(int32_t controller) const;
    bool IsUpHeld(int32_t controller) const;
    bool IsDownHeld(int32_t controller) const;
    // U, Numpad 8, or on a pad Start or A newly pressed or one right-trigger pull (the screen's
    // single confirm latch).
    bool IsConfirmPressed(int32_t controller);
    // J, Numpad 5, or on a pad B newly pressed or one left-trigger pull (the pad's back latch).
    bool IsBackPressed(int32_t controller);
    // 1-based slot of the first free slot, or 0 when all four are taken.
    int32_t FirstFreeSlot() const;
    // 1-based slot holding the controller, or 0.
    int32_t FindControllerSlot(int32_t controller) const;
    // Frees slot 1-4 and shows its prompt; a free slot or another value does nothing.
    void RemovePlayer(int32_t slot);
    // Joins controller 0-5 into the first free slot. The debug join (Home) joins controller 0
    // without marking pad 0 joined and without turning its ring, so it can repeat.
    void JoinPlayer(int32_t controller, bool debugJoin = false);
    // The frame's input: joining, leaving and the phase step. Does nothing once the wipe covers.
    void UpdateInput();
    // The phase step with the lead's inputs. `backInput`: some device gave a back input in this
    // frame's leaving step (read when nobody is joined, so one trigger pull counts once).
    void HandleConfirm(bool backInput);

    // --- layout (LevelSelectionState_Layout.cpp) ---
    void ShowPanelElements(int32_t slot, int32_t element) override;
    void HidePanelElements(int32_t slot, int32_t element) override;
    void RotatePlayerRing(int32_t slot, int32_t pad) override;
    void ShowSlotElement(int32_t row, int32_t controller, int32_t slot) override;
    void HideSlotElement(int32_t row, int32_t controller, int32_t slot) override;
    void SetLevelPictureShown(int32_t level, bool shown) override;
    void SetHintShown(SetupHint hint, bool shown) override;
    bool IsArrowHighlightShown(int32_t row, int32_t side) const override;
    void SetArrowHighlightShown(int32_t row, int32_t side, bool shown) override;
    // Opens the focused row's frame and closes the others, each in 0.125 s.
    void AnimateFocus();
    // The level name, "Level Select", the score limit and the round time in "KitchenFont".
    void QueueTexts();

    // Behaviour members.
    int32_t phase = 0;                     // 0 join, 1 level, 2 rules
    int32_t lead = kControllerKeyboardA;   // controller of the lead; kept when the last player leaves
    int32_t focus = kSetupNoRow;           // the operated row, or kSetupNoRow
    uint8_t padJoined[4] = {};
    uint8_t layoutAJoined = 0;
    uint8_t layoutBJoined = 0;
    int32_t layoutASlot = 0;               // 1-based slot of each keyboard layout; 0 until it joins
    int32_t layoutBSlot = 0;
    uint8_t backLatches[4] = {};           // per pad: a left-trigger pull was taken as back
    uint8_t confirmLatch = 0;              // a right-trigger pull was taken as the lead's confirmation
    SetupLayout* layout = this;            // what the behaviour operates

    // Layout members.
    float scale = kMenuScale;
    std::vector<MenuElement*> elements;    // every element, in creation (= drawing) order
    PlayerPanel panels[kSetupSlotCount];
    MenuElement* levelPictures[kSetupLevelCount] = {};
    MenuElement* levelArrowHighlights[2] = {};              // left, right
    MenuElement* focusFrames[kSetupRowCount] = {};
    glm::vec3 focusSizes[kSetupRowCount] = {};              // full (width, height, 0) in overlay units
    MenuElement* levelConfirmHint = nullptr;
    MenuElement* rulesConfirmHint = nullptr;
    MenuElement* ruleArrowHighlights[4] = {};               // score left, right; round time left, right
    MenuElement* rowRings[kSetupRowCount][4][4] = {};       // [row][pad orientation][slot colour]
    MenuElement* rowKeyboardIcons[kSetupRowCount] = {};
    MenuElement* rowDigitIcons[kSetupRowCount][2][4] = {};  // [row][layout A, B][slot colour]
    ScreenWipe* wipe = nullptr;
    int32_t wipeTexture = -1;  // the wipe panels' picture, loaded by the first Init

private:
    void LoadElements();
    void BuildSprites();
    // Joining and leaving steps of UpdateInput; LeavePlayers returns whether any back input came.
    void JoinPlayers();
    bool LeavePlayers();
    void HandleJoinPhase(bool backInput);
    void HandleLevelPhase();
    void HandleRulesPhase();
    // Moves to the level phase with the lead's indicator on the level row.
    void EnterLevelPhase();
    // The lead's push on a row's arrows: shows the held arrow's highlight (right tested first) and
    // returns +1 or -1 on the first frame of a push, 0 otherwise.
    int32_t PushArrows(int32_t row);
    MenuElement* PanelElement(int32_t slot, int32_t element) const;
    // The row indicators of a controller in a slot (up to two elements).
    int32_t SlotIndicators(int32_t row, int32_t controller, int32_t slot, MenuElement* out[2]) const;
};

// Creates the state through the MemoryManager.
GameState* CreateLevelSelectionState();
