#pragma once
// A mini arena for the weapon tests: the running test level (pinned 1/60 s frames) with its 400 x 400
// floor, walls made to measure, and players or ghosts standing at given points and headings.

#include <cstdint>

#include <glm/vec3.hpp>

#include "game/objects/Ghost.h"
#include "game/objects/PlayerCharacter.h"
#include "tests/support/TestLevel.h"

class WeaponScene : public TestLevelFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A wall box of `size` around `centre`.
    BasicObject* AddWall(const glm::vec3& centre, const glm::vec3& size);
    // A live player of id `index` in loop 1, at `position` facing `headingDegrees` (0 faces +z).
    PlayerCharacter* AddPlayer(int32_t index, const glm::vec3& position, float headingDegrees = 0.0f);
    // A ghost of `owner` from `loopNumber` with id `id`, appended to the owner's ghosts.
    Ghost* AddGhost(PlayerCharacter* owner, int32_t id, uint8_t loopNumber, const glm::vec3& position,
                    float headingDegrees = 0.0f);
    // Moves a character, keeping its hit box and cylinder on it.
    static void Place(PlayerCharacter* character, const glm::vec3& position);

    // The beams queued this frame.
    std::vector<LaserBeam>& Beams() { return renderer.laserBeams.beams; }

private:
    void SetUpCharacter(PlayerCharacter* character, int32_t index, const glm::vec3& position, float heading);
    int32_t savedLevel = 0;
};
