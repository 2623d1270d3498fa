#include "engine/graphics/assets/Animation.h"

#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/graphics/assets/AssetFile.h"
#include "engine/graphics/assets/Interpolation.h"
#include "engine/graphics/assets/Skeleton.h"

bool Animation::Load(const std::string& file, Animation& animation) {
    animation.file = file;
    animation.ticksPerSecond = 0.0f;
    animation.duration = 0.0;
    animation.nodes.clear();

    AnimationFileData data;
    if (!LoadAssetFile("Animation", file, ReadAnimationFile, data)) return false;
    animation.ticksPerSecond = data.ticksPerSecond;
    animation.duration = data.duration;
    animation.nodes = std::move(data.nodes);
    return true;
}

namespace {

bool HasAllTracks(const AnimationNode& node) {
    return !node.position.values.empty() && !node.rotation.values.empty() && !node.scaling.values.empty();
}

// translation x rotation x scale from the node's tracks at `tick`.
glm::mat4 AnimatedLocal(const AnimationNode& node, float tick) {
    const glm::vec3 scale = InterpolateScaling(node, tick);
    const glm::mat4 rotation = glm::mat4_cast(InterpolateRotation(node, tick));
    glm::mat4 local(1.0f);
    local[0] = rotation[0] * scale.x;
    local[1] = rotation[1] * scale.y;
    local[2] = rotation[2] * scale.z;
    local[3] = glm::vec4(InterpolatePosition(node, tick), 1.0f);
    return local;
}

// The clip's tick at `seconds`, looped into [0, duration); false when the clip cannot be played
// (a duration that is not positive, or a tick that is not finite).
bool ClipTick(const Animation& animation, float seconds, float& tick) {
    const float duration = static_cast<float>(animation.duration);
    if (!(duration > 0.0f)) return false;
    tick = std::fmod(animation.ticksPerSecond * seconds, duration);
    if (!std::isfinite(tick)) return false;
    if (tick < 0.0f) tick += duration;
    return true;
}

}  // namespace

void Animation::ComputeBoneTransforms(const Animation& animation, Skeleton& skeleton,
                                      std::vector<glm::mat4>& palette, float seconds) {
    float tick = 0.0f;
    const bool playing = ClipTick(animation, seconds, tick);

    for (size_t i = 0; i < skeleton.joints.size(); ++i) {
        Joint& joint = skeleton.joints[i];
        glm::mat4 local = joint.localTransform;
        if (playing && i < animation.nodes.size() && HasAllTracks(animation.nodes[i])) {
            local = AnimatedLocal(animation.nodes[i], tick);
        }
        // The loader guarantees parent < i, so the parent's global transform is already this call's.
        const bool isRoot = joint.parent < 0 || static_cast<size_t>(joint.parent) >= i;
        joint.globalTransform = isRoot ? local : skeleton.joints[joint.parent].globalTransform * local;
        if (i < palette.size()) palette[i] = joint.globalTransform * joint.offset;
    }
}
