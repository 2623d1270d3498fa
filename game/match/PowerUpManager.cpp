#include "game/match/PowerUpManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/mathphysics/FrameTime.h"
#include "engine/mathphysics/Random.h"
#include "game/app/Application.h"
#include "game/level/Level.h"
#include "game/objects/ObjectFactory.h"
#include "game/objects/PowerUps.h"
#include "game/objects/PowerUpsSpawner.h"

namespace {

// Height above its spawner at which a pickup appears.
constexpr float kPickupLift = 15.0f;

// The project generator as a standard random bit generator, for std::shuffle.
struct ProjectRandom {
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return static_cast<result_type>(kRandomMax); }
    result_type operator()() { return static_cast<result_type>(NextRandom()); }
};

}  // namespace

int32_t PowerUpKindForRoll(int32_t roll, int32_t loopNumber) {
    if (roll <= 50) return 2;
    if (loopNumber != 1 && roll <= 75) return 1;
    return 0;
}


PowerUpManager::PowerUpManager() : spawnPowerUp(&SpawnPowerUp) {}

void PowerUpManager::CollectSpawners() {
    spawners.clear();
    if (g_Level) {
        for (BasicObject* object : g_Level->objectLists.Active(ObjectCategory::PowerUpSpawners)) {
            spawners.push_back(static_cast<PowerUpsSpawner*>(object));
        }
    }
    // Seeded once per match: reseeding before every spawn would repeat the draws within a second.
    SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
    delay = NextPowerUpDelay();
    count = 0;
}

void PowerUpManager::Update() {
    if (IsKeyNewlyPressed('X')) std::printf("%d\n", count);
    if (count >= maxNumber) return;
    delay -= g_DeltaTime;
    if (delay > 0.0f) return;

    delay = NextPowerUpDelay();
    ProjectRandom random;
    std::shuffle(spawners.begin(), spawners.end(), random);
    const auto free = std::find_if(spawners.begin(), spawners.end(),
                                   [](const PowerUpsSpawner* s) { return s->occupied == 0; });
    if (free == spawners.end()) return;
    PowerUpsSpawner* spawner = *free;

    const glm::vec3 position = spawner->desc.position + glm::vec3(0.0f, kPickupLift, 0.0f);
    const int32_t kind = PowerUpKindForRoll(NextRandom() % 100, loopNumber);
    PowerUps* pickup = spawnPowerUp ? spawnPowerUp(position, kind) : nullptr;
    // A level without the pickup's template places nothing (the factory says so): the spawner
    // stays free and nothing is counted, or the limit would be reached by pickups never placed.
    if (pickup == nullptr) return;
    pickup->spawner = spawner;
    spawner->occupied = 1;
    ++count;
}
