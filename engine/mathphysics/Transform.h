#pragma once
// In-place operations on 4x4 column-major transforms: columns 0-2 are the basis, column 3 the position.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Turns the transform about its own local x, y or z axis through its own position (transform = transform x R).
void RotateAboutX(glm::mat4& transform, float angleDegrees);
void RotateAboutY(glm::mat4& transform, float angleDegrees);
void RotateAboutZ(glm::mat4& transform, float angleDegrees);

// Replaces the basis so that the z axis is normalise(-point - position) and the x axis stays horizontal;
// the position is kept. NOTE: for a camera transform, whose position column holds the eye negated, this points
// the z axis from the point back to the eye. Looking straight along y keeps the previous x axis (made
// perpendicular to z); a point that gives no direction leaves the transform unchanged.
void FaceTowards(glm::mat4& transform, const glm::vec3& point);

// Replaces the three basis columns by those of source, each scaled by the length (over all four components)
// of the column it replaces; the position column is kept.
void ApplyScale(glm::mat4& transform, const glm::mat4& source);
