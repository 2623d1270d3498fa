#pragma once
// Helpers for whole matches driven through the scripted-match harness: the controllers of a match
// of n players, everyone's movement and fire by their own controls, and checks over the object lists.

#include <cstdint>
#include <map>
#include <set>

#include "game/level/ObjectCategory.h"
#include "game/match/LevelGameState.h"
#include "game/objects/PlayerCharacter.h"
#include "host/KeyCodes.h"
#include "tests/support/ScriptedMatch.h"

// Keyboard A, keyboard B, then pads 0 and 1.
inline MatchSetup WholeMatchSetup(int32_t level, int players) {
    MatchSetup setup;
    const int32_t controllers[4] = {kControllerKeyboardA, kControllerKeyboardB, 0, 1};
    for (int slot = 0; slot < 4; ++slot) setup.slotControllers[slot] = slot < players ? controllers[slot] : kFreeSlot;
    setup.level = level;
    return setup;
}

// Moves every player by its own controls: keyboard A by W and D, keyboard B by the arrows, the pads
// by their left sticks; `fire` also holds each one's fire control (U, Num 8, right trigger).
inline void MoveEveryone(ScriptedMatch& match, int players, bool forward, bool fire) {
    const auto hold = [&](uint8_t key, bool on) { on ? match.Hold(key) : match.Release(key); };
    hold(forward ? 'W' : 'S', true);
    hold(forward ? 'S' : 'W', false);
    hold('D', forward);
    hold(forward ? host::kKeyUp : host::kKeyDown, true);
    hold(forward ? host::kKeyDown : host::kKeyUp, false);
    hold(host::kKeyLeft, forward);
    hold('U', fire);
    hold(host::kKeyNumpad0 + 8, fire);
    for (int pad = 0; pad + 2 < players; ++pad) {
        host::PadState& state = match.Pad(pad);
        state.gamepad.thumbLeftX = static_cast<int16_t>(forward ? 30000 : -30000);
        state.gamepad.thumbLeftY = static_cast<int16_t>(pad == 0 ? 30000 : -30000);
        state.gamepad.rightTrigger = fire ? 255 : 0;
    }
}

inline void StopEveryone(ScriptedMatch& match, int players) {
    for (uint8_t key : {uint8_t('W'), uint8_t('S'), uint8_t('D'), uint8_t('U'), host::kKeyUp, host::kKeyDown,
                        host::kKeyLeft, uint8_t(host::kKeyNumpad0 + 8)}) {
        match.Release(key);
    }
    for (int pad = 0; pad + 2 < players; ++pad) match.Pad(pad) = host::PadState{};
}

// Objects held by more than one active list or pool, or twice by one.
inline size_t ObjectsListedTwice(const LevelGameState& state) {
    std::set<const BasicObject*> seen;
    size_t twice = 0;
    const ObjectLists& lists = state.level.objectLists;
    for (const std::vector<ObjectList>* group : {&lists.active, &lists.pools}) {
        for (const ObjectList& list : *group) {
            for (const BasicObject* object : list) twice += seen.insert(object).second ? 0 : 1;
        }
    }
    return twice;
}

// Active and pooled counts per category.
inline std::map<int, std::pair<size_t, size_t>> ObjectCounts(const LevelGameState& state) {
    std::map<int, std::pair<size_t, size_t>> counts;
    const ObjectLists& lists = state.level.objectLists;
    for (int category = 0; category < kObjectCategoryCount; ++category) {
        counts[category] = {lists.active[category].size(), lists.pools[category].size()};
    }
    return counts;
}
