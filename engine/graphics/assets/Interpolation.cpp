/*
 * Computes a joint's position, rotation and scaling at a given tick from its key tracks. A track
 * with two or more keys goes through ChooseKeys, which finds the surrounding keys and a blend
 * factor; vectors are then mixed linearly and rotations by QuatSlerp. Sines come from the shared
 * g_SineTable, which must be constructed before the first rotation is blended.
 */
#include "engine/graphics/assets/Interpolation.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/assets/SineTable.h"
#include "engine/graphics/assets/formats/AnimationFormat.h"

namespace {

struct KeyPair {
    size_t key = 0;
    size_t next = 0;
    float blend = 0.0f;
};

// The keys around `tick` by the track's stored times; the track has at least one key.
KeyPair ChooseKeys(const std::vector<double>& times, float tick) {
    // For times 0, 10, 20 and tick 15, upper_bound stops at index 2, giving key 1, next 2 and
    // blend 0.5. Past the last key both indices meet, so the blend stays 0.
    KeyPair pair;
    const auto after = std::upper_bound(times.begin(), times.end(), static_cast<double>(tick));
    pair.key = after == times.begin() ? 0 : static_cast<size_t>(after - times.begin()) - 1;
    pair.next = std::min(pair.key + 1, times.size() - 1);
    const double start = times[pair.key];
    const double end = times[pair.next];
    if (end > start) {
        const double blend = (static_cast<double>(tick) - start) / (end - start);
        pair.blend = static_cast<float>(std::clamp(blend, 0.0, 1.0));
    }
    return pair;
}

glm::vec3 InterpolateVector(const KeyTrack<glm::vec3>& track, float tick, const glm::vec3& neutral) {
    if (track.values.empty()) return neutral;
    if (track.values.size() == 1) return track.values[0];
    const KeyPair pair = ChooseKeys(track.times, tick);
    const glm::vec3& from = track.values[pair.key];
    return from + (track.values[pair.next] - from) * pair.blend;
}

}  // namespace

glm::vec3 InterpolatePosition(const AnimationNode& node, float tick) {
    return InterpolateVector(node.position, tick, glm::vec3(0.0f));
}

glm::vec3 InterpolateScaling(const AnimationNode& node, float tick) {
    return InterpolateVector(node.scaling, tick, glm::vec3(1.0f));
}

glm::quat InterpolateRotation(const AnimationNode& node, float tick) {
    const KeyTrack<glm::quat>& track = node.rotation;
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (track.values.empty()) return identity;
    if (track.values.size() == 1) return track.values[0];
    const KeyPair pair = ChooseKeys(track.times, tick);
    const glm::quat blended = QuatSlerp(track.values[pair.key], track.values[pair.next], pair.blend);
    // QuatSlerp's linear branch cuts across the arc and can come out shorter than 1, so the length
    // is restored here.
    const float length = std::sqrt(glm::dot(blended, blended));
    // The negated test sends a NaN length to the identity as well as a zero one.
    if (!(length > 0.0f)) return identity;
    return blended * (1.0f / length);
}

glm::quat QuatSlerp(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat to = b;
    float cosine = glm::dot(a, b);
    // q and -q are the same rotation, so flipping one end picks the shorter way round.
    if (cosine < 0.0f) {
        to = -to;
        cosine = -cosine;
    }
    if (cosine > g_SineTable.entries[439]) return a + (to - a) * t;

    const float theta = std::acos(std::min(cosine, 1.0f));
    const float sinTheta = g_SineTable.Sin(theta);  // theta is at least 35 degrees here
    return (a * g_SineTable.Sin((1.0f - t) * theta) + to * g_SineTable.Sin(t * theta)) * (1.0f / sinTheta);
}
