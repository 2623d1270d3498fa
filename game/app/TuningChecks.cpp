#include "game/app/TuningChecks.h"

#include <cstdio>

#include "game/app/Settings.h"

namespace {

const char* const kPlayerFile = "data/GameSettings/PlayerProperties.xml";
const char* const kWeaponFile = "data/GameSettings/WeaponProperties.xml";

// The shipped values of the checked fields.
constexpr float kShippedMass = 40.0f;
constexpr float kShippedNormalRot = 0.2f;
constexpr float kShippedBlockRot = 0.4f;
constexpr float kShippedShieldRadius = 16.0f;
constexpr float kShippedFiringRate[2] = {1.5f, 1.2f};
constexpr uint32_t kShippedMagazine = 1;
// A laser hit takes 100 health: a life above it survives the hit that decides a match, whose
// victory then waits on a loser that never goes down.
constexpr int32_t kShippedLife = 100;
constexpr int32_t kLowestLife = 1;
constexpr int32_t kHighestLife = 100;

// True when it replaced the value. NaN counts as not positive.
bool KeepPositive(float& value, float shipped, const char* file, const char* what) {
    // NaN fails this comparison as 0 and -1 do, so it goes on to be replaced; testing for 0 or
    // less would let it through.
    if (value > 0.0f) return false;
    std::printf("SETTINGS: [%s] %s %g must be above 0; the shipped %g is used\n", file, what, value, shipped);
    value = shipped;
    return true;
}

}  // namespace

int ValidateTuning(PlayerProperties* tuning, WeaponEntry* weapons) {
    int replaced = 0;
    if (tuning != nullptr) {
        // Mass divides the contact impulse, the rotation values the turn rates.
        replaced += KeepPositive(tuning->Mass, kShippedMass, kPlayerFile, "Mass");
        replaced += KeepPositive(tuning->NormalRot, kShippedNormalRot, kPlayerFile, "NormalRot");
        replaced += KeepPositive(tuning->BlockRot, kShippedBlockRot, kPlayerFile, "BlockRot");
        replaced += KeepPositive(tuning->ShieldOffsetR, kShippedShieldRadius, kPlayerFile, "ShieldOffsetR");
        if (tuning->DefaultLife < kLowestLife || tuning->DefaultLife > kHighestLife) {
            std::printf("SETTINGS: [%s] DefaultLife %d lies outside %d-%d; the shipped %d is used\n", kPlayerFile,
                        tuning->DefaultLife, kLowestLife, kHighestLife, kShippedLife);
            tuning->DefaultLife = kShippedLife;
            ++replaced;
        }
    }
    if (weapons != nullptr) {
        for (int row = 0; row < 2; ++row) {
            char what[48];
            std::snprintf(what, sizeof what, "Weapon %d FiringRate", row);
            replaced += KeepPositive(weapons[row].FiringRate, kShippedFiringRate[row], kWeaponFile, what);
            if (weapons[row].MagazineSize < kShippedMagazine) {
                std::printf("SETTINGS: [%s] Weapon %d MagazineSize %u is below 1; the shipped %u is used\n",
                            kWeaponFile, row, weapons[row].MagazineSize, kShippedMagazine);
                weapons[row].MagazineSize = kShippedMagazine;
                ++replaced;
            }
        }
    }
    std::fflush(stdout);
    return replaced;
}
