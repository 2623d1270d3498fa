#pragma once
// Key interpolation of animation tracks and the table-driven quaternion slerp.
//
// Key choice (the same for the three tracks): k = the last key whose stored time is not after
// the tick, clamped to the track (a tick before the first key takes key 0); next = k + 1; the
// blend factor f = (tick - time[k]) / (time[next] - time[k]), clamped to [0, 1], and 0 when k is
// the last key or the next key's time is not after k's. For keys sampled 30 per tick this is
// key trunc(tick x 30). A one-key track gives its key at every tick; an empty track gives the
// neutral value (position 0, rotation identity, scaling 1), though the evaluation never asks.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

struct AnimationNode;

glm::vec3 InterpolatePosition(const AnimationNode& node, float tick);
// The slerped rotation, normalised; a result of length 0 becomes the identity (0, 0, 0, 1).
glm::quat InterpolateRotation(const AnimationNode& node, float tick);
glm::vec3 InterpolateScaling(const AnimationNode& node, float tick);

// Interpolates from a to b along the shorter arc (b is negated when a . b < 0). Close keys
// (a . b above sin(439 x pi / 1440), about the cosine of 35.1 degrees) blend linearly, the rest
// spherically with sines from g_SineTable. The result is not normalised.
glm::quat QuatSlerp(const glm::quat& a, const glm::quat& b, float t);
