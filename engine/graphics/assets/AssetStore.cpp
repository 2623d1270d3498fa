/*
 * Keeps assets, templates and render instances in lists of separately owned records, where a
 * record's index is its handle. A load call searches its list by file name, and only a miss
 * appends a record and runs the matching function from the loaders member. An instance then ties
 * the pieces together: it points at its template, whose skeleton index picks the pool and sizes
 * the bone palette. Teardown goes through one helper that empties a list from the back.
 */
#include "engine/graphics/assets/AssetStore.h"

#include <cassert>

#include "engine/memory/MemoryManager.h"

namespace {

// Records are only appended here or cleared as a whole list, so an index stays valid until its
// list is emptied.
template <typename Record>
int32_t AppendNew(OwnedList<Record>& list) {
    list.push_back(MakeObject<Record>());
    return static_cast<int32_t>(list.size() - 1);
}

// Popping one at a time fixes the last-to-first order, which the vector's own clear does not
// promise.
template <typename Record>
void DeleteBackToFront(OwnedList<Record>& list) {
    while (!list.empty()) list.pop_back();
}

// The index of the record named `file`, or -1.
template <typename Record>
int32_t FindByName(const OwnedList<Record>& list, const std::string& file) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->file == file) return static_cast<int32_t>(i);
    }
    return -1;
}

// Load-once for the lists whose loaders take (file, record).
template <typename Record>
int32_t LoadOnce(OwnedList<Record>& list, const std::string& file, bool (*load)(const std::string&, Record&)) {
    const int32_t found = FindByName(list, file);
    if (found >= 0) return found;
    const int32_t index = AppendNew(list);
    list[index]->file = file;  // kept even when the load fails, so it is not tried again
    // The result is dropped, so callers get a valid index for a failed load too.
    load(file, *list[index]);
    return index;
}

int32_t LoadTextureOnce(OwnedList<Texture>& list, const std::string& file, int32_t unit,
                        bool (*load)(const std::string&, int32_t, bool, Texture&)) {
    const int32_t found = FindByName(list, file);
    if (found >= 0) return found;
    const int32_t index = AppendNew(list);
    Texture& texture = *list[index];
    load(file, unit, true, texture);
    // Name and unit are set after the load, so they hold whatever the loader did to those fields.
    texture.file = file;
    texture.unit = unit;
    return index;
}

}  // namespace

AssetLoaders NoUploadAssetLoaders() {
    AssetLoaders loaders;
    loaders.model = [](const std::string& file, Model& model) {
        model.file = file;
        return false;
    };
    loaders.texture = [](const std::string& file, int32_t unit, bool, Texture& texture) {
        texture.file = file;
        texture.unit = unit;
        return false;
    };
    return loaders;
}

AssetStore::~AssetStore() { DeleteAll(); }

int32_t AssetStore::LoadModel(const std::string& file) { return LoadOnce(models, file, loaders.model); }

int32_t AssetStore::LoadSkeleton(const std::string& file) { return LoadOnce(skeletons, file, loaders.skeleton); }

int32_t AssetStore::LoadAnimation(const std::string& file) { return LoadOnce(animations, file, loaders.animation); }

int32_t AssetStore::LoadTexture(const std::string& file) {
    return LoadTextureOnce(textures, file, kColourTextureUnit, loaders.texture);
}

// Searches a separate list from LoadTexture, so a file used for both colour and glow is loaded
// twice, once per unit.
int32_t AssetStore::LoadEmissiveTexture(const std::string& file) {
    return LoadTextureOnce(emissiveTextures, file, kEmissiveTextureUnit, loaders.texture);
}

int32_t AssetStore::AddObjectTemplate() { return AppendNew(objectTemplates); }

// Instances hold raw pointers to their templates, so any still in the pools must not follow them
// after this.
void AssetStore::ClearObjectTemplates() { DeleteBackToFront(objectTemplates); }

RenderInstance* AssetStore::CreateRenderInstance(int32_t templateIndex, BasicObject* owner) {
    assert(templateIndex >= 0 && static_cast<size_t>(templateIndex) < objectTemplates.size());
    ObjectTemplate* objectTemplate = objectTemplates[templateIndex].get();
    // The pool is chosen once, here, so the template's skeleton must be set before its first
    // instance is made.
    const bool animated = objectTemplate->skeleton != -1;
    assert(!animated || static_cast<size_t>(objectTemplate->skeleton) < skeletons.size());
    OwnedList<RenderInstance>& pool = animated ? animatedPool : staticPool;
    RenderInstance* instance = pool[NewRenderInstance(pool)].get();
    instance->objectTemplate = objectTemplate;
    instance->owner = owner;
    // ComputeBoneTransforms never grows the palette, so it gets its full size now: 30 joints give
    // 30 identity matrices.
    if (animated) instance->bonePalette.resize(skeletons[objectTemplate->skeleton]->JointCount(), glm::mat4(1.0f));
    return instance;
}

void AssetStore::DeleteAll() {
    // Both pools go before the templates their instances point at.
    DeleteRenderInstances(animatedPool);
    DeleteRenderInstances(staticPool);
    DeleteTextures(emissiveTextures);
    ClearObjectTemplates();
    DeleteAnimations(animations);
    DeleteSkeletons(skeletons);
    DeleteTextures(textures);
    DeleteModels(models);
}

// These append without a name search, so each call makes another record.
int32_t NewModel(OwnedList<Model>& list) { return AppendNew(list); }
int32_t NewTexture(OwnedList<Texture>& list) { return AppendNew(list); }
int32_t NewSkeleton(OwnedList<Skeleton>& list) { return AppendNew(list); }
int32_t NewAnimation(OwnedList<Animation>& list) { return AppendNew(list); }
int32_t NewRenderInstance(OwnedList<RenderInstance>& pool) { return AppendNew(pool); }

void DeleteModels(OwnedList<Model>& list) { DeleteBackToFront(list); }
void DeleteTextures(OwnedList<Texture>& list) { DeleteBackToFront(list); }
void DeleteSkeletons(OwnedList<Skeleton>& list) { DeleteBackToFront(list); }
void DeleteAnimations(OwnedList<Animation>& list) { DeleteBackToFront(list); }
void DeleteRenderInstances(OwnedList<RenderInstance>& pool) { DeleteBackToFront(pool); }
