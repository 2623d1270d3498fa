// Cost of posing one animated instance per frame: a 40-joint chain with keys on every joint,
// sampled 30 per tick over a 30-tick clip.
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/graphics/assets/Animation.h"
#include "engine/graphics/assets/Skeleton.h"

namespace {

constexpr int kJoints = 40;
// Both ends of the clip get a key: 30 ticks * 30 keys + 1, so the last key, k = 900, falls at 900
// / 30.0 = 30.0, exactly the duration.
constexpr int kKeys = 901;

void BM_ComputeBoneTransforms(benchmark::State& state) {
    Skeleton skeleton;
    skeleton.joints.resize(kJoints);
    // Joint 0 keeps its default parent; every later joint hangs from the one before it, so parents
    // precede their children.
    for (int i = 1; i < kJoints; ++i) skeleton.joints[i].parent = i - 1;

    Animation clip;
    clip.ticksPerSecond = 25.0f;
    clip.duration = 30.0;
    clip.nodes.resize(kJoints);
    for (AnimationNode& node : clip.nodes) {
        for (int k = 0; k < kKeys; ++k) {
            const double time = k / 30.0;
            node.position.times.push_back(time);
            node.position.values.push_back(glm::vec3(0.0f, 1.0f, 0.01f * k));
            node.rotation.times.push_back(time);
            node.rotation.values.push_back(glm::angleAxis(0.01f * k, glm::vec3(0, 1, 0)));
            node.scaling.times.push_back(time);
            node.scaling.values.push_back(glm::vec3(1.0f));
        }
    }

    std::vector<glm::mat4> palette(kJoints);
    float seconds = 0.0f;
    for (auto _ : state) {
        Animation::ComputeBoneTransforms(clip, skeleton, palette, seconds);
        benchmark::DoNotOptimize(palette.data());
        // A step is 25 / 60, about 0.42 ticks or 12.5 keys, so successive iterations sample
        // different keys. Time is never wrapped here: after 72 iterations it reaches 1.2 s, the
        // clip's end.
        seconds += 1.0f / 60.0f;
    }
}
BENCHMARK(BM_ComputeBoneTransforms);

}  // namespace
