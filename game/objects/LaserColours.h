#pragma once
// The colours of beams and their particle effects by the owner's id: players 0 to 3 have their own,
// ghosts (4 and up) are white.

#include <cstdint>

#include <glm/vec4.hpp>

// Colour of the aiming ray and of a fired laser's beam, before the beam renderer's x10 (alpha 1).
glm::vec4 GuideBeamColour(int32_t ownerId);
// Tint of the laser's charge, tip and hit effects.
glm::vec4 LaserEffectTint(int32_t ownerId);
