/*
 * Serves draw loops that walk a sorted key queue: it finds where the animated keys start, resolves
 * a key to its pooled instance, and gives the template's model and textures. The texture binds
 * compare list indices with those in the caller's SceneBindings, so consecutive instances sharing
 * a texture cost one bind.
 */
#include "engine/graphics/scene/SceneDraw.h"

#include <algorithm>

#include <GL/glew.h>

#include "engine/graphics/assets/AssetStore.h"
#include "engine/graphics/context/GLStateCache.h"

namespace {

// Binds list[index] on its unit (or no texture on `fallbackUnit` when the index is not in the
// list) unless `bound` already holds that index.
void BindListTexture(const OwnedList<Texture>& list, int32_t index, int32_t fallbackUnit, int32_t& bound) {
    if (index == bound) return;
    // Recorded before the range check, so a run of the same out-of-range index unbinds once.
    bound = index;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        SetCachedActiveTexture(fallbackUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    const Texture& texture = *list[index];
    SetCachedActiveTexture(texture.unit);
    glBindTexture(GL_TEXTURE_2D, texture.name);
}

}  // namespace

size_t FindFirstAnimatedKey(const std::vector<DrawKey>& queue) {
    // A binary search, valid only while all static keys precede the animated ones: static, static,
    // animated gives 2.
    const auto first = std::partition_point(queue.begin(), queue.end(),
                                            [](DrawKey key) { return !IsAnimatedDrawKey(key); });
    return static_cast<size_t>(first - queue.begin());
}

RenderInstance& GetKeyedInstance(const AssetStore& assets, DrawKey key) {
    const OwnedList<RenderInstance>& pool = IsAnimatedDrawKey(key) ? assets.animatedPool : assets.staticPool;
    // The index is not checked here, so the key must name an instance still in its pool.
    return *pool[GetDrawKeyIndex(key)];
}

const Model* FindTemplateModel(const AssetStore& assets, const ObjectTemplate& objectTemplate) {
    const int32_t index = objectTemplate.model;
    if (index < 0 || static_cast<size_t>(index) >= assets.models.size()) return nullptr;
    return assets.models[index].get();
}

void BindColourTexture(const AssetStore& assets, const ObjectTemplate& objectTemplate, SceneBindings& bindings) {
    BindListTexture(assets.textures, objectTemplate.texture, kColourTextureUnit, bindings.texture);
}

void BindEmissiveTexture(const AssetStore& assets, const ObjectTemplate& objectTemplate, SceneBindings& bindings) {
    BindListTexture(assets.emissiveTextures, objectTemplate.emissive, kEmissiveTextureUnit, bindings.emissive);
}
