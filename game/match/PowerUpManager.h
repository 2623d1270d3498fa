#pragma once
// Puts power-up pickups on the level's free power-up spawners at random moments: every 8 to 10 s one
// random free spawner gets a random kind, while fewer pickups than the level's limit have been placed
// since the last pickup or loop end. Draws from the project's 15-bit generator, seeded once per match.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "game/level/MatchSettings.h"

class PowerUps;
class PowerUpsSpawner;

// The pacing values (delay, count, limit) are the base's, so that the level file and the pickups
// reach them through g_PowerUpManager without the manager.
class PowerUpManager : public PowerUpPacing {
public:
    // Places a pickup of a kind (0 360-degree shield, 1 EMP, 2 laser upgrade) at a point and returns it
    // (null when none was placed): by default through the factory's SpawnPowerUp. Tests put a recording
    // one here.
    using SpawnFunction = PowerUps* (*)(const glm::vec3& position, int32_t kind);

    PowerUpManager();
    virtual ~PowerUpManager() = default;

    // At every match Init, after the level's objects exist: gathers the spawners, seeds the generator
    // from the clock and starts the first delay.
    void CollectSpawners();
    // Once per match frame: counts the delay down and places a pickup when it runs out.
    void Update();

    std::vector<PowerUpsSpawner*> spawners;   // the level's power-up spawners
    int32_t loopNumber = 0;                   // the match's loop number
    SpawnFunction spawnPowerUp;
};

// The kind placed for a roll of 0 to 99: a laser upgrade (2) up to 50; from loop 2 on, an EMP (1)
// from 51 to 75; a 360-degree shield (0) above.
int32_t PowerUpKindForRoll(int32_t roll, int32_t loopNumber);
