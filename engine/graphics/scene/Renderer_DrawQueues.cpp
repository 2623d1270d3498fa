// The renderer's per-frame instance updates: the three sorted draw queues with each visible
// instance's world-view-projection matrix, and the bone palettes of the animated instances.
#include "engine/graphics/Renderer.h"

#include <algorithm>

#include "engine/graphics/scene/SceneDraw.h"
#include "engine/mathphysics/Transform.h"

namespace {

void QueuePool(Renderer& renderer, OwnedList<RenderInstance>& pool, uint32_t poolKey) {
    for (size_t i = 0; i < pool.size(); ++i) {
        RenderInstance& instance = *pool[i];
        if (!instance.visible) continue;
        if (instance.billboard) ApplyScale(instance.world, renderer.currentCamera->transform);
        instance.wvp = renderer.viewProjection * instance.world;

        DrawKey key = 0;
        if (!MakeDrawKey(poolKey, static_cast<int32_t>(i), *instance.objectTemplate, renderer.drawKeyWarnings,
                         key)) {
            continue;
        }
        if (instance.castShadow) renderer.shadowQueue.push_back(key);
        if (instance.blended) {
            renderer.blendedQueue.push_back(key);
        } else {
            renderer.opaqueQueue.push_back(key);
        }
    }
}

// Reorders each pool's part of the sorted opaque queue nearest first (by the instance origin's
// distance from the eye, ties by key), so that the depth test rejects hidden fragments before
// they are shaded. Only exactly coplanar surfaces can come out differently: the first drawn wins.
void SortNearestFirst(Renderer& renderer, std::vector<DrawKey>& queue, std::vector<DepthOrderedKey>& scratch) {
    const glm::vec3 eye = GetEyePosition(*renderer.currentCamera);
    scratch.clear();
    for (DrawKey key : queue) {
        const glm::vec3 origin(GetKeyedInstance(renderer.assets, key).world[3]);
        const glm::vec3 offset = origin - eye;
        scratch.push_back(DepthOrderedKey{IsAnimatedDrawKey(key), glm::dot(offset, offset), key});
    }
    std::sort(scratch.begin(), scratch.end(), [](const DepthOrderedKey& a, const DepthOrderedKey& b) {
        if (a.animated != b.animated) return b.animated;
        if (a.distanceSquared != b.distanceSquared) return a.distanceSquared < b.distanceSquared;
        return a.key < b.key;
    });
    for (size_t i = 0; i < scratch.size(); ++i) queue[i] = scratch[i].key;
}

// The clip the instance plays, or null when its index is not in the template's list.
const Animation* FindClip(const RenderInstance& instance) {
    const std::vector<Animation*>& clips = instance.objectTemplate->animations;
    const int32_t index = instance.animationIndex;
    if (index < 0 || static_cast<size_t>(index) >= clips.size()) return nullptr;
    return clips[index];
}

}  // namespace

void Renderer::BuildDrawQueues() {
    shadowQueue.clear();
    opaqueQueue.clear();
    blendedQueue.clear();
    QueuePool(*this, assets.staticPool, kStaticPoolKey);
    QueuePool(*this, assets.animatedPool, kAnimatedPoolKey);
    SortNearestFirst(*this, opaqueQueue, opaqueDepthOrder);  // a whole order: pool, distance, key
    std::sort(shadowQueue.begin(), shadowQueue.end());
    std::sort(blendedQueue.begin(), blendedQueue.end());
}

void Renderer::UpdateBonePalettes() {
    for (const OwnedObject<RenderInstance>& instance : assets.animatedPool) {
        if (!instance->visible) continue;
        std::fill(instance->bonePalette.begin(), instance->bonePalette.end(), glm::mat4(1.0f));
        // A clip or skeleton that is not there leaves the bind pose (identity palette).
        const Animation* clip = FindClip(*instance);
        const int32_t skeletonIndex = instance->objectTemplate->skeleton;
        if (clip == nullptr || skeletonIndex < 0 || static_cast<size_t>(skeletonIndex) >= assets.skeletons.size()) {
            continue;
        }
        Animation::ComputeBoneTransforms(*clip, *assets.skeletons[skeletonIndex], instance->bonePalette,
                                         instance->animationTime);
    }
}
