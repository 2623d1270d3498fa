// Feeds arbitrary bytes to the two tuning file readers, as both files at once (the first half as
// the player record, the second as the weapon table): no crash, and every float read is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("tuning-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "data" / "GameSettings");
        std::filesystem::current_path(folder);
        return true;
    }();
    (void)ready;
    const char* bytes = reinterpret_cast<const char*>(data);
    const size_t half = size / 2;
    std::ofstream("data/GameSettings/PlayerProperties.xml", std::ios::binary)
        .write(bytes, static_cast<std::streamsize>(half));
    std::ofstream("data/GameSettings/WeaponProperties.xml", std::ios::binary)
        .write(bytes + half, static_cast<std::streamsize>(size - half));

    LoadPlayerProperties();
    LoadWeaponProperties();
    if (g_PlayerProperties == nullptr || g_WeaponTable == nullptr) __builtin_trap();
    const PlayerProperties& p = *g_PlayerProperties;
    for (float value : {p.Mass, p.FiringRate, p.MovementSpeed, p.MaxSpeed, p.NormalRot, p.BlockRot, p.ShootRot,
                        p.ShieldOffsetH, p.ShieldOffsetR, p.ShieldOffsetAngle, p.ShieldOffsetPlayerAngle}) {
        if (!std::isfinite(value)) __builtin_trap();
    }
    for (int i = 0; i < kWeaponTableRows; ++i) {
        if (!std::isfinite(g_WeaponTable[i].ReloadTime) || !std::isfinite(g_WeaponTable[i].FiringRate)) __builtin_trap();
    }
    FreeWeaponTable();
    FreePlayerProperties();
    return 0;
}
