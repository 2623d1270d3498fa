#pragma once
// An animation clip loaded from a ".anim" file, and the bone evaluation that poses a skeleton
// with it. Node i of a clip drives joint i of the skeleton made from the same source.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/graphics/assets/formats/AnimationFormat.h"

class Skeleton;

class Animation {
public:
    // Stores the file name and reads the file. A file that is missing or malformed shows
    // "Animation <file> load fails" ("Loading Failed") and leaves no nodes; returns false.
    static bool Load(const std::string& file, Animation& animation);

    // Poses `skeleton` with `animation` at `seconds` into the clip and writes one palette matrix
    // per joint: palette[i] = global(i) x offset(i), global(i) = global(parent) x local(i).
    // local is T x R x S from the node's tracks when all three have keys, else the joint's bind
    // pose; a joint without a node, and a clip whose duration is not positive, keep the bind
    // pose. Writes at most palette.size() matrices (never resizes it: no allocation per frame).
    static void ComputeBoneTransforms(const Animation& animation, Skeleton& skeleton,
                                      std::vector<glm::mat4>& palette, float seconds);

    uint32_t NodeCount() const { return static_cast<uint32_t>(nodes.size()); }

    float ticksPerSecond = 0.0f;
    double duration = 0.0;  // ticks
    std::vector<AnimationNode> nodes;
    std::string file;
};
