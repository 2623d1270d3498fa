#pragma once
// One laser beam, aiming ray or stun link of the frame, queued by value on the renderer's
// LaserBeamRenderer and drawn once.

#include <glm/glm.hpp>

struct LaserBeam {
    glm::vec3 endA{0.0f};    // first end, world space
    glm::vec3 endB{0.0f};    // second end
    glm::vec4 colour{1.0f};  // red, green and blue already multiplied by 10 (so it blooms); alpha as given
    float width = 0.0f;      // world units
};

// The placements of a beam's three textured quads: [0] the cap at A, [1] the body, [2] the cap
// at B. Every quad faces the eye across the beam and is `width` wide; the caps are `width` long,
// centred 0.5 units in from their ends, and the body spans length - width around the midpoint.
// False, leaving `quads` unchanged, when the beam has no direction (A = B) or the eye lies on its
// axis: the quads cannot face the eye then, and the beam is not drawn.
bool BuildBeamQuadMatrices(const glm::vec3& endA, const glm::vec3& endB, const glm::vec3& eye, float width,
                           glm::mat4 quads[3]);
