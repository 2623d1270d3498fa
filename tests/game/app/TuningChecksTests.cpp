// The tuning check: values the game divides by, or that would stop a weapon or a match, fall back
// to the shipped ones; sound values stay.

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "game/app/Settings.h"
#include "game/app/TuningChecks.h"

namespace {

// Sets just the fields the check is tested on, all to values it must accept. It writes rows 0 and
// 1, so `w` must point to at least two entries.
void Shipped(PlayerProperties& p, WeaponEntry* w) {
    p.Mass = 40.0f;
    p.NormalRot = 0.2f;
    p.BlockRot = 0.4f;
    p.ShieldOffsetR = 16.0f;
    p.DefaultLife = 100;
    w[0].FiringRate = 1.5f;
    w[0].MagazineSize = 1;
    w[1].FiringRate = 1.2f;
    w[1].MagazineSize = 1;
}

TEST(TuningChecksTest, BadValuesAreReplacedByTheShippedOnes) {
    struct Case {
        const char* what;
        std::function<void(PlayerProperties&, WeaponEntry*)> spoil;
        std::function<bool(const PlayerProperties&, const WeaponEntry*)> repaired;
    };
    // Each case spoils one field only. Life 0 and 101 lie just outside the accepted range. The
    // weapon cases use different rows: a bad rate in row 1 must come back as 1.2, that row's own
    // value, not the 1.5 of row 0.
    const Case cases[] = {
        {"mass 0", [](auto& p, auto*) { p.Mass = 0.0f; }, [](auto& p, auto*) { return p.Mass == 40.0f; }},
        {"negative rotation", [](auto& p, auto*) { p.NormalRot = -1.0f; },
         [](auto& p, auto*) { return p.NormalRot == 0.2f; }},
        {"NaN block rotation", [](auto& p, auto*) { p.BlockRot = std::nanf(""); },
         [](auto& p, auto*) { return p.BlockRot == 0.4f; }},
        {"shield radius 0", [](auto& p, auto*) { p.ShieldOffsetR = 0.0f; },
         [](auto& p, auto*) { return p.ShieldOffsetR == 16.0f; }},
        {"life 0", [](auto& p, auto*) { p.DefaultLife = 0; }, [](auto& p, auto*) { return p.DefaultLife == 100; }},
        {"life 101", [](auto& p, auto*) { p.DefaultLife = 101; },
         [](auto& p, auto*) { return p.DefaultLife == 100; }},
        {"firing rate 0", [](auto&, auto* w) { w[1].FiringRate = 0.0f; },
         [](auto&, auto* w) { return w[1].FiringRate == 1.2f; }},
        {"magazine 0", [](auto&, auto* w) { w[0].MagazineSize = 0; },
         [](auto&, auto* w) { return w[0].MagazineSize == 1u; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh records for each case, so that damage done by an earlier one cannot be counted
        // again.
        PlayerProperties tuning;
        WeaponEntry weapons[kWeaponTableRows];
        Shipped(tuning, weapons);
        c.spoil(tuning, weapons);
        // The result is the number of values replaced. Exactly 1 also shows that the fields left
        // at their shipped values passed.
        EXPECT_EQ(ValidateTuning(&tuning, weapons), 1);
        EXPECT_TRUE(c.repaired(tuning, weapons));
    }
}

TEST(TuningChecksTest, SoundValuesStayAndMissingRecordsAreLeftAlone) {
    PlayerProperties tuning;
    WeaponEntry weapons[kWeaponTableRows];
    Shipped(tuning, weapons);
    // 12.5 is sound but not the shipped 40, so a check that simply wrote the shipped values back
    // would fail here. Life 1 is the lowest value accepted.
    tuning.Mass = 12.5f;
    tuning.DefaultLife = 1;
    weapons[0].MagazineSize = 3;
    EXPECT_EQ(ValidateTuning(&tuning, weapons), 0);
    EXPECT_EQ(tuning.Mass, 12.5f);
    EXPECT_EQ(tuning.DefaultLife, 1);
    EXPECT_EQ(weapons[0].MagazineSize, 3u);
    // Null for both records is allowed and counts as nothing replaced.
    EXPECT_EQ(ValidateTuning(nullptr, nullptr), 0);
}

}  // namespace
