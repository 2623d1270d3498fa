// The set-up screen's layout: the 136 element records in their drawing order, the panels, the
// row indicators, the focus animation and the texts.

#include "game/screens/LevelSelectionState.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/overlay/UIManager.h"
#include "engine/graphics/overlay/UISprite.h"
#include "engine/mathphysics/FrameTime.h"
#include "game/app/Application.h"
#include "game/menu/MenuElement.h"
#include "game/menu/MenuInput.h"

namespace {

// Both names below are matched by text: the font name picks the face in QueueTexts, and the folder
// is handed to the builder that turns the bare picture names into elements.
constexpr const char* kFontName = "KitchenFont";
constexpr const char* kSetupFolder = "data/texture/Setup/";
constexpr const char* kSlotColours[kSetupSlotCount] = {"Blue", "Red", "Green", "Yellow"};
// Shared by all sprites and texts of this layout, so the order of elements, not depth, settles
// which picture covers which.
constexpr float kElementDepth = -0.25f;
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Slot columns: base + 0.16 per slot, in single precision.
float SlotX(float base, int32_t k) {
    // k counts from 0: a base of 0.28 gives the columns 0.28, 0.44, 0.60 and 0.76.
    return base + 0.16f * static_cast<float>(k);
}

// Counter-clockwise turn of a ring showing pad 0-3.
float RingAngleRadians(int32_t pad) {
    // The angles do not rise with the pad number: pad 1 turns by 270 degrees and pad 2 by 90. The
    // index is not checked here; BuildSprites loops over 0-3 and RotatePlayerRing tests the pad
    // first.
    static const float kDegrees[4] = {0.0f, 270.0f, 90.0f, 180.0f};
    return glm::radians(kDegrees[pad]);
}

// The element's placement turned about its own centre.
glm::mat4 TurnedTransform(const MenuElement& element, float scale, int32_t pad) {
    // glm::rotate multiplies the turn on the right, so it acts before the placement scales and
    // moves the quad, and the centre stays put. An oblong element would keep its unturned outline
    // with a stretched picture; the rings are 80 by 80.
    return glm::rotate(MenuElementTransform(element, scale), RingAngleRadians(pad), glm::vec3(0.0f, 0.0f, 1.0f));
}

// Slots count from 1 while the arrays count from 0, so code that passes this test indexes with
// slot - 1. Slot 0 is rejected.
bool IsSlot(int32_t slot) {
    return slot >= 1 && slot <= kSetupSlotCount;
}

}  // namespace

// Adds the records back to front and keeps pointers to those that change later. Moving an Add call
// changes what covers what. Positions are fractions of the screen's width and height. BuildSprites
// needs both the list and the pointer arrays filled here, so this has to run first.
void LevelSelectionState::LoadElements() {
    MenuElementBuilder add(ScreenOverlay(application), elements, kSetupFolder);
    // Seven records open the list, 36 belong to the slot panels and 75 to the rows; the rest are
    // frames, arrows and level pictures. The list holds pointers, so outgrowing the reserve would
    // move the list but not the records.
    elements.reserve(136);
    add.Add("guiMatchSetupBG.png", 0.5f, 0.5f, 1280, 720, true);
    focusFrames[kSetupRowLevel] = add.Add("LevelSelectFocus.tga", 0.35f, 0.25f, 675, 283, true);
    // The heights 0.29 and 0.187 of the two rule rows return in rowCentres and in the small
    // arrows. Moving a rule row means changing all of them, and its number in QueueTexts.
    focusFrames[kSetupRowScoreLimit] = add.Add("RuleSettingFocus.tga", 0.816f, 0.29f, 360, 75, true);
    focusFrames[kSetupRowRoundTime] = add.Add("RuleSettingFocus.tga", 0.816f, 0.187f, 360, 75, true);
    add.Add("RuleSettingsArea.png", 0.789f, 0.28f, 280, 250, true);
    levelConfirmHint = add.Add("LevelConfirm.png", 0.507f, 0.0875f, 256, 64, false);
    rulesConfirmHint = add.Add("RuleConfirm.png", 0.81f, 0.0875f, 256, 64, false);

    // One pass over the slots per kind of picture, so a kind is complete for all panels before the
    // next kind is laid over it.
    for (int32_t k = 0; k < kSetupSlotCount; ++k) add.Add("guiPlayerSelectFrame.png", SlotX(0.28f, k), 0.65f, 180, 256, true);
    for (int32_t k = 0; k < kSetupSlotCount; ++k) {
        panels[k].elements[kPanelPrompt] = add.Add("guiPressStartToJoin.tga", SlotX(0.28f, k), 0.65f, 180, 100, true);
    }
    for (int32_t k = 0; k < kSetupSlotCount; ++k) {
        const std::string picture = "guiP" + std::to_string(k + 1) + "Select.tga";
        panels[k].elements[kPanelPlayer] = add.Add(picture, SlotX(0.28f, k), 0.65f, 180, 256, true);
    }
    for (int32_t k = 0; k < kSetupSlotCount; ++k) {
        panels[k].elements[kPanelBackHint] = add.Add("btnPlayerCancel.tga", SlotX(0.25f, k), 0.52f, 128, 64, false);
    }
    for (int32_t k = 0; k < kSetupSlotCount; ++k) {
        panels[k].elements[kPanelLevelSelectHint] = add.Add("LevelSelect.png", SlotX(0.265f, k), 0.52f, 145, 64, false);
    }
    for (int32_t k = 0; k < kSetupSlotCount; ++k) {
        const std::string picture = std::string("guiRing") + kSlotColours[k] + ".tga";
        // Ring, keyboard icon and digits share one centre per panel, and only the ring starts out
        // shown.
        panels[k].elements[kPanelRing] = add.Add(picture, SlotX(0.225f, k), 0.8f, 80, 80, true);
    }
    for (int32_t k = 0; k < kSetupSlotCount; ++k) {
        panels[k].elements[kPanelKeyboard] = add.Add("guiKeyboardIcon.tga", SlotX(0.225f, k), 0.8f, 80, 80, false);
    }
    for (int32_t k = 0; k < kSetupSlotCount; ++k) {
        const std::string picture = std::string("gui1") + kSlotColours[k] + ".png";
        panels[k].elements[kPanelDigit1] = add.Add(picture, SlotX(0.225f, k), 0.8f, 80, 80, false);
    }
    for (int32_t k = 0; k < kSetupSlotCount; ++k) {
        const std::string picture = std::string("gui2") + kSlotColours[k] + ".png";
        panels[k].elements[kPanelDigit2] = add.Add(picture, SlotX(0.225f, k), 0.8f, 80, 80, false);
    }

    // Each row: 16 rings (by pad orientation, then slot colour), the keyboard icon, the digit-1
    // and the digit-2 icons in the four colours.
    const glm::vec2 rowCentres[kSetupRowCount] = {{0.118f, 0.38f}, {0.683f, 0.29f}, {0.683f, 0.187f}};
    // Every indicator a row could need is made in advance on the same spot and starts hidden: 16
    // rings, 1 keyboard icon and 8 digits, 25 per row. Changing an indicator is then only a matter
    // of showing and hiding.
    for (int32_t row = 0; row < kSetupRowCount; ++row) {
        const glm::vec2 c = rowCentres[row];
        for (int32_t pad = 0; pad < 4; ++pad) {
            for (int32_t k = 0; k < kSetupSlotCount; ++k) {
                const std::string picture = std::string("guiRing") + kSlotColours[k] + ".tga";
                // Pad 2 in slot 3 uses [row][2][2], the green ring that BuildSprites turns by 90
                // degrees.
                rowRings[row][pad][k] = add.Add(picture, c.x, c.y, 80, 80, false);
            }
        }
        rowKeyboardIcons[row] = add.Add("guiKeyboardIcon.tga", c.x, c.y, 80, 80, false);
        for (int32_t digit = 0; digit < 2; ++digit) {
            for (int32_t k = 0; k < kSetupSlotCount; ++k) {
                const std::string picture = "gui" + std::to_string(digit + 1) + kSlotColours[k] + ".png";
                rowDigitIcons[row][digit][k] = add.Add(picture, c.x, c.y, 80, 80, false);
            }
        }
    }

    add.Add("guiLevelSelectFrame.png", 0.35f, 0.25f, 512, 193, true);
    add.Add("guiArrowL.tga", 0.13f, 0.25f, 64, 64, true);
    levelArrowHighlights[kArrowLeft] = add.Add("guiArrowL2.tga", 0.13f, 0.25f, 64, 64, false);
    add.Add("guiArrowR.tga", 0.57f, 0.25f, 64, 64, true);
    levelArrowHighlights[kArrowRight] = add.Add("guiArrowR2.tga", 0.57f, 0.25f, 64, 64, false);
    add.Add("guiArrowL_s.tga", 0.84f, 0.29f, 45, 45, true);
    add.Add("guiArrowL_s.tga", 0.84f, 0.187f, 45, 45, true);
    add.Add("guiArrowR_s.tga", 0.915f, 0.29f, 45, 45, true);
    add.Add("guiArrowR_s.tga", 0.915f, 0.187f, 45, 45, true);
    // ArrowHighlight computes its index from this order: score limit left and right, then round
    // time left and right.
    ruleArrowHighlights[0] = add.Add("guiArrowL2_s.tga", 0.84f, 0.29f, 45, 45, false);
    ruleArrowHighlights[1] = add.Add("guiArrowR2_s.tga", 0.915f, 0.29f, 45, 45, false);
    ruleArrowHighlights[2] = add.Add("guiArrowL2_s.tga", 0.84f, 0.187f, 45, 45, false);
    ruleArrowHighlights[3] = add.Add("guiArrowR2_s.tga", 0.915f, 0.187f, 45, 45, false);
    for (int32_t level = 0; level < kSetupLevelCount; ++level) {
        const std::string picture = "frameLevel" + std::to_string(level) + ".png";
        // The pictures lie on top of each other, so just the one for level 0 starts out shown.
        levelPictures[level] = add.Add(picture, 0.35f, 0.25f, 510, 179, level == 0);
    }
    add.Add("guiLevelNameFrame.png", 0.447f, 0.14f, 264, 36, true);

    for (int32_t row = 0; row < kSetupRowCount; ++row) {
        // The full sizes are kept apart because AnimateFocus overwrites the height in the sprite's
        // transform and needs the original as its target.
        focusSizes[row] = glm::vec3(MenuElementSize(*focusFrames[row], scale), 0.0f);
    }
}

// Creates the sprites in list order, then turns the row rings. The second step writes through
// ring->sprite and so depends on the first. The panel rings stay upright until RotatePlayerRing is
// called.
void LevelSelectionState::BuildSprites() {
    UIManager& overlay = ScreenOverlay(application);
    for (MenuElement* element : elements) BuildMenuElementSprite(overlay, *element, scale, kElementDepth);
    for (int32_t row = 0; row < kSetupRowCount; ++row) {
        for (int32_t pad = 0; pad < 4; ++pad) {
            for (MenuElement* ring : rowRings[row][pad]) ring->sprite->transform = TurnedTransform(*ring, scale, pad);
        }
    }
}

// Takes a slot from 1 and an element index from 0; anything out of range gives nullptr instead of
// reading past the arrays.
MenuElement* LevelSelectionState::PanelElement(int32_t slot, int32_t element) const {
    if (!IsSlot(slot) || element < 0 || element >= kPanelElementCount) return nullptr;
    return panels[slot - 1].elements[element];
}

void LevelSelectionState::ShowPanelElements(int32_t slot, int32_t element) {
    // "All" is narrower here than in HidePanelElements: it brings back the prompt and the player
    // picture. Hints, ring, keyboard icon and digits have to be shown one by one.
    if (element == kAllPanelElements) {
        SetMenuElementShown(PanelElement(slot, kPanelPrompt), true);
        SetMenuElementShown(PanelElement(slot, kPanelPlayer), true);
        return;
    }
    SetMenuElementShown(PanelElement(slot, element), true);
}

void LevelSelectionState::HidePanelElements(int32_t slot, int32_t element) {
    // Clears the whole panel, including parts that a later show with kAllPanelElements does not
    // restore.
    if (element == kAllPanelElements) {
        for (int32_t e = 0; e < kPanelElementCount; ++e) SetMenuElementShown(PanelElement(slot, e), false);
        return;
    }
    SetMenuElementShown(PanelElement(slot, element), false);
}

void LevelSelectionState::RotatePlayerRing(int32_t slot, int32_t pad) {
    MenuElement* ring = PanelElement(slot, kPanelRing);
    // The sprite is missing until BuildSprites has run, and the pad must be 0-3 because it indexes
    // the angle table.
    if (ring == nullptr || ring->sprite == nullptr || pad < 0 || pad > 3) return;
    // Computed afresh from the element's record, so turns do not add up: pad 1 followed by pad 2
    // ends at 90 degrees, not at 360.
    ring->sprite->transform = TurnedTransform(*ring, scale, pad);
}

// Picks the pictures that mark a controller on a row and returns how many entries of out it
// filled: one for a pad, two for a keyboard layout, none for invalid input. Entries beyond the
// count are left untouched.
int32_t LevelSelectionState::SlotIndicators(int32_t row, int32_t controller, int32_t slot,
                                            MenuElement* out[2]) const {
    if (row < 0 || row >= kSetupRowCount) return 0;
    if (controller >= 0 && controller < 4) {
        if (!IsSlot(slot)) return 0;
        out[0] = rowRings[row][controller][slot - 1];
        return 1;
    }
    // A keyboard layout shows the keyboard icon and its digit in the colour of its own slot.
    const int32_t layoutSlot = controller == kControllerKeyboardA ? layoutASlot : layoutBSlot;
    if ((controller != kControllerKeyboardA && controller != kControllerKeyboardB) || !IsSlot(layoutSlot)) return 0;
    out[0] = rowKeyboardIcons[row];
    // Layout B in slot 3 gives [row][1][2], the picture gui2Green.png. The subtraction needs the
    // two keyboard codes to be consecutive, A first.
    out[1] = rowDigitIcons[row][controller - kControllerKeyboardA][layoutSlot - 1];
    return 2;
}

void LevelSelectionState::ShowSlotElement(int32_t row, int32_t controller, int32_t slot) {
    MenuElement* indicators[2] = {};
    const int32_t count = SlotIndicators(row, controller, slot, indicators);
    for (int32_t i = 0; i < count; ++i) SetMenuElementShown(indicators[i], true);
}

// Looks the pictures up again from the current state. Hide a keyboard layout before its
// layoutASlot or layoutBSlot changes, or the digit in the old colour stays on screen.
void LevelSelectionState::HideSlotElement(int32_t row, int32_t controller, int32_t slot) {
    MenuElement* indicators[2] = {};
    const int32_t count = SlotIndicators(row, controller, slot, indicators);
    for (int32_t i = 0; i < count; ++i) SetMenuElementShown(indicators[i], false);
}

// Touches a single picture; the caller hides the previous level's picture itself. Levels out of
// range are ignored.
void LevelSelectionState::SetLevelPictureShown(int32_t level, bool shown) {
    if (level >= 0 && level < kSetupLevelCount) SetMenuElementShown(levelPictures[level], shown);
}

void LevelSelectionState::SetHintShown(SetupHint hint, bool shown) {
    // Any hint other than LevelConfirm selects the rules hint.
    SetMenuElementShown(hint == SetupHint::LevelConfirm ? levelConfirmHint : rulesConfirmHint, shown);
}

namespace {

// Row 0 has the level arrows; rows 1 and 2 the rule arrows, left then right.
MenuElement* ArrowHighlight(MenuElement* const level[2], MenuElement* const rules[4], int32_t row, int32_t side) {
    if (side != kArrowLeft && side != kArrowRight) return nullptr;
    if (row == kSetupRowLevel) return level[side];
    // Round time (row 2), right side (1): (2 - 1) * 2 + 1 = 3, the last entry of
    // ruleArrowHighlights.
    if (row == kSetupRowScoreLimit || row == kSetupRowRoundTime) return rules[(row - 1) * 2 + side];
    return nullptr;
}

}  // namespace

bool LevelSelectionState::IsArrowHighlightShown(int32_t row, int32_t side) const {
    return IsMenuElementShown(ArrowHighlight(levelArrowHighlights, ruleArrowHighlights, row, side));
}

void LevelSelectionState::SetArrowHighlightShown(int32_t row, int32_t side, bool shown) {
    SetMenuElementShown(ArrowHighlight(levelArrowHighlights, ruleArrowHighlights, row, side), shown);
}

// Opens the focused row's frame and closes the others by changing only the height in the
// transform. A closed frame has height 0 and is not switched off, so its shown flag plays no part.
void LevelSelectionState::AnimateFocus() {
    for (int32_t row = 0; row < kSetupRowCount; ++row) {
        MenuElement* frame = focusFrames[row];
        if (frame == nullptr || frame->sprite == nullptr) continue;
        const float target = focusSizes[row].y;
        // Proportional to the full height, so the tall level frame and the low rule frames open in
        // the same time.
        const float step = target * kMenuHighlightSpeed * g_DeltaTime;
        float& height = frame->sprite->transform[1][1];
        // Each may pass its end in one frame and is put on it in the next.
        if (row == focus) {
            // With a target of 2.0 and a step of 0.8 the height runs 0.8, 1.6, 2.4 and then 2.0,
            // where it stays.
            height = height < target ? height + step : target;
        } else {
            height = height > 0.0f ? height - step : 0.0f;
        }
    }
}

void LevelSelectionState::QueueTexts() {
    UIManager& overlay = ScreenOverlay(application);
    // Text positions are in overlay units, where the screen is 0.5625 high, unlike the height
    // fractions in LoadElements: 0.073125 is 0.13 of the height, close to the name frame's centre
    // at 0.14.
    overlay.QueueText(kFontName, SetupLevelName(g_SelectedLevel), glm::vec2(0.45f, 0.073125f), kElementDepth, kWhite,
                      1.0f, kAlignLeft);
    overlay.QueueText(kFontName, "Level Select", glm::vec2(0.3f, 0.225f), kElementDepth, kWhite, 1.5f, kAlignLeft);
    char text[32];
    // At least two digits: 5 becomes "05", while 120 keeps all three.
    FormatText32(text, "%02u", g_ScoreLimit);
    overlay.QueueText(kFontName, text, glm::vec2(0.86f, 0.15075f), kElementDepth, kWhite, 2.0f, kAlignLeft);
    FormatText32(text, "%02u", g_RoundTimeSetting);
    overlay.QueueText(kFontName, text, glm::vec2(0.86f, 0.0928125f), kElementDepth, kWhite, 2.0f, kAlignLeft);
}
